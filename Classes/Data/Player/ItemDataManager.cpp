/*
 * Keeps how many of one item are held, next to its borrowed table row. Only the count goes through
 * decode and encode; the id and the row come from init.
 */
#include "Data/Player/ItemDataManager.h"

#include <climits>

#include "Data/RecordTables.h"

ItemDataManager* ItemDataManager::create(int id, int count) {
    auto* p = new (std::nothrow) ItemDataManager();
    if (p && p->init(id, count)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ItemDataManager::init(int id, int count) {
    _itemId = id;
    setItemData(recordRowLogged<ItemData>("Item", id, "ItemDataManager"));
    setCount(count);
    return true;
}

ItemDataManager::~ItemDataManager() = default;

ItemData* ItemDataManager::getItemData() const { return _itemData; }
void ItemDataManager::setItemData(ItemData* data) { _itemData = data; }
int ItemDataManager::getCount() const { return _count; }
void ItemDataManager::setCount(int count) { _count = count; }

void ItemDataManager::addCount(int n) {
    // The sum is taken in long long because int overflow is undefined: 2147483000 plus 1000 stops
    // at INT_MAX, 2147483647. A negative n takes away, and the result may fall below zero.
    long long sum = (long long)getCount() + n;
    setCount(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum)));
}

void ItemDataManager::decode(const rapidjson::Value& row) {
    // HasMember requires the row to be a JSON object. A missing count is logged and becomes 0,
    // replacing any earlier count.
    if (!row.HasMember("count")) engine::log("Item save row: member \"count\" is missing, 0 kept");
    setCount(getJsonMember_Int(row, "count", 0));
}

void ItemDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "count", getCount(), document);
}
