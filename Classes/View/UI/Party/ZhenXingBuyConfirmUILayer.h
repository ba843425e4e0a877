#pragma once
#include "Base/Event/GameIds.h"
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// Buys one locked fight position for game money: the shops' buy dialog
// without its count controls, showing the position goods and the price.
class ZhenXingBuyConfirmUILayer : public BaseUI {
public:
    GAME_SINGLETON(ZhenXingBuyConfirmUILayer);
    void onDestroyInstance() { remove(); }

    // The bare layout; the formation always builds it for a position.
    engine::Node* createUiLayer() override;
    // The dialog for one position; the caller adds it (to the formation's root).
    engine::Node* createUiLayer(int position, int price, MoneyTypeKid moneyType);
    // Closing is the dialog's own: confirm or cancel.
    void destroyUiLayer() override {}
    void confirmButtonRespond();
    void cancelButtonRespond() { destroyInstance(); }

    int getPosition() const { return _position; }
    int getPrice() const { return _price; }

    static constexpr const char* kLayoutFile = "BuyConfirmUI.csb";
    static constexpr const char* kCostLabel = "costCount_BitmapFontLabel";
    static constexpr const char* kNameText = "name_Text";
    static constexpr const char* kMoneyIcon = "moneyIcon_Sprite";
    static constexpr int kPositionGoods = 19502;
    static inline const ScreenLayout kScreen{
        "ZhenXingBuyConfirmUILayer",
        kLayoutFile,
        {"cancel_Button", "confirm_Button", "left_Button", "right_Button", "count_BitmapFontLabel", "icon_Image",
         kCostLabel, kNameText, kMoneyIcon}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    ZhenXingBuyConfirmUILayer() = default;
    void setItemContent();
    void refreshContent();

    engine::ui::TextBMFont* _costLabel = nullptr;  // in the tree
    engine::ui::Text* _nameText = nullptr;         // in the tree
    engine::Node* _moneyIcon = nullptr;            // in the tree
    int _price = 0;
    MoneyTypeKid _moneyType = MoneyTypeKid_Gold;
    int _position = 0;
};
