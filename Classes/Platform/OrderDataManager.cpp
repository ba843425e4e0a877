#include "Platform/OrderDataManager.h"

#include <algorithm>

#include "Base/Event/StoreEvents.h"
#include "Data/Save/SaveManager.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "Platform/PlatformHooks.h"
#include "engine/Log.h"

namespace {
const char* const kOrderTable = "Order";
const char* const kMarkTable = "OrderMark";
const char* const kRedeliveredTip = "orderTip1";
}  // namespace

OrderDataManager* OrderDataManager::journalOfOrderFile() {
    auto* store = SaveManager::getInstance();
    if (auto* loaded = dynamic_cast<OrderDataManager*>(store->getOrderSaveDataTarget(kOrderTable, kKeyId))) {
        loaded->retain();
        return loaded;
    }
    auto* made = new OrderDataManager();
    store->addOrderTarget(kOrderTable, kKeyId, made);
    return made;
}

void OrderDataManager::registerSaveTable() {
    if (!SaveTargetRegistry::hasFactory(kOrderTable)) SaveTargetRegistry::registerClass<OrderDataManager>(kOrderTable);
    if (!SaveTargetRegistry::hasFactory(kMarkTable)) SaveTargetRegistry::registerClass<OrderSaveMark>(kMarkTable);
    SaveManager::setRowCheck(kOrderTable, judgeRow);
}

std::string OrderDataManager::judgeRow(const rapidjson::Value& row, bool sealed) {
    auto generations = row.FindMember("orderGenerations");
    // Journals began to keep them after the check value: one without it is no journal of ours.
    if (!sealed && generations != row.MemberEnd())
        return "it holds orderGenerations without the check value every journal holding them carries";
    // Counted before anything is made per order.
    auto orders = row.FindMember("orders");
    if (orders != row.MemberEnd() && orders->value.IsObject()) {
        double total = 0;
        for (auto it = orders->value.MemberBegin(); it != orders->value.MemberEnd(); ++it)
            if (it->value.IsNumber() && it->value.GetDouble() > 0) total += it->value.GetDouble();
        if (total > kMaxOrderCount) return "it holds more than " + std::to_string(kMaxOrderCount) + " paid orders";
    }
    auto tooLarge = [](const rapidjson::Value& v) { return v.IsNumber() && v.GetDouble() > kMaxGeneration; };
    auto generation = row.FindMember("generation");
    bool large = generation != row.MemberEnd() && tooLarge(generation->value);
    if (generations != row.MemberEnd() && generations->value.IsArray())
        for (const auto& g : generations->value.GetArray()) large = large || tooLarge(g);
    if (large) return "it holds a generation above " + std::to_string(kMaxGeneration);
    return "";
}

void OrderDataManager::reconcileWithGameSave() {
    auto* store = SaveManager::getInstance();
    auto* mark = dynamic_cast<OrderSaveMark*>(store->getSaveDataTarget(kMarkTable, kKeyId));
    if (mark) {
        // Its orders are not delivered again, but stay until the copy before it holds them
        // too: the next start may continue that one.
        _inGameUpTo = mark->getGeneration();
        _newestWritten = _inGameUpTo;
        // A lost order file starts again above the mark, so its orders are not taken as saved.
        if (int(_generation) < mark->getGeneration()) _generation = mark->getGeneration();
        return;
    }
    auto* fresh = new OrderSaveMark();
    store->addSaveDataTarget(kMarkTable, kKeyId, fresh);
    fresh->release();
}

const std::vector<SaveField<OrderDataManager>>& OrderDataManager::saveFields() {
    static const std::vector<SaveField<OrderDataManager>> fields = {
        saveField("orders", &OrderDataManager::_orders),
        saveField("freeOrders", &OrderDataManager::_freeOrders),
        // Absent from journals written before the game save kept its mark.
        saveField("generation", &OrderDataManager::_generation, SaveNeed::Optional),
        // Absent from journals written before an order left it only with a save holding it.
        saveField("orderGenerations", &OrderDataManager::_orderGenerations, SaveNeed::Optional),
    };
    return fields;
}

void OrderDataManager::decode(const rapidjson::Value& row) {
    readSaveFields(*this, saveFields(), row, "Order");
    alignOrderGenerations();
}

void OrderDataManager::alignOrderGenerations() {
    size_t orders = 0;
    for (const auto& kv : _orders) orders += std::max(0, int(kv.second));
    if (_orderGenerations.size() == orders) {
        int newest = _generation;
        for (const auto& g : _orderGenerations) newest = std::max(newest, int(g));
        if (newest == int(_generation)) return;
        // The game never journals an order above its generation; left so, every later save
        // would be marked below the order and it would come at every start.
        engine::log("OrderDataManager: the journal at generation %d holds an order at generation %d; its generation "
                    "is raised to it",
                    int(_generation), newest);
        _generation = newest;
        return;
    }
    if (!_orderGenerations.empty())
        engine::log("OrderDataManager: the journal holds %zu order generations for %zu orders; its orders count as "
                    "journalled at its generation %d",
                    _orderGenerations.size(), orders, int(_generation));
    _orderGenerations.assign(orders, _generation);
}

void OrderDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    writeSaveFields(*this, saveFields(), row, document);
}

bool OrderDataManager::encodeText(SaveRowText& row) {
    return writeSaveFieldsText(*this, saveFields(), row);
}

std::map<int, int> OrderDataManager::plain(const std::map<int, ACInt>& m) {
    std::map<int, int> out;
    for (const auto& kv : m) out[kv.first] = kv.second;
    return out;
}

void OrderDataManager::addOrder(int storeKeyId) {
    ++_generation;
    // The newest order of its key: after every order of this key and the keys below it.
    size_t at = 0;
    for (auto it = _orders.begin(); it != _orders.end() && it->first <= storeKeyId; ++it) at += int(it->second);
    _orderGenerations.insert(_orderGenerations.begin() + std::min(at, _orderGenerations.size()), _generation);
    _orders[storeKeyId] += 1;
}

void OrderDataManager::removeOrders() {
    _orders.clear();
    _orderGenerations.clear();
}

bool OrderDataManager::removeOrdersSavedAt(int generation) {
    std::map<int, ACInt> orders;
    std::vector<ACInt> generations;
    size_t at = 0;
    for (const auto& kv : _orders) {
        for (int i = 0; i < int(kv.second) && at < _orderGenerations.size(); ++i, ++at) {
            if (int(_orderGenerations[at]) <= generation) continue;
            orders[kv.first] += 1;
            generations.push_back(_orderGenerations[at]);
        }
    }
    const bool removed = generations.size() != _orderGenerations.size();
    _orders = std::move(orders);
    _orderGenerations = std::move(generations);
    return removed;
}

bool OrderDataManager::noteGameSaveWritten(int generation) {
    // The newest two marks written: the file now holds the newer, the copy before it the older.
    if (generation >= _newestWritten) {
        _previousWritten = _newestWritten;
        _newestWritten = generation;
    } else if (generation > _previousWritten) {
        _previousWritten = generation;
    }
    return removeOrdersSavedAt(_previousWritten);
}

void OrderDataManager::save() { SaveManager::getInstance()->saveOrderAllTargetsInBackground(); }

int OrderDataManager::giveCommodity() {
    if (_orders.empty()) return 0;
    // A delivery's listeners may change the journal; the copy keeps the walk stable.
    std::vector<int> owed;
    size_t at = 0;
    for (const auto& kv : _orders)
        for (int i = 0; i < int(kv.second) && at < _orderGenerations.size(); ++i, ++at)
            if (kv.first != kNotRedelivered && int(_orderGenerations[at]) > _inGameUpTo) owed.push_back(kv.first);
    // Every order the journal holds is in the game from now on, delivered or not.
    _inGameUpTo = std::max(_inGameUpTo, int(_generation));
    int delivered = 0;
    for (int kid : owed)
        if (postBuyStoreGoods(kid, BuyStoreGoodsEvent::Type_Redelivery, false)) ++delivered;
    if (delivered > 0) platformhooks::tipsByKey(kRedeliveredTip);
    return delivered;
}

void OrderDataManager::addFreeOrder(int freeOrderId, int count) {
    if (count <= 0) {
        engine::log("OrderDataManager: free order %d with count %d ignored", freeOrderId, count);
        return;
    }
    int now = getFreeOrderCount(freeOrderId);
    _freeOrders[freeOrderId] = count > kMaxFreeOrderCount - now ? kMaxFreeOrderCount : now + count;
}

void OrderDataManager::removeFreeOrder(int freeOrderId) {
    auto it = _freeOrders.find(freeOrderId);
    if (it == _freeOrders.end()) return;
    if (int(it->second) <= 1) _freeOrders.erase(it);
    else it->second -= 1;
}

int OrderDataManager::getFreeOrderCount(int freeOrderId) const {
    auto it = _freeOrders.find(freeOrderId);
    return it == _freeOrders.end() ? 0 : int(it->second);
}

void OrderDataManager::settleFreeOrder(int freeOrderId, int storeKeyId) {
    removeFreeOrder(freeOrderId);
    addOrder(storeKeyId);
    save();
}

const std::vector<SaveField<OrderSaveMark>>& OrderSaveMark::saveFields() {
    static const std::vector<SaveField<OrderSaveMark>> fields = {saveField("generation", &OrderSaveMark::_generation)};
    return fields;
}

void OrderSaveMark::decode(const rapidjson::Value& row) { readSaveFields(*this, saveFields(), row, "OrderMark"); }

void OrderSaveMark::encode(rapidjson::Value& row, rapidjson::Document& document) {
    // The game save is encoded on the main thread, where the journal changes.
    if (OrderDataManager::isInstance()) _generation = OrderDataManager::getInstance()->getGeneration();
    writeSaveFields(*this, saveFields(), row, document);
}

bool OrderSaveMark::encodeText(SaveRowText& row) {
    if (OrderDataManager::isInstance()) _generation = OrderDataManager::getInstance()->getGeneration();
    return writeSaveFieldsText(*this, saveFields(), row);
}
