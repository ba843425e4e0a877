#include "Platform/PaymentManager.h"

#include "engine/Log.h"

PaymentManager* PaymentManager::instance = nullptr;

PaymentManager* PaymentManager::getInstance() {
    if (!instance) instance = new PaymentManager();
    return instance;
}

bool PaymentManager::isInstance() { return instance != nullptr; }

void PaymentManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void PaymentManager::initCommodity(PaymentDataSource* source) {
    _commodities.clear();
    if (!source) return;
    for (int key : source->getPaymentCommodityAllKeys()) {
        PaymentCommodity* c = source->getPaymentCommodity(key);
        if (c) _commodities[key] = c;
    }
    engine::log("PaymentManager: %d commodities", int(_commodities.size()));
}

std::vector<int> PaymentManager::getCommodityKeys() const {
    std::vector<int> keys;
    for (const auto& kv : _commodities) keys.push_back(kv.first);
    return keys;
}

PaymentCommodity* PaymentManager::getCommodity(int keyId) const {
    auto it = _commodities.find(keyId);
    return it == _commodities.end() ? nullptr : it->second;
}

void setUserId(const std::string& userId) { PaymentManager::getInstance()->getPlatform()->setUserId(userId); }
