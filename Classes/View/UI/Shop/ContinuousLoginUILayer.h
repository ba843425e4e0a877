/*
 * Declares the login calendar screen, with the widget names its two layouts are expected to hold.
 * The widget pointers are looked up again at each opening. The public respond, scroll and handle
 * methods are the targets of the button listeners, the scroll timer and the reward event.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/CalendarRow.h"
#include "engine/ui/ScrollView.h"

class LoginRewardReceivedEvent;

// The login calendar: one row per "ContinuousLogin" day, claimable once the
// player's login days reach it; claims go through the player record.
class ContinuousLoginUILayer : public BaseUI {
    GAME_SINGLETON(ContinuousLoginUILayer);
    void onDestroyInstance() { remove(); }
    ~ContinuousLoginUILayer() override;

    static constexpr const char* kLayoutFile = "ContinuousLoginUI.csb";
    static constexpr const char* kItemLayoutFile = "ContinuousLoginItemUI.csb";
    static constexpr const char* kTable = "ContinuousLogin";
    // Seconds between opening and the scroll.
    static constexpr float kScrollDelay = 0.5f;
    // Scheduling and both unschedule calls have to use this same key, or the scroll would go on
    // repeating.
    static constexpr const char* kScrollKey = "listViewScrollToToday";
    static inline const ScreenLayout kScreen{"ContinuousLoginUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "close_Button", "info_Text", "infoItemName_Text",
                                              "infoItemCount_BitmapFontLabel", "goods_ListView", "days_BitmapFontLabel"}};
    // Lists the get button under its layout name; the rows rename it per day only after they are
    // made.
    static inline const ScreenLayout kItemScreen{
        "ContinuousLoginItem",
        kItemLayoutFile,
        {kPopupPanelName, calendarrow::kDay, calendarrow::kIcon, calendarrow::kIconBg, calendarrow::kCount,
         calendarrow::kName, calendarrow::kGet, calendarrow::kReceive, calendarrow::kReceived, calendarrow::kWait,
         calendarrow::kSelected}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void popUpActionCallBack() override;

    // Also works out _scrollPercent, so it has to run after the rows are built and before the
    // scroll fires.
    void refreshGetButtonsStatus();
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void setCloseButtonStatus(bool shown);
    void listViewScrollToToday(float elapsed);
    void getButtonRespond(engine::Node* button);
    void handleLoginRewardReceivedEvent(LoginRewardReceivedEvent* event);

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }
    float getScrollPercent() const { return _scrollPercent; }
    // "get_Button_<day>" of the row.
    static std::string getButtonName(int day);

private:
    ContinuousLoginUILayer();
    void itemListViewInit();
    void refreshDaysLabel();

    // This and the widget pointers below refer to nodes of the current layout and are null when it
    // lacks them.
    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
    engine::ui::Text* _infoItemNameText = nullptr;
    engine::ui::TextBMFont* _infoItemCountLabel = nullptr;
    // From 0, the start of the list, to 100, its end.
    float _scrollPercent = 0;
};
