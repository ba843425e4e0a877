/*
 * Turns a key id and a count into a typed reward or cost entry and words it for display. create
 * derives the kind from the id, and that kind then selects the table in which getName and
 * getDescription look up the row. The sign of the count picks between the gain and the loss text.
 * Names are looked up anew on each call; only the hunshi name is stored, and it has to be set
 * before a hunji description is asked for.
 */
#include "Data/Player/DropItemDataManager.h"

#include <cstdio>
#include <new>

#include "Base/Util/TextUtil.h"
#include "Data/RecordTables.h"

namespace {

std::string tip(int k) { return TextUtil::getInstance()->getText("dropitemTips" + std::to_string(k)); }

// A missing row gives an empty name, so the texts below are still built, just without it.
template <class T>
std::string rowName(const char* table, int id) {
    auto* row = recordRowLogged<T>(table, id, "DropItemDataManager");
    return row ? row->getName() : std::string();
}

std::string withName(const std::string& lead, const std::string& name) { return lead + "#1" + name; }

// The plus sign is fixed: lead "L", name "N" and count 300 give "L#1N+300", for a cost as well.
std::string withCount(const std::string& lead, const std::string& name, long long count) {
    return lead + "#1" + name + "+" + std::to_string(count);
}

}  // namespace

DropItemDataManager* DropItemDataManager::create(int id, int count) {
    auto* p = new (std::nothrow) DropItemDataManager();
    if (!p) return nullptr;
    p->_itemId = id;
    p->_itemCount = count;
    // Integer division leaves the leading part of the id: 900001 gives 9, DROP_MONEY, and 100000
    // to 199999 give 1, DROP_ITEM.
    p->_itemType = id / 100000;
    p->autorelease();
    return p;
}

DropItemDataManager::~DropItemDataManager() = default;

int DropItemDataManager::getItemId() const { return _itemId; }
// The kind is not derived again, so an id of another kind also needs setItemType; otherwise the
// old table is searched.
void DropItemDataManager::setItemId(int id) { _itemId = id; }
int DropItemDataManager::getItemCount() const { return _itemCount; }
void DropItemDataManager::setItemCount(int count) { _itemCount = count; }
int DropItemDataManager::getItemType() const { return _itemType; }
void DropItemDataManager::setItemType(int type) { _itemType = type; }
const std::vector<int>& DropItemDataManager::getHunshiUIdList() const { return _hunshiUIdList; }
void DropItemDataManager::setHunshiUIdList(const std::vector<int>& list) { _hunshiUIdList = list; }
const std::string& DropItemDataManager::getHunshiName() const { return _hunshiName; }
void DropItemDataManager::setHunshiName(const std::string& name) { _hunshiName = name; }

std::string DropItemDataManager::getName() const {
    switch (_itemType) {
        case DROP_ITEM: return rowName<ItemData>("Item", _itemId);
        case DROP_WUHUN: return rowName<WuhunData>("Wuhun", _itemId);
        case DROP_HUNSHI: return rowName<HunshiData>("Hunshi", _itemId);
        case DROP_MONEY: return rowName<MoneyData>("Money", _itemId);
        // Kinds without a case here, such as DROP_HUNJI, have an empty name even though
        // getDescription can word them.
        default: return "";
    }
}

std::string DropItemDataManager::getDescription() const {
    // A count of -300 takes the loss text and shows 300. Widening before the negation matters for
    // INT_MIN, whose positive value does not fit an int.
    bool gain = _itemCount >= 1;
    // A cost shows its amount without the sign; 0 reads like a cost.
    long long shown = gain ? (long long)_itemCount : -(long long)_itemCount;
    switch (_itemType) {
        case DROP_ITEM: return withCount(tip(gain ? 3 : 4), rowName<ItemData>("Item", _itemId), shown);
        case DROP_WUHUN: return withName(tip(gain ? 7 : 8), rowName<WuhunData>("Wuhun", _itemId));
        // The only text that opens with the stored hunshi name; the count plays no part in it.
        case DROP_HUNJI: return _hunshiName + withName(tip(5), rowName<HunjiData>("Hunji", _itemId));
        case DROP_HUNSHI: return withName(tip(gain ? 1 : 2), rowName<HunshiData>("Hunshi", _itemId));
        case DROP_MONEY: return withCount(tip(gain ? 9 : 10), rowName<MoneyData>("Money", _itemId), shown);
        default: return "";
    }
}
