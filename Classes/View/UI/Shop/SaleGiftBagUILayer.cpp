/*
 * Builds the gift-bag list from the "Store" rows that pass listedRows(), one cloned widget per
 * row, tagged with the row's key id. That tag is the link back to the data: the info text and the
 * buy button both read it to find their row. A press goes through buyButtonRespond() to
 * PaymentManager, while a selection updates the mark and the info text together. createUiLayer()
 * has to find the list and the text before itemListViewInit() runs, because that call fills both.
 */
#include "View/UI/Shop/SaleGiftBagUILayer.h"

#include <cstdio>

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/StoreEvents.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/PaymentManager.h"

namespace {
constexpr int kCloseSound = 6008;
constexpr float kPriceGap = 5.0f;

// Without a data hub or player data this answers false, so the bag counts as not yet bought and
// stays listed.
bool onceOnlyBought(int kid) {
    if (kid != SaleGiftBagUILayer::kOnceOnlyBag || !DataManager::isInstance()) return false;
    PlayerDataManager* p = DataManager::getInstance()->getPlayerDataManager();
    return p && p->isStoreIdBuyed(kid);
}
}  // namespace

SaleGiftBagUILayer::SaleGiftBagUILayer() {
    GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent);
    GAME_EVENT_LISTEN(BuyStoreGoodsEvent, this, handleBuyStoreGoodsEvent);
}
// The constructor registered this object as a listener, so it must be taken off here or a later
// event would call into a destroyed layer.
SaleGiftBagUILayer::~SaleGiftBagUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* SaleGiftBagUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _goodsListView = findWidget<engine::ui::ListView>("goods_ListView");
    itemListViewInit();
    shoprow::showOnField(*this, _goodsListView);
    return _layer;
}

void SaleGiftBagUILayer::destroyUiLayer() {
    // No member may be used after this line; closedOnField() is a free function and needs none.
    destroyInstance();
    shoprow::closedOnField();
}

void SaleGiftBagUILayer::closeButtonRespond() { destroyUiLayer(); }

std::vector<StoreData*> SaleGiftBagUILayer::listedRows() {
    return shoprow::sortedRows<StoreData>("Store", [](StoreData* r) {
        // A platform of -1 passes on every build; any other value has to equal this build's
        // kPlatform.
        if (r->getPlatform() != -1 && r->getPlatform() != DataManager::kPlatform) return false;
        return r->getShopType() == kShopType && !onceOnlyBought(r->getKeyId());
    });
}

void SaleGiftBagUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    _goodsListView->removeAllItems();
    shoprow::RowTemplate tmpl(kItemLayoutFile);
    std::vector<engine::ui::Widget*> made;
    for (StoreData* r : listedRows()) {
        engine::ui::Widget* row = tmpl.newRow(r->getKeyId());
        // A null row means the template holds no layout, so every further call would fail as well.
        if (!row) break;
        fillRow(row, r);
        made.push_back(row);
    }
    _goodsListView->pushBackCustomItems(made);
    // Called by hand once the rows are in, so the mark and the info text fit the list before the
    // first touch.
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
        // The captured flag is tested before this is used, since the callback is held by the list
        // and not by the layer.
        if (*alive) itemTouchedRespond(sender, type);
    });
}

void SaleGiftBagUILayer::fillRow(engine::ui::Widget* row, StoreData* r) {
    const char* file = kItemLayoutFile;
    if (auto* name = shoprow::child<engine::ui::Text>(row, shoprow::kName, file)) name->setString(r->getName());
    if (auto* icon = shoprow::child<engine::ui::ImageView>(row, shoprow::kIcon, file)) {
        icon->loadTexture(r->getTexture());
        icon->ignoreContentAdaptWithSize(true);
    }
    shoprow::addSparkle(row, file);
    if (auto* money = shoprow::child<engine::ui::ImageView>(row, shoprow::kMoneyIcon, file)) {
        if (DataManager::isInstance())
            money->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(r->getCostMoneyType()));
        money->ignoreContentAdaptWithSize(true);
        money->setVisible(false);
    }
    if (auto* count = shoprow::child<engine::Node>(row, shoprow::kCount, file)) count->setVisible(false);
    // The button has to be a direct child of the row, because buyButtonRespond() takes its parent
    // as the tagged row.
    auto* button = dynamic_cast<engine::ui::Button*>(row->getChildByName(shoprow::kBuy));
    if (!button) {
        uilookup::tellMissingName(row, shoprow::kBuy);
        return;
    }
    button->addTouchEventListener([this, alive = _alive, button](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) buyButtonRespond(button);
    });
    auto* cost = shoprow::child<engine::ui::TextBMFont>(button, shoprow::kCost, file);
    auto* yuan = shoprow::child<engine::ui::ImageView>(button, shoprow::kYuan, file);
    if (!cost || !yuan) return;
    // Whole-number division drops the remainder: a cost count of 1250 shows as "12".
    cost->setString(std::to_string(r->getCostCount() / 100));
    const engine::Size b = button->getContentSize();
    const float w1 = cost->getContentSize().width, w2 = yuan->getContentSize().width;
    // Centres price, gap and picture as one group. With a button 200 wide, a price of 60 and a
    // picture of 35, x is (200 - 60 - 35 - 5) / 2 = 50 and the picture starts at 115.
    const float x = float(int((b.width - w1 - w2 - kPriceGap) / 2.0f));
    cost->setPosition(engine::Vec2(x, b.height / 2));
    // This anchor also serves the final position further down, where it puts the picture's left
    // edge on the button's middle.
    yuan->setAnchorPoint(engine::Vec2(0, 0.5f));
    yuan->setPosition(engine::Vec2(x + w1 + kPriceGap, cost->getPositionY()));
    cost->setVisible(true);
    yuan->setVisible(true);
    // The bag's own price picture starts at the middle of the button.
    char picture[32];
    // Only the last three digits of the key id name the file: 19201 gives "gift_price_201.png".
    std::snprintf(picture, sizeof picture, "gift_price_%d.png", r->getKeyId() % 1000);
    yuan->loadTexture(picture);
    yuan->ignoreContentAdaptWithSize(true);
    yuan->setPosition(engine::Vec2(b.width / 2, b.height / 2));
}

void SaleGiftBagUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

void SaleGiftBagUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void SaleGiftBagUILayer::refreshInfoText() {
    if (!_infoText) return;
    // 0 stands for no selected row; that, like an id without a "Store" row, leads to kEmptyText.
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid) : nullptr;
    _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : kEmptyText);
}

void SaleGiftBagUILayer::buyButtonRespond(engine::Node* button) {
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    const int kid = row->getTag();
    auto* store = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid);
    // Asked again at the press because the list is not rebuilt after a purchase: bag 19201 can
    // still be on show once bought, and then ends in a tip instead of a payment.
    if (store && store->getShopType() == kShopType && onceOnlyBought(kid)) {
        shoprow::showTip(shoprow::quotedTip(store->getName(), "canBuyOnceTip"));
        return;
    }
    showBuyConfirmUI(kid);
}

void SaleGiftBagUILayer::showBuyConfirmUI(int kid) { PaymentManager::getInstance()->pay(kid); }

void SaleGiftBagUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void SaleGiftBagUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
