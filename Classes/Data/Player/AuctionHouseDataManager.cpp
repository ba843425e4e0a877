/*
 * Keeps a stock of goods with rolled prices for an auction house and redraws it after an hour of
 * play time. init borrows the table row, decode restores a saved stock with the time it was drawn,
 * and refreshItems compares that time with the current one to decide on a new draw; encode writes
 * both back. Every time passed in has to come from the same clock, because only differences count.
 * The branch task class at the end merely holds one table row and shares no state with the rest.
 */
#include "Data/Player/AuctionHouseDataManager.h"

#include <cmath>
#include <new>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "engine/Log.h"
#include "engine/Random.h"

AuctionHouseDataManager* AuctionHouseDataManager::create(int auctionHouseId) {
    auto* p = new (std::nothrow) AuctionHouseDataManager();
    if (p && p->init(auctionHouseId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

AuctionHouseDataManager::~AuctionHouseDataManager() = default;

bool AuctionHouseDataManager::init(int auctionHouseId) {
    // Without a row nothing is drawn; the object is still kept so a save holding it survives,
    // and the gap is told.
    setAuctionHouseData(recordRowLogged<AuctionHouseData>("AuctionHouse", auctionHouseId, "AuctionHouseDataManager"));
    return true;
}

// Table rows are borrowed: the table store owns them and outlives every holder.
void AuctionHouseDataManager::setAuctionHouseData(AuctionHouseData* data) { _auctionHouseData = data; }

// Integer division drops the remainder: 12345 gives 12300 and 123456 gives 120000. 100000 itself
// takes the first branch, and 100001 to 109999 also end at 100000.
int AuctionHouseDataManager::roundPrice(int price) {
    if (price <= 100000) return price / 100 * 100;
    return price / 10000 * 10000;
}

void AuctionHouseDataManager::refreshItems(int64_t now) {
    // A stamp of 0 means no draw has been recorded, so the stock is due at once.
    bool due = _refreshTime == 0;
    if (!due) {
        // A clock behind the stamp restarts the hour, or the wait could grow far beyond it: stamp
        // 5000 with now 1000 becomes 1000, and the next draw is due at 4600.
        if (now < _refreshTime) _refreshTime = now;
        due = now - _refreshTime >= kRefreshSeconds;
    }
    // Without its row nothing could be drawn: the stock stays as it was saved.
    if (!due || !_auctionHouseData) return;

    _currentItems.clear();
    _refreshTime = now;
    std::vector<int> items = _auctionHouseData->getItems();
    std::vector<int> weights = _auctionHouseData->getProbabilitys();
    // Weights beyond the item list are cut so that a drawn index fits both lists; items without a
    // weight cannot be drawn.
    if (weights.size() > items.size()) weights.resize(items.size());
    int count = _auctionHouseData->getCount();
    auto* store = PrototypeDataManager::getInstance();
    for (int i = 0; i < count; ++i) {
        int index = getIndexWithProbabilityList(weights, "AuctionHouse");
        // No positive weight left: the stock ends with what has been drawn.
        if (index < 0 || index >= int(items.size())) break;
        int itemId = items[index];
        // Both local copies lose the same index, which keeps them parallel and stops an entry from
        // being drawn twice.
        items.erase(items.begin() + index);
        weights.erase(weights.begin() + index);
        auto* itemRow = store->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", itemId);
        if (!itemRow || itemRow->getPrice().size() < 2) {
            engine::log("AuctionHouseDataManager: \"AuctionHouseItem\" %d has no price range, left out", itemId);
            // The skipped item has still used up one of the count draws, so the stock ends up
            // smaller.
            continue;
        }
        int low = itemRow->getPrice()[0], high = itemRow->getPrice()[1];
        if (high < low) std::swap(low, high);
        _currentItems.emplace(itemId, roundPrice(engine::random(low, high)));
    }
}

int64_t AuctionHouseDataManager::getSurplusRefreshTime(int64_t now) const {
    // Drawn at 5000 and asked at 6000, 2600 seconds are left; from 8600 on the answer is 0.
    int64_t left = kRefreshSeconds - (now - _refreshTime);
    return left > 0 ? left : 0;
}

void AuctionHouseDataManager::decode(const rapidjson::Value& row) {
    _currentItems = getJsonMember_ValueMap(row, "currentItems");
    // With the stamp at 0, a row without a usable time leads to a fresh draw at the next
    // refreshItems.
    _refreshTime = 0;
    if (!row.IsObject()) return;
    auto it = row.FindMember("refreshTime");
    if (it == row.MemberEnd()) return;
    const rapidjson::Value& v = it->value;
    if (v.IsInt64()) {
        _refreshTime = v.GetInt64();
    } else if (v.IsNumber() && std::isfinite(v.GetDouble()) && std::fabs(v.GetDouble()) < 9.2e18) {
        // The range test keeps this cast inside int64_t, which ends near 9.22e18; converting a
        // larger double is undefined.
        _refreshTime = static_cast<int64_t>(v.GetDouble());  // older saves wrote a number
    } else {
        engine::log("AuctionHouseDataManager: \"refreshTime\" is no number, stock will be drawn anew");
    }
}

void AuctionHouseDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "currentItems", _currentItems, document);
    setJsonMember(row, "refreshTime", static_cast<long long>(_refreshTime), document);
}

BranchTaskDataManager* BranchTaskDataManager::create(int branchTaskId) {
    auto* p = new (std::nothrow) BranchTaskDataManager();
    if (p && p->init(branchTaskId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

BranchTaskDataManager::~BranchTaskDataManager() = default;

bool BranchTaskDataManager::init(int branchTaskId) {
    // A missing row leaves a null pointer and init still succeeds, so users of getBranchTaskData
    // have to test it.
    setBranchTaskData(PrototypeDataManager::getInstance()->getDataEntity<BranchTaskData>("BranchTask", branchTaskId));
    return true;
}

void BranchTaskDataManager::setBranchTaskData(BranchTaskData* data) { _branchTaskData = data; }
