#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class BuyStoreGoodsEvent;

// The offer, over a lost battle's result screen, to buy the party's revival
// (store goods 19501) and fight on. Declined through its notice, the battle
// ends as a loss; delivered, the party is revived and the battle goes on.
class ResurgenceUILayer : public BaseUI {
    GAME_SINGLETON(ResurgenceUILayer);
    void onDestroyInstance() { remove(); }
    ~ResurgenceUILayer() override;

public:
    static constexpr const char* kLayoutFile = "ResurgenceUI.csb";
    static constexpr const char* kTipFile = "ResurgenceTipUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kResurgenceButton = "resurgence_Button";
    static constexpr const char* kTipName = "tipLayer";
    static inline const ScreenLayout kScreen{
        "ResurgenceUILayer", kLayoutFile, {kPopupPanelName, kCloseButton, kResurgenceButton, "costTip1_Text", "tips_Panel"}};
    static inline const ScreenLayout kTipScreen{"ResurgenceUILayer", kTipFile, {kCloseButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kGoodsKid = 19501;
    static constexpr int kZOrder = 1101;
    static constexpr int kTipZOrder = 1200;
    static constexpr int kCloseSound = 6008;

    // Replaces an offer still shown and adds the new one to the battle scene.
    void show();
    engine::Node* createUiLayer() override;
    // The battle ends as a loss and the offer goes.
    void destroyUiLayer() override;
    void initInfo();
    void resurgenceButtonRespond();
    void closeButtonRespond();
    void tipCloseButtonRespond();
    void showMoneyNotEnoughUILayer(int moneyType);
    void showResurgenceTipLayer();
    void sendBattleEndEvent();
    void sendBattleResurgenceEvent(bool resurgence);
    void sendBuyStoreGoodsEvent(int goodsKid);

    engine::Node* getTipLayer() const;
    // Its root stands on the battle scene (hidden behind its notice too).
    bool isShown() const { return _layer && _layer->getParent(); }

private:
    ResurgenceUILayer();
    void handleBuyStoreGoodsEvent(BuyStoreGoodsEvent* event);
};
