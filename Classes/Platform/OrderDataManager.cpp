#include "Platform/OrderDataManager.h"

#include "Data/Manager/Save/SaveManager.h"
#include "Data/Manager/Save/SaveTargetRegistry.h"
#include "engine/Log.h"

OrderDataManager* OrderDataManager::instance = nullptr;

namespace {
const int kOrderKeyId = 10001;
// The monthly card is handed out by its own screen, never by the journal.
const int kNotDeliveredHere = 19501;
}  // namespace

OrderDataManager* OrderDataManager::getInstance() {
    if (!instance) {
        auto* store = SaveManager::getInstance();
        auto* loaded = dynamic_cast<OrderDataManager*>(store->getOrderSaveDataTarget("Order", kOrderKeyId));
        if (loaded) {
            loaded->retain();
            instance = loaded;
        } else {
            instance = new OrderDataManager();
            store->addOrderTarget("Order", kOrderKeyId, instance);
        }
        instance->init();
    }
    return instance;
}

bool OrderDataManager::isInstance() { return instance != nullptr; }

void OrderDataManager::destroyInstance() {
    if (!instance) return;
    auto* p = instance;
    instance = nullptr;
    p->release();
}

void OrderDataManager::decode(const rapidjson::Value& row) {
    _orders = getJsonMember_ValueMap(row, "orders");
    _freeOrders = getJsonMember_ValueMap(row, "freeOrders");
}

void OrderDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "orders", _orders, document);
    setJsonMember(row, "freeOrders", _freeOrders, document);
}

int OrderDataManager::giveCommodity() {
    int delivered = 0;
    for (const auto& kv : _orders) {
        if (kv.first == kNotDeliveredHere) continue;
        for (int i = 0; i < kv.second; ++i) {
            engine::log("OrderDataManager: deliver commodity %d", kv.first);
            ++delivered;
        }
    }
    if (delivered > 0) engine::log("OrderDataManager: orderTip1");
    return delivered;
}

void OrderDataManager::save() { SaveManager::getInstance()->saveOrderAllTargetsInBackground(); }

void OrderDataManager::registerSaveTable() { SaveTargetRegistry::registerClass<OrderDataManager>("Order"); }
