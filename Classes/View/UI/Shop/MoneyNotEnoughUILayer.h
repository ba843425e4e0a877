#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The one money-shortage prompt every spending screen opens beside itself
// (added to the parent of the caller's root at the caller's z-order). Gold
// comes with a "Store" offer its confirm opens in the store-goods confirmation;
// no other currency has an offer, and its confirm only closes the prompt.
class MoneyNotEnoughUILayer : public BaseUI {
    GAME_SINGLETON(MoneyNotEnoughUILayer);
    void onDestroyInstance() { remove(); }

    enum MoneyNotEnoughType { MoneyNotEnoughType_Gold = 1 };
    // The offer kind of the gift-bag sale pop-up; every other caller passes 1.
    static constexpr int kSaleBagOffer = 2;
    static constexpr int kGoldOffer = 19102;
    static constexpr int kSaleBagGoldOffer = 19107;

    static constexpr const char* kLayoutFile = "MoneyNotEnoughUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kInfoText = "info_Text";
    static inline const ScreenLayout kScreen{"MoneyNotEnoughUILayer", kLayoutFile,
                                             {kPopupPanelName, kConfirmButton, kCancelButton, kInfoText}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Unused: the prompt is always built for a currency.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int moneyType, int offerKind);
    void destroyUiLayer() override { destroyInstance(); }
    void initUi(MoneyNotEnoughType type);
    void confirmButtonRespond();
    void cancelButtonRespond();
    void showGoodsBuyConfirmLayer();
    // What every caller's showMoneyNotEnoughUILayer does: the prompt for the
    // short currency beside the caller's root, at that root's z-order.
    static void showBeside(engine::Node* callerRoot, int moneyType, int offerKind = 1);

    MoneyNotEnoughType getType() const { return _type; }
    int getOfferedStoreKid() const { return _storeKid; }

private:
    MoneyNotEnoughUILayer() = default;
    MoneyNotEnoughType _type = MoneyNotEnoughType_Gold;
    int _storeKid = 0;
};
