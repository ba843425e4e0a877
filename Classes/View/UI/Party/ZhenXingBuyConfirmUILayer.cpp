/*
 * Builds the popup that sells one fight position and turns a confirmation into an event. The
 * position overload stores position, price and currency before filling the labels, because
 * setItemContent() reads those fields. Confirming checks the player's money first: a shortage
 * opens the not-enough layer and leaves this dialog standing, otherwise the dialog closes and
 * BuyFightPositionEvent carries the purchase on. No money is taken here.
 */
#include "View/UI/Party/ZhenXingBuyConfirmUILayer.h"

#include "Base/Event/PurchaseEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Log.h"

// Binds no buttons and fills no labels; only the overload with a position does that.
engine::Node* ZhenXingBuyConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* ZhenXingBuyConfirmUILayer::createUiLayer(int position, int price, MoneyTypeKid moneyType) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("cancel_Button", [this] { cancelButtonRespond(); }, partywidgets::kCloseSound);
    bindButton("confirm_Button", [this] { confirmButtonRespond(); }, partywidgets::kConfirmSound);
    _price = price;
    _moneyType = moneyType;
    _position = position;
    // One position is bought at a time, so the count arrows are hidden and made untouchable, and
    // the count label goes too.
    for (const char* name : {"left_Button", "right_Button"})
        if (auto* b = findWidget<engine::ui::Widget>(name)) {
            b->setVisible(false);
            b->setTouchEnabled(false);
        }
    if (auto* count = findWidget<engine::Node>("count_BitmapFontLabel")) count->setVisible(false);
    _costLabel = findWidget<engine::ui::TextBMFont>(kCostLabel);
    _nameText = findWidget<engine::ui::Text>(kNameText);
    _moneyIcon = findWidget<engine::Node>(kMoneyIcon);
    setItemContent();
    refreshContent();
    runPopupAction(nullptr);
    return _layer;
}

void ZhenXingBuyConfirmUILayer::setItemContent() {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kPositionGoods);
    // The goods row supplies only picture and name. Without it both keep the layout's content,
    // while the price, which comes from the caller, is still written below.
    if (!row) {
        engine::log("ZhenXingBuyConfirmUILayer: no \"Store\" row %d to show", kPositionGoods);
    } else {
        partywidgets::loadImage(findWidget<engine::Node>("icon_Image"), "ItemIcon/" + row->getTexture());
        if (_nameText) _nameText->setString(row->getName());
    }
    if (_costLabel) _costLabel->setString(formatMoney(_price));
    if (DataManager::isInstance())
        partywidgets::loadImage(_moneyIcon, DataManager::getInstance()->getMoneyLittleIconTexture(_moneyType));
}

void ZhenXingBuyConfirmUILayer::refreshContent() {
    if (_costLabel) _costLabel->setString(formatMoney(_price));
}

void ZhenXingBuyConfirmUILayer::confirmButtonRespond() {
    auto* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (!player) return;
    if (!player->isMoneyEnough(_moneyType, _price)) {
        engine::log("钱不够");
        MoneyNotEnoughUILayer::showBeside(_layer, _moneyType);
        return;
    }
    // Copied before destroyInstance(), so the event is filled without reading this object's
    // members afterwards.
    const int position = _position, price = _price;
    const MoneyTypeKid kind = _moneyType;
    // Gone first: the formation redraws from the event and may open another.
    destroyInstance();
    postGameEvent<BuyFightPositionEvent>([&](BuyFightPositionEvent* e) {
        e->setPosId(position);
        e->setMoneyType(kind);
        e->setCount(price);
    });
}
