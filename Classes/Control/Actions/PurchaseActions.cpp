/*
 * Turns purchases into their effects: shop goods, auction items, fight positions, party members,
 * soul spirits, skills and healing. Where a table sets the price, the handler reads the row first,
 * then tests the cost with canPayCost(), and then posts the cost as a negative AddMoneyEvent.
 * Goods go out as reward events or as a direct change to a record. The test takes no money, so it
 * has to stand before the first effect, and a refused purchase returns with nothing charged or
 * handed out.
 */
#include "Base/Event/PurchaseEvents.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "engine/Log.h"

namespace {

// The Row type has to match the table name, as the caller gives both. Null has already been logged
// under the event's name, and the caller must stop before it charges anything.
template <class Row>
Row* row(const char* table, int keyId, const char* who) {
    auto* r = PrototypeDataManager::getInstance()->getDataEntity<Row>(table, keyId);
    if (!r) engine::log("%s: no \"%s\" row %d, nothing bought", who, table, keyId);
    return r;
}

// Takes the price as a positive number and turns the sign here: a cost of 50 is posted as a count
// of -50. The lambda refers to the parameters, so it has to run before this function returns.
void postCost(int moneyType, int cost) {
    postGameEvent<AddMoneyEvent>(
        [&](AddMoneyEvent* e) {
            e->setMoneyType(MoneyTypeKid(moneyType));
            e->setCount(-cost);
        },
        Origin_Other);
}

// A single purchase is still wrapped in a list, because AddDropItemsEvent works on lists.
// Origin_Buy travels with the event and marks where the goods came from.
void postGoods(int kid, int count) {
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            engine::Vector<DropItemDataManager*> drops;
            drops.pushBack(DropItemDataManager::create(kid, count));
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Buy);
}

// Takes the new reference before giving up the old one; setting the same member again changes
// nothing.
void setMember(HunshiDataManager*& slot, HunshiDataManager* member) {
    if (member == slot) return;
    if (member) member->retain();
    if (slot) slot->release();
    slot = member;
}

// The columns BuyItemEvent needs from its three shop tables, so that one path can price them all.
// readShopRow() fills it by position, and since the first three fields are all int, a changed
// order would compile without a warning and mix up their values.
struct ShopRow {
    int price, goodsKid, moneyType;
    std::string name;
};

// On false, out is left as it was. Its int fields have no initial value, so the caller must not
// read them then.
template <class Row>
bool readShopRow(const char* table, int keyId, ShopRow& out) {
    auto* r = row<Row>(table, keyId, "BuyItemEvent");
    if (!r) return false;
    out = {r->getPrice(), r->getGoodsKid(), r->getMoneyType(), r->getName()};
    return true;
}

}  // namespace

// Tells whether a payment can go ahead, without taking anything. A cost of zero or less passes at
// once, before any player is looked up. Gold and HunshiBag are tested through isMoneyEnough, other
// kinds against the plain count: a cost of 30 passes with 30 in hand, while 29 is logged and
// refused.
bool canPayCost(const char* who, int moneyType, int cost) {
    // Goods paid through the channel were paid before the event.
    if (cost <= 0 || moneyType == MoneyTypeKid_RMB || moneyType == MoneyTypeKid_None) return true;
    auto* player = eventhooks::playerFor(who);
    if (!player) return false;
    bool enough = moneyType == MoneyTypeKid_Gold || moneyType == MoneyTypeKid_HunshiBag
                      ? player->isMoneyEnough(moneyType, cost)
                      : player->getMoneyCount(moneyType) >= cost;
    if (!enough) engine::log("%s: %d of money %d can't be paid, nothing bought", who, cost, moneyType);
    return enough;
}

// ---- BuyItemEvent ----

BuyItemEvent::BuyItemEvent() : GameEvent(typeid(BuyItemEvent)) {}
BuyItemEvent::~BuyItemEvent() = default;

void BuyItemEvent::handle() {
    // The hundreds of the shop id choose the table: 205 / 100 is 2 and leads to BattleShop, 603 to
    // CaiLiaoShop. For an unknown group or a missing row, found stays false and only the
    // achievement report at the end is posted, with gold and a total of 0.
    int group = _itemKid / 100;
    int moneyType = MoneyTypeKid_Gold;
    int total = 0;
    ShopRow shop;
    const char* shopWord = nullptr;
    bool found = false;
    if (group == 1) {
        shopWord = "商店";
        found = readShopRow<ShopData>("Shop", _itemKid, shop);
    } else if (group == 2) {
        shopWord = "战斗商店";
        found = readShopRow<BattleShopData>("BattleShop", _itemKid, shop);
    } else if (group == 6) {
        shopWord = "材料商店";
        found = readShopRow<CaiLiaoShopData>("CaiLiaoShop", _itemKid, shop);
    }
    if (found) {
        // This has to come before the payment test: a negative count would make a negative total,
        // which canPayCost() accepts as nothing to pay.
        if (_count <= 0) {
            engine::log("BuyItemEvent: a count of %d buys nothing", _count);
            return;
        }
        moneyType = shop.moneyType;
        // The total is tested and charged as one sum, so a price of 20 and a count of 3 need 60 at
        // once.
        total = shop.price * _count;
        if (!canPayCost("BuyItemEvent", moneyType, total)) return;
        sendAddMoneyEvent(moneyType, total);
        sendAddDropItemsEvent(shop.goodsKid, _count);
        // Tasks are told the goods id from the row, not the shop id the event carries.
        sendTaskEvent(shop.goodsKid, _count);
        if (eventhooks::attributedEvent) eventhooks::attributedEvent("购买道具", {{shopWord, shop.name}});
    }
    postAchievementProcess(AchievementConditionType_Cost, {group, moneyType, total});
}

