/*
 * Declares the popup for the top-up calendar: one list view of day rows, an info line and a money
 * total. Two layout tables name the nodes looked up in the popup and in one row, and the public
 * methods refresh those nodes or answer buttons, a scroll timer and two game events. The instance
 * is shared through the singleton macro, so the constructor is private.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/CalendarRow.h"
#include "engine/ui/ScrollView.h"

// Forward declarations are enough here because the handlers take these events by pointer only.
class BuyStoreGoodsEvent;
class TopUpRewardReceivedEvent;

// The top-up calendar, built as the login calendar: a "ContinuousTopUp" day
// is claimable on a day whose top-up amount is reached once the count of
// such days covers it; the next day's row shows what it needs.
class ContinuousTopUpUILayer : public BaseUI {
    GAME_SINGLETON(ContinuousTopUpUILayer);
    void onDestroyInstance() { remove(); }
    ~ContinuousTopUpUILayer() override;

    static constexpr const char* kLayoutFile = "ContinuousTopUpUI.csb";
    static constexpr const char* kItemLayoutFile = "ContinuousTopUpItemUI.csb";
    static constexpr const char* kTable = "ContinuousTopUp";
    static constexpr const char* kNeed = "needTopUpCount_Text";
    static constexpr float kScrollDelay = 0.2f;
    static constexpr int kLastDay = 7;
    static constexpr const char* kScrollKey = "listViewScrollToToday";
    static inline const ScreenLayout kScreen{"ContinuousTopUpUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "close_Button", "info_Text", "goods_ListView",
                                              "days_BitmapFontLabel", "topUpMoneyCount_BitmapFontLabel"}};
    // Rows come from their own layout file, so they have their own table; the names are those of
    // calendarrow except kNeed, which this calendar adds.
    static inline const ScreenLayout kItemScreen{
        "ContinuousTopUpItem",
        kItemLayoutFile,
        {kPopupPanelName, calendarrow::kDay, calendarrow::kIcon, calendarrow::kIconBg, calendarrow::kCount,
         calendarrow::kName, calendarrow::kGet, calendarrow::kReceive, calendarrow::kReceived, calendarrow::kWait,
         calendarrow::kSelected, kNeed}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void popUpActionCallBack() override;

    // Takes a day, while setSelectedItemStatus takes a list index; both are plain int, so the
    // compiler won't catch a mix-up.
    void setGetButtonStatusByKeyId(int day);
    void setTodayItemStatus();
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void listViewScrollToToday(float elapsed);
    void getButtonRespond(engine::Node* button);
    void handleTopUpRewardReceivedEvent(TopUpRewardReceivedEvent* event);
    void handleBuyStoreGoodsEvent(BuyStoreGoodsEvent* event);

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }
    float getScrollPercent() const { return _scrollPercent; }

private:
    ContinuousTopUpUILayer();
    void itemListViewInit();
    engine::Node* rowOfDay(int day) const;

    // Null until a layout is built, so getGoodsListView() can return null.
    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
    engine::ui::TextBMFont* _topUpMoneyCountLabel = nullptr;
    float _scrollPercent = 0;
};
