#pragma once
#include <map>

#include "Data/Manager/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// The journal of paid goods not yet handed out, saved in the order file.
class OrderDataManager : public engine::Ref, public SaveDataTarget {
public:
    static OrderDataManager* getInstance();
    static bool isInstance();
    static void destroyInstance();
    // Joins the save store's factory of "Order".
    static void registerSaveTable();

    OrderDataManager() = default;
    ~OrderDataManager() override = default;
    bool init() { return true; }

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    // Delivers every journalled commodity; returns how many deliveries were made.
    int giveCommodity();
    void save();

    void addOrder(int storeKeyId, int count = 1) { _orders[storeKeyId] += count; }
    const std::map<int, int>& getOrders() const { return _orders; }
    const std::map<int, int>& getFreeOrders() const { return _freeOrders; }

private:
    static OrderDataManager* instance;
    std::map<int, int> _orders;
    std::map<int, int> _freeOrders;
};