void BuyItemEvent::sendAddMoneyEvent(int moneyType, int count) { postCost(moneyType, count); }
void BuyItemEvent::sendAddDropItemsEvent(int kid, int count) { postGoods(kid, count); }
void BuyItemEvent::sendTaskEvent(int kid, int count) { postTaskProcess(TaskConditionType_BuyItem, {kid, count}); }

// ---- BuyAuctionHouseItemEvent ----

BuyAuctionHouseItemEvent::BuyAuctionHouseItemEvent() : GameEvent(typeid(BuyAuctionHouseItemEvent)) {}
BuyAuctionHouseItemEvent::~BuyAuctionHouseItemEvent() = default;

void BuyAuctionHouseItemEvent::handle() {
    auto* player = eventhooks::playerFor("BuyAuctionHouseItemEvent");
    if (!player) return;
    AuctionHouseDataManager* house = player->getAuctionHouseData(_ahKid);
    // A second confirmation, or a stock drawn anew meanwhile: no charge, no goods.
    if (!house || !house->findItem(_ahItemKid)) {
        engine::log("BuyAuctionHouseItemEvent: item %d is not in the stock of auction house %d, nothing bought",
                    _ahItemKid, _ahKid);
        return;
    }
    auto* item = row<AuctionHouseItemData>("AuctionHouseItem", _ahItemKid, "BuyAuctionHouseItemEvent");
    if (!item) return;
    // The price comes from the house's current stock, while the item row supplies the money type
    // and the item id. The at() call relies on the findItem test above.
    int price = house->getCurrentItems().at(_ahItemKid);
    int moneyType = item->getMoneyType();
    if (!canPayCost("BuyAuctionHouseItemEvent", moneyType, price)) return;
    // The item leaves the stock before the cost and goods are posted, so a repeated event for it
    // is stopped by the stock test above.
    house->removeItem(_ahItemKid);
    sendAddMoneyEvent(moneyType, price);
    sendAddDropItemsEvent(item->getItemId(), _count);
    // The 8 stands where BuyItemEvent reports its shop group, so achievements can tell auction
    // spending from the shops.
    postAchievementProcess(AchievementConditionType_Cost, {8, moneyType, price});
}

void BuyAuctionHouseItemEvent::sendAddMoneyEvent(int moneyType, int count) { postCost(moneyType, count); }
void BuyAuctionHouseItemEvent::sendAddDropItemsEvent(int kid, int count) { postGoods(kid, count); }

// ---- BuyFightPositionEvent ----

BuyFightPositionEvent::BuyFightPositionEvent() : GameEvent(typeid(BuyFightPositionEvent)) {}
BuyFightPositionEvent::~BuyFightPositionEvent() = default;

void BuyFightPositionEvent::handle() {
    if (_posId == 0) return;
    auto* player = eventhooks::playerFor("BuyFightPositionEvent");
    if (!player) return;
    // _count is the price here, not a number of positions. A position bought with RMB is already
    // paid, so nothing is tested or charged and only the state is set.
    if (_moneyType != MoneyTypeKid_RMB) {
        if (!canPayCost("BuyFightPositionEvent", _moneyType, _count)) return;
        postCost(_moneyType, _count);
    }
    player->setFightPosState(_posId);
}

// ---- BuyHunshiEvent ----

BuyHunshiEvent::BuyHunshiEvent() : GameEvent(typeid(BuyHunshiEvent)) {}
BuyHunshiEvent::~BuyHunshiEvent() {
    if (_hunshiDM) _hunshiDM->release();
}

HunshiDataManager* BuyHunshiEvent::getHunshiDM() const { return _hunshiDM; }
void BuyHunshiEvent::setHunshiDM(HunshiDataManager* member) { setMember(_hunshiDM, member); }

