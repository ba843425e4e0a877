#pragma once
#include <functional>
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The count of the buy dialogs: 1 to 99, wrapping both ways. A held button
// adds 0.01 a tick to a float and steps once that reaches 0.1, then every
// tick; ten float hundredths fall just short, so the first step is the 11th tick.
struct BuyCount {
    static constexpr int kMin = 1;
    static constexpr int kMax = 99;
    static constexpr float kTick = 0.01f;
    static constexpr float kHoldThreshold = 0.1f;
    int count = kMin;
    float hold = 0.0f;

    void step(int by) {
        count += by;
        if (count < kMin) count = kMax;
        else if (count > kMax) count = kMin;
    }
    // One tick of a held button; true when it stepped.
    bool tick(int by) {
        hold += kTick;
        if (hold < kHoldThreshold) return false;
        step(by);
        return true;
    }
};

// Wires a count button of the buy dialogs: a press schedules the held step on
// owner every tick, the release steps once, both release and cancel stop the
// repeat and clear the accumulator.
void bindCountButton(BaseUI& owner, engine::Node* root, const char* name,
                     std::function<void(engine::ui::Widget::TouchEventType)> respond);

// What the buy dialogs on the buy-count layout share: the count buttons, tapped
// or held, the count and cost labels, the good's name and the money's icon,
// cancelling, and a confirmation that buys when the money is enough and
// otherwise opens the shortage prompt and stays.
class BuyCountDialog : public BaseUI {
public:
    static constexpr const char* kLayoutFile = "BuyConfirmUI.csb";
    static constexpr const char* kLeftButton = "left_Button";
    static constexpr const char* kRightButton = "right_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCountLabel = "count_BitmapFontLabel";
    static constexpr const char* kCostLabel = "costCount_BitmapFontLabel";
    static constexpr const char* kNameText = "name_Text";
    static constexpr const char* kMoneyIcon = "moneyIcon_Sprite";
    static constexpr const char* kIcon = "icon_Image";

    void leftButtonRespond(engine::ui::Widget::TouchEventType type);
    void rightButtonRespond(engine::ui::Widget::TouchEventType type);
    void cancelButtonRespond() { closeDialog(); }
    void confirmButtonRespond();
    void minusBuyCount(float);
    void plusBuyCount(float);
    void showMoneyNotEnoughUILayer(int moneyType);

    int getCount() const { return _count.count; }
    int getUnitPrice() const { return _price; }

protected:
    // The dialog's own destroyInstance().
    virtual void closeDialog() = 0;
    // Posts the purchase of the count at the price.
    virtual void sendPurchase() = 0;
    // A fresh layout with its buttons bound and its labels found.
    void openDialog();
    // The cost, the name when shown, and the money's icon.
    void showGoods(bool named, const std::string& name);
    void refreshContent();

    engine::ui::TextBMFont* _countLabel = nullptr;
    engine::ui::TextBMFont* _costLabel = nullptr;
    engine::ui::Text* _nameText = nullptr;
    engine::Node* _moneyIcon = nullptr;
    int _price = 0;
    BuyCount _count;
    int _moneyType = 900001;

private:
    void countButtonRespond(engine::ui::Widget::TouchEventType type, int by);
};

// Chooses how many of one shop good to buy for game money and posts
// BuyItemEvent. The good's table is its key id's hundreds (1 "Shop",
// 2 "BattleShop", 3 "HunjiShop", 4 "HunlingShop", 5 "HunshiShop",
// 6 "CaiLiaoShop"). Openers: createUiLayer(), setItemKid(id), then add the
// root under their own root. Short of money it opens the shortage prompt and stays.
class BuyConfirmUILayer : public BuyCountDialog {
    GAME_SINGLETON(BuyConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static inline const ScreenLayout kScreen{"BuyConfirmUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, kLeftButton, kRightButton, kCancelButton, kConfirmButton,
                                              kCountLabel, kCostLabel, kNameText, kMoneyIcon, kIcon}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Closed through destroyInstance() only.
    void destroyUiLayer() override {}
    void setItemKid(int kid);
    void sendBuyItemEvent();

    int getItemKid() const { return _itemKid; }
    int getMoneyType() const { return _moneyType; }

private:
    BuyConfirmUILayer() = default;
    void closeDialog() override { destroyInstance(); }
    void sendPurchase() override { sendBuyItemEvent(); }
    void setItemContent();

    int _itemKid = 0;
};
