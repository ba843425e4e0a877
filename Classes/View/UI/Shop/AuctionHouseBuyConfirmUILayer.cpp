/*
 * Fills the shared buy-count dialog for a single auction good and posts the purchase event. The
 * two-argument createUiLayer does the work: it opens the dialog, looks up the good, its price and
 * its item, then refreshes what is shown. The base dialog reaches back through sendPurchase and
 * closeDialog, so the house and good ids stored here must be set before a purchase is sent.
 */
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"

#include "Base/Event/PurchaseEvents.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Log.h"

namespace {
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

AuctionHouseBuyConfirmUILayer::~AuctionHouseBuyConfirmUILayer() { engine::safeRelease(_auctionHouse); }

void AuctionHouseBuyConfirmUILayer::setAuctionHouseDM(AuctionHouseDataManager* house) {
    // Retaining first keeps the object alive when the same house is set again and this holds its
    // last reference.
    engine::safeRetain(house);
    engine::safeRelease(_auctionHouse);
    _auctionHouse = house;
}

engine::Node* AuctionHouseBuyConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* AuctionHouseBuyConfirmUILayer::createUiLayer(int auctionHouseKid, int auctionItemKid) {
    // Comes first because the widget lookups below need a loaded layout.
    openDialog();
    // One good, bought once: the count stays at one.
    for (const char* name : {kLeftButton, kRightButton})
        if (auto* button = findWidget<engine::ui::Widget>(name)) button->setTouchEnabled(false);

    _auctionHouseKid = auctionHouseKid;
    _auctionItemKid = auctionItemKid;
    PlayerDataManager* p = player();
    setAuctionHouseDM(p ? p->getAuctionHouseData(auctionHouseKid) : nullptr);
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", auctionItemKid);
    if (row) {
        _itemId = row->getItemId();
        _moneyType = row->getMoneyType();
    } else {
        engine::log("AuctionHouseBuyConfirmUILayer: no \"AuctionHouseItem\" row %d", auctionItemKid);
    }
    // A copy of the stock, so the iterator found in it can't be upset by a change to the house.
    const std::map<int, int> stock = _auctionHouse ? _auctionHouse->getCurrentItems() : std::map<int, int>();
    auto price = stock.find(auctionItemKid);
    _price = price != stock.end() ? price->second : 0;
    _count.count = 1;
    // Uses _itemId, so it follows the prototype lookup.
    setItemContent();
    refreshContent();
    runPopupAction(nullptr);
    return _layer;
}

void AuctionHouseBuyConfirmUILayer::setItemContent() {
    auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", _itemId);
    if (auto* icon = findWidget<engine::ui::ImageView>(kIcon); icon && item) {
        // Skipped without an item record; showGoods is still called, with false and an empty name.
        icon->loadTexture(item->getTexture());
        shoprow::decorateItemIcon(icon, _itemId);
    }
    showGoods(item != nullptr, item ? item->getName() : std::string());
}

void AuctionHouseBuyConfirmUILayer::sendBuyAuctionHouseItemEvent() {
    // Copied into locals so the lambda holds the two ids and not this dialog.
    const int house = _auctionHouseKid, item = _auctionItemKid;
    postGameEvent<BuyAuctionHouseItemEvent>([house, item](BuyAuctionHouseItemEvent* e) {
        e->setAhKid(house);
        e->setAhItemKid(item);
        e->setCount(1);
    });
}
