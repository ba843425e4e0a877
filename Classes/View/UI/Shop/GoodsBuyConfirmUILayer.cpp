/*
 * Builds the purchase dialog for one "Store" row and carries out the purchase. show(storeKid)
 * replaces the old dialog, and createUiLayer(storeKid) binds the buttons, stores the key id and
 * lets initInfo fill in the row. The row's currency decides which of two buy buttons is visible:
 * one pays through PaymentManager, the other checks the balance and posts a BuyStoreGoodsEvent.
 * Only the key id is kept between calls; the row is looked up again when needed.
 */
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"

#include "Base/Event/GameIds.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {
constexpr int kBuySound = 6007;
constexpr int kCloseSound = 6008;

// Both callers in this file test the result for null before using it.
StoreData* storeRow(int kid) { return PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid); }

// Visibility and touch change together, so the hidden button cannot take presses meant for the
// visible one. Either pointer may be null.
void showOnly(engine::ui::Widget* shown, engine::ui::Widget* hidden) {
    if (shown) {
        shown->setVisible(true);
        shown->setTouchEnabled(true);
    }
    if (hidden) {
        hidden->setVisible(false);
        hidden->setTouchEnabled(false);
    }
}
}  // namespace

void GoodsBuyConfirmUILayer::show(int storeKid) {
    remove();
    engine::Node* root = createUiLayer(storeKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
    else engine::log("GoodsBuyConfirmUILayer: no running scene to show store goods %d in", storeKid);
}

engine::Node* GoodsBuyConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* GoodsBuyConfirmUILayer::createUiLayer(int storeKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    bindButton(kBuyButton, [this] { buyButtonRespond(); }, kBuySound);
    bindButton(kBuy2Button, [this] { buy2ButtonRespond(); });
    // Must be set before initInfo(), which looks the row up by this member.
    _storeKid = storeKid;
    initInfo();
    runPopupAction(_layer);
    return _layer;
}

void GoodsBuyConfirmUILayer::initInfo() {
    StoreData* row = storeRow(_storeKid);
    // The buttons are bound by now, so a dialog without its row can still be closed.
    if (!row) {
        engine::log("GoodsBuyConfirmUILayer: no \"Store\" row %d to show", _storeKid);
        return;
    }
    auto* buy = findWidget<engine::ui::Widget>(kBuyButton);
    auto* buy2 = findWidget<engine::ui::Widget>(kBuy2Button);
    // RMB goods show buy_Button and leave the price nodes alone; other currencies, including none,
    // show buy_2_Button and fill the price in.
    if (row->getCostMoneyType() == MoneyTypeKid_RMB) {
        showOnly(buy, buy2);
    } else {
        showOnly(buy2, buy);
        if (auto* icon = findWidget<engine::Sprite>(kMoneyIcon); icon && DataManager::isInstance())
            icon->setTexture(DataManager::getInstance()->getMoneyLittleIconTexture(row->getCostMoneyType()));
        if (auto* cost = findWidget<engine::ui::TextBMFont>(kCost)) cost->setString("+" + formatMoney(row->getCostCount()));
    }
    if (auto* info = findWidget<engine::ui::Text>(kInfoText)) info->setString(row->getDes());
    if (auto* tip = findWidget<engine::ui::Text>(kCostTipText)) tip->setString(row->getDes2());

    engine::ui::Widget* item = getPetItemLayout();
    auto* panel = findWidget<engine::Node>(kItemsPanel);
    // The texts above are already set, so a missing item or panel costs only the goods picture.
    if (!item || !panel) return;
    if (auto* icon = shoprow::child<engine::ui::ImageView>(item, kItemIcon, kItemLayoutFile)) {
        icon->loadTexture(row->getTexture());
        icon->ignoreContentAdaptWithSize(true);
    }
    if (auto* name = shoprow::child<engine::ui::Text>(item, kItemName, kItemLayoutFile)) name->setString(row->getName());
    if (auto* count = shoprow::child<engine::ui::TextBMFont>(item, kItemCount, kItemLayoutFile)) {
        count->setString("+" + formatMoney(row->getGotCount()));
        // Goods that grant nothing countable would otherwise read as plus zero.
        count->setVisible(row->getGotCount() != 0);
    }
    // Keeps the x from the layout and sets y to half the item's height: an item 120 high goes to y
    // 60, which rests a centre-anchored item on the panel's bottom edge.
    item->setPosition(engine::Vec2(item->getPositionX(), item->getContentSize().height / 2));
    panel->addChild(item);
}

engine::ui::Widget* GoodsBuyConfirmUILayer::getPetItemLayout() {
    shoprow::RowTemplate row(kItemLayoutFile);
    return row.newRow(0);
}

void GoodsBuyConfirmUILayer::closeButtonRespond() { destroyUiLayer(); }

void GoodsBuyConfirmUILayer::buyButtonRespond() {
    // No balance is checked, since this price is not in game money. The dialog closes without
    // looking at the outcome of the payment.
    PaymentManager::getInstance()->pay(_storeKid);
    destroyUiLayer();
}

void GoodsBuyConfirmUILayer::buy2ButtonRespond() {
    StoreData* row = storeRow(_storeKid);
    if (!row) return;
    const int currency = row->getCostMoneyType();
    // Free goods are payable without asking for player data. For the rest the answer stays false
    // unless the player data exists and confirms the amount.
    bool payable = currency == MoneyTypeKid_None;
    if (!payable && DataManager::isInstance())
        if (PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager())
            payable = player->isMoneyEnough(currency, row->getCostCount());
    if (payable) {
        // Post first, then destroy: the event takes its key id from _storeKid, a member of the
        // instance that destroyUiLayer() ends.
        sendBuyStoreGoodsEvent();
        destroyUiLayer();
    } else {
        // The dialog stays open under the prompt, so the purchase can be tried again.
        showMoneyNotEnoughUILayer(currency);
    }
}

void GoodsBuyConfirmUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

void GoodsBuyConfirmUILayer::sendBuyStoreGoodsEvent() {
    // Copied to a local so that the lambda captures a number and not this, which buy2ButtonRespond
    // destroys right after posting.
    const int kid = _storeKid;
    postGameEvent<BuyStoreGoodsEvent>([kid](BuyStoreGoodsEvent* e) { e->setGoodsKid(kid); });
}
