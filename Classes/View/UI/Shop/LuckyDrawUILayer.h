#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"

class CatchEffectDoneEvent;
class HunLingGetEffectDoneEvent;
class HunshiDataManager;
class LuckyDrawEvent;
class StoreData;

// The lucky draw: six "Store" rows (19601 to 19606) on two tabs, party
// members on the first, soul-spirit items on the second, at most twenty draws
// a day and a free first draw whenever the player's countdown has run out.
// A draw is bought like any Store good; the prizes the purchase makes are
// revealed one by one, each after the previous one's confirm.
class LuckyDrawUILayer : public BaseUI {
    GAME_SINGLETON(LuckyDrawUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "LuckyDrawUI.csb";
    static inline const ScreenLayout kScreen{
        "LuckyDrawUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", "draw_1_Button", "draw_2_Button", "draw_3_Button", "draw_4_Button",
         "draw_5_Button", "draw_6_Button", "tag_1_Button", "tag_2_Button", "select_Image_1", "selected_Image_1",
         "select_Image_2", "selected_Image_2", "moneyIcon_1_Image", "moneyIcon_2_Image", "moneyIcon_3_Image",
         "moneyIcon_4_Image", "moneyIcon_5_Image", "moneyIcon_6_Image", "cost_1_BitmapFontLabel",
         "cost_2_BitmapFontLabel", "cost_3_BitmapFontLabel", "cost_4_BitmapFontLabel", "cost_5_BitmapFontLabel",
         "cost_6_BitmapFontLabel", "price_1_Image", "price_2_Image", "price_3_Image", "price_4_Image",
         "price_5_Image", "price_6_Image", "free_Image", "freeBg_Image", "surplusTime_BitmapFontLabel",
         "bg_ProjectNode", "title_Sprite", "title2_Sprite", "hunShi_Panel", "hunLing_Panel", "timesRemain_Sprite",
         "timesOut_Sprite", "times_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 26;
    static constexpr int kFirstStoreKid = 19601;
    static constexpr int kDraws = 6;
    static constexpr int kDailyDraws = 20;
    static constexpr int kFreeRow = 101;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

    virtual StoreData* getStoreData(int draw) const { return draw >= 1 && draw <= kDraws ? _storeData[draw - 1] : nullptr; }
    virtual void setStoreData(int draw, StoreData* row);

    void closeButtonRespond() { destroyUiLayer(); }
    void tagButtonsRespond(engine::Node* button);
    void drawButtonRespond(int draw);
    void updateFreeTime(float) { refreshTimeState(); }
    void selectTagButton(int tab);
    void runTagButtonsAction(int tab);
    void refreshTimeState();
    void refreshLuckyTimesState();
    bool checkFreeBox(int places);
    void sendBuyStoreGoodsEvent(int kid);
    void showMoneyNotEnoughUILayer(int moneyType);
    void showHunShiGetEffect();
    void showHunLingGetEffect();
    void showCatchedEffectUILayer(HunshiDataManager* member);
    void showHunLingGetEffectUILayer(int itemKid);
    void handleLuckyDrawEvent(LuckyDrawEvent* event);
    void handleHunLingGetEffectDoneEvent(HunLingGetEffectDoneEvent* event);
    void handleCatchEffectDoneEvent(CatchEffectDoneEvent* event);

    int getCurrentTab() const { return _tab; }
    int getRevealIndex() const { return _revealIndex; }

private:
    LuckyDrawUILayer();
    ~LuckyDrawUILayer() override;
    void showDrawPrice(int draw, bool shown);

    StoreData* _storeData[kDraws] = {};  // borrowed from the table store
    int _tab = 1;
    engine::Vector<HunshiDataManager*> _hunShiDatas;
    std::vector<int> _hunLingItemIds;
    int _revealIndex = 0;
};
