/*
 * Turns a store row into a list of drops and hands the whole list on in one AddDropItemsEvent, so
 * the player record is not touched here directly. The helper at the end fills and posts the event
 * that starts this. A row's single item goes in first, followed by the pairs of its item list.
 */
#include "Base/Event/StoreEvents.h"

#include "Base/Event/RewardEvents.h"
#include "Data/Manager/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

// The row's goods; the cost, the journal and the save of a purchase come with
// the shop's handlers.
void BuyStoreGoodsEvent::handle() {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", _goodsKid);
    if (!row) {
        engine::log("BuyStoreGoodsEvent: no \"Store\" row %d, nothing delivered", _goodsKid);
        return;
    }
    engine::Vector<DropItemDataManager*> drops;
    if (row->getGotItemKid() > 0) drops.pushBack(DropItemDataManager::create(row->getGotItemKid(), row->getGotCount()));
    const rapidjson::Value& items = row->getItems();
    if (items.IsArray()) {
        for (const auto& pair : items.GetArray()) {
            // An entry must be exactly two integers, item id and count: [[101, 5], [102]] gives
            // one drop of 5 of item 101 and skips the second entry.
            if (pair.IsArray() && pair.Size() == 2 && pair[0].IsInt() && pair[1].IsInt())
                drops.pushBack(DropItemDataManager::create(pair[0].GetInt(), pair[1].GetInt()));
        }
    }
    // A row without usable goods ends here, so no empty reward list is posted.
    if (drops.empty()) return;
    // Origin_Buy comes after the callback as the constructor argument, since AddDropItemsEvent
    // cannot be built without an origin.
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
            e->setIsRMBItems(true);
        },
        Origin_Buy);
}

void postBuyStoreGoods(int goodsKid, int type, bool isFree, bool isJournalled) {
    postGameEvent<BuyStoreGoodsEvent>([&](BuyStoreGoodsEvent* e) {
        e->setGoodsKid(goodsKid);
        e->setType(type);
        e->setIsFree(isFree);
        e->setIsJournalled(isJournalled);
    });
}