void BuyHunshiEvent::handle() {
    if (_shopKId == 0) return;
    auto* player = eventhooks::playerFor("BuyHunshiEvent");
    if (!player) return;
    auto* shop = row<HunshiShopData>("HunshiShop", _shopKId, "BuyHunshiEvent");
    if (!shop) return;
    // Checked before the payment, so an offer that has no member to hand over costs nothing.
    if (!_hunshiDM) {
        engine::log("BuyHunshiEvent: offer %d posted without its member, nothing bought", _shopKId);
        return;
    }
    // An offer with a store id was paid as store goods.
    if (shop->getStoreId() == 0) {
        if (!canPayCost("BuyHunshiEvent", shop->getMoneyType(), shop->getPrice())) return;
        postCost(shop->getMoneyType(), shop->getPrice());
    }
    // The lookup goes by Hunshi id. A member already in the record is unlocked in place and the
    // event's own object is not added; otherwise the same person would stand in the party twice.
    if (auto* held = dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(_hunshiDM->getKeyId()))) {
        held->setOpenState(1);
    } else {
        // Bought: a member of a row that names a shop joins unlocked.
        HunshiDataManager* member = _hunshiDM;
        member->setOpenState(1);
        postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
    }
    if (eventhooks::labelledEvent) {
        // The row is read only for its name in the statistics; the purchase is already complete,
        // so a missing row just leaves the name empty.
        auto* hunshi = PrototypeDataManager::getInstance()->getDataEntity<HunshiData>("Hunshi", shop->getHunShiId());
        eventhooks::labelledEvent("购买魂师", hunshi ? hunshi->getName() : std::string());
    }
}

// ---- BuySaleBagEvent ----

BuySaleBagEvent::BuySaleBagEvent() : GameEvent(typeid(BuySaleBagEvent)) {}
BuySaleBagEvent::~BuySaleBagEvent() = default;

// ---- HunLingShopBuyEvent ----

HunLingShopBuyEvent::HunLingShopBuyEvent() : GameEvent(typeid(HunLingShopBuyEvent)) {}
HunLingShopBuyEvent::~HunLingShopBuyEvent() = default;

void HunLingShopBuyEvent::handle() {
    auto* shop = row<HunlingShopData>("HunlingShop", _shopId, "HunLingShopBuyEvent");
    if (!shop) return;
    // Only a value of exactly 1 waives the price; every other value is charged. The row gives the
    // price and money type, while the id of the soul spirit comes with the event.
    bool charged = _free != 1;
    if (charged && !canPayCost("HunLingShopBuyEvent", shop->getMoneyType(), shop->getPrice())) return;
    int itemId = _hunLingId;
    postGameEvent<AddItemEvent>([itemId](AddItemEvent* e) {
        e->setItemKid(itemId);
        e->setCount(1);
    });
    // The charge can come last because the payment was tested before the item was posted.
    if (charged) postCost(shop->getMoneyType(), shop->getPrice());
}

// ---- SkillLearnEvent ----

SkillLearnEvent::SkillLearnEvent() : GameEvent(typeid(SkillLearnEvent)) {}
SkillLearnEvent::~SkillLearnEvent() {
    if (_hunShiDM) _hunShiDM->release();
}

HunshiDataManager* SkillLearnEvent::getHunShiDM() const { return _hunShiDM; }
void SkillLearnEvent::setHunShiDM(HunshiDataManager* member) { setMember(_hunShiDM, member); }

void SkillLearnEvent::handle() {
    if (!_hunShiDM) {
        engine::log("SkillLearnEvent: posted without a party member");
        return;
    }
    auto* shop = row<HunjiShopData>("HunjiShop", _hunJiShopKid, "SkillLearnEvent");
    if (!shop) return;
    if (!canPayCost("SkillLearnEvent", shop->getMoneyType(), shop->getPrice())) return;
    // The skill is created before anything is charged, so a failed creation returns without cost.
    HunjiDataManager* skill = DataManager::getInstance()->createHunji(shop->getHunJiKid(), shop->getYear());
    if (!skill) return;
    _hunShiDM->addHunji(skill, 0, 0, 0);
    postCost(shop->getMoneyType(), shop->getPrice());
}

// ---- CureRoleEvent ----

CureRoleEvent::CureRoleEvent() : GameEvent(typeid(CureRoleEvent)) {}
CureRoleEvent::~CureRoleEvent() = default;

void CureRoleEvent::handle() {
    auto* player = eventhooks::playerFor("CureRoleEvent");
    if (!player) return;
    // _count is the signed change to the money, not a price: a cure for 50 arrives as -50. The
    // minus turns it into the positive cost canPayCost() expects, and the event below posts it
    // unchanged. A money type of 0 is a free cure.
    if (_moneyType != 0 && !canPayCost("CureRoleEvent", _moneyType, -_count)) return;
    player->mingxiang();
    if (_moneyType == 0) return;
    postGameEvent<AddMoneyEvent>(
        [this](AddMoneyEvent* e) {
            e->setMoneyType(MoneyTypeKid(_moneyType));
            e->setCount(_count);
        },
        Origin_Other);
}
