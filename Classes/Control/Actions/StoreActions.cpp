#include "Base/Event/StoreEvents.h"

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Prototype/PrototypeRules.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveManager.h"
#include "engine/Log.h"

namespace {

const float kTipSeconds = 2.0f;

bool isDrawGoods(int kid) { return kid >= 19601 && kid <= 19606; }

const int kFightPositionGoods = 19502;
const int kFightPositionSold = 8;

// The member goods were paid as store goods: the offer row selling them gives
// its member free, whether or not its screen is open.
void deliverMember(int kid) {
    auto* prototypes = PrototypeDataManager::getInstance();
    for (int shopId : prototypes->getAllDataEntityKeyIdsInTable("HunshiShop")) {
        auto* shop = prototypes->getDataEntity<HunshiShopData>("HunshiShop", shopId);
        if (!shop || shop->getStoreId() == 0 || prototype::storeKeyIdForHunshiOffer(shop->getStoreId()) != kid) continue;
        HunshiDataManager* member = DataManager::getInstance()->createShopHunShi(shopId);
        if (!member) {
            engine::log("BuyStoreGoodsEvent: offer %d of store goods %d has no member, nothing delivered", shopId, kid);
            return;
        }
        postGameEvent<BuyHunshiEvent>([&](BuyHunshiEvent* e) {
            e->setShopKId(shopId);
            e->setHunshiDM(member);
        });
        return;
    }
    engine::log("BuyStoreGoodsEvent: no \"HunshiShop\" row sells store goods %d, no member delivered", kid);
}

// The effect some goods have besides their items.
void triggerSpecialEffect(int kid) {
    if (kid >= 19201 && kid <= 19206) {
        postGameEvent<BuySaleBagEvent>();
    } else if (kid >= 19401 && kid <= 19403) {
        deliverMember(kid);
    } else if (kid == kFightPositionGoods) {
        // Paid through the channel already: the position opens uncharged.
        postGameEvent<BuyFightPositionEvent>([](BuyFightPositionEvent* e) {
            e->setPosId(kFightPositionSold);
            e->setMoneyType(MoneyTypeKid_RMB);
            e->setCount(0);
        });
    } else if (isDrawGoods(kid)) {
        int drawId = kid <= 19603 ? kid % 100 + 100 : kid % 100 + 197;
        postGameEvent<LuckyDrawEvent>([drawId](LuckyDrawEvent* e) { e->setLuckyDrawId(drawId); });
    }
}

engine::Vector<DropItemDataManager*> goodsOf(StoreData* row) {
    engine::Vector<DropItemDataManager*> drops;
    if (row->getGotItemKid() > 0) drops.pushBack(DropItemDataManager::create(row->getGotItemKid(), row->getGotCount()));
    const rapidjson::Value& items = row->getItems();
    if (!items.IsArray()) return drops;
    for (const auto& pair : items.GetArray()) {
        if (pair.IsArray() && pair.Size() == 2 && pair[0].IsInt() && pair[1].IsInt())
            drops.pushBack(DropItemDataManager::create(pair[0].GetInt(), pair[1].GetInt()));
        else engine::log("BuyStoreGoodsEvent: \"Store\" row %d holds an item that is no [id, count] pair", row->getKeyId());
    }
    return drops;
}

}  // namespace

BuyStoreGoodsEvent::BuyStoreGoodsEvent() : GameEvent(typeid(BuyStoreGoodsEvent)) {}
BuyStoreGoodsEvent::~BuyStoreGoodsEvent() = default;

void BuyStoreGoodsEvent::handle() {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", _goodsKid);
    if (!row) {
        engine::log("BuyStoreGoodsEvent: no \"Store\" row %d, nothing delivered", _goodsKid);
        refuse();
        return;
    }
    auto* player = eventhooks::playerFor("BuyStoreGoodsEvent");
    if (!player) {
        refuse();
        return;
    }
    int costType = row->getCostMoneyType();
    bool charged = !_isFree && costType != 0;
    // A new purchase the player cannot pay is refused. A journalled one was bought and
    // must arrive, but goods priced in game money come onto a save that lacks their
    // charge too: never cheaper than the purchase, so one that save cannot pay whole
    // does not come.
    if (charged && !canPayCost("BuyStoreGoodsEvent", costType, row->getCostCount())) {
        if (_type != Type_Purchase)
            engine::log("BuyStoreGoodsEvent: journalled goods %d cost %d of money %d, more than the continued save "
                        "holds; they are not delivered",
                        _goodsKid, row->getCostCount(), costType);
        refuse();
        return;
    }

    player->addBuyedStoreId(_goodsKid);
    triggerSpecialEffect(_goodsKid);
    engine::Vector<DropItemDataManager*> drops = goodsOf(row);
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsRMBItems(true);
            e->setIsShowRewardTips(true);
        },
        Origin_Buy);
    if (charged) {
        sendAddMoneyEvent(costType, row->getCostCount());
        if (costType == MoneyTypeKid_RMB) sendTopUpEvent(row->getCostCount());
        if (row->getShopType() == 1) postAchievementProcess(AchievementConditionType_Cost, {7, costType, row->getCostCount()});
    }
    if (_type != Type_Purchase) return;
    if (row->getShopType() == 1 && eventhooks::playEffect) eventhooks::playEffect(kShopSound);
    if (costType == 0) return;
    // The journal keeps paid goods until a game save holding them is on disk: in a battle
    // and on game data that fails its check (no save is written, and no new order starts,
    // but a payment that completes all the same is journalled) until the next save, else
    // until the automatic one below, which may fail. Free goods are not journalled: their
    // redelivery would charge them, and the save that lacks them lacks their free use too.
    if (!_isFree && !_isJournalled && eventhooks::journalOrder) eventhooks::journalOrder(_goodsKid);
    const bool savesHeld = SaveManager::isInstance() && SaveManager::getInstance()->holdsGameWrites();
    if (savesHeld || (eventhooks::isInBattle && eventhooks::isInBattle())) {
        if (eventhooks::showTips)
            eventhooks::showTips(TextUtil::getInstance()->getText(savesHeld ? "buyStoreGoods2" : "buyStoreGoods1"),
                                 kTipSeconds);
    } else {
        bool tip = !isDrawGoods(_goodsKid);
        postGameEvent<SaveGameEvent>([tip](SaveGameEvent* e) {
            e->setIsAutoSave(true);
            e->setIsShowTip(tip);
        });
    }
    if (!_isFree && eventhooks::labelledEvent) eventhooks::labelledEvent("付费", row->getName());
}

void BuyStoreGoodsEvent::sendAddMoneyEvent(int moneyType, int count) {
    postGameEvent<AddMoneyEvent>(
        [&](AddMoneyEvent* e) {
            e->setMoneyType(MoneyTypeKid(moneyType));
            e->setCount(-count);
        },
        Origin_Other);
}

void BuyStoreGoodsEvent::sendTopUpEvent(int amount) {
    postGameEvent<TopUpEvent>([amount](TopUpEvent* e) { e->setMoneyCount(amount); });
}

bool postBuyStoreGoods(int goodsKid, int type, bool isFree, bool isJournalled) {
    return !postGameEvent<BuyStoreGoodsEvent>([&](BuyStoreGoodsEvent* e) {
                e->setGoodsKid(goodsKid);
                e->setType(type);
                e->setIsFree(isFree);
                e->setIsJournalled(isJournalled);
            })->isRefused();
}
