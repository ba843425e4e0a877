#pragma once
#include <map>

#include <vector>

#include "Base/Util/AntiCheatingValue.h"
#include "Base/Util/Singleton.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFields.h"
#include "engine/Ref.h"

// The order journal, saved in the order file: paid orders that the game save
// may not hold yet, and free orders not yet settled.
//
// Every added order takes the next generation number, and the game save keeps
// the generation it was rendered at (OrderSaveMark). An order leaves the journal
// once a game save whose mark is not below its generation is on disk, and at a
// load the orders not above the game save's mark count as already saved, so a
// kill between the two files' writes neither loses nor doubles goods, whichever
// file was written first and however many saves were on their way.
class OrderDataManager : public engine::Ref, public SaveDataTarget {
public:
    // The journal the save store read from the order file, or a new one handed
    // to the store; then it drops the orders the game save already holds.
    GAME_SINGLETON_MADE(OrderDataManager, journalOfOrderFile(), (instance->init(), instance->reconcileWithGameSave()));
    // Joins the save store's factories of "Order" and of the mark.
    static void registerSaveTable();

    static constexpr int kKeyId = 10001;
    // The revive offer applies only to the battle it was bought in.
    static constexpr int kNotRedelivered = 19501;

    OrderDataManager() = default;
    ~OrderDataManager() override = default;
    bool init() { return true; }

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    void addOrder(int storeKeyId);
    void removeOrders();
    // Drops the orders a game save rendered at the generation holds; true when any went.
    bool removeOrdersSavedAt(int generation);
    void save();
    // Re-delivers the paid orders; returns how many deliveries were made.
    int giveCommodity();

    void addFreeOrder(int freeOrderId, int count);
    void removeFreeOrder(int freeOrderId);
    int getFreeOrderCount(int freeOrderId) const;
    // One free order becomes a journalled paid order of its Store row, in one write.
    void settleFreeOrder(int freeOrderId, int storeKeyId);

    std::map<int, int> getOrders() const { return plain(_orders); }
    std::map<int, int> getFreeOrders() const { return plain(_freeOrders); }
    int getGeneration() const { return _generation; }
    static const std::vector<SaveField<OrderDataManager>>& saveFields();

    // A free order's count never grows past this, whatever the rewards say.
    static constexpr int kMaxFreeOrderCount = 9999;

private:
    static OrderDataManager* journalOfOrderFile();
    static std::map<int, int> plain(const std::map<int, ACInt>& m);
    // Gives every order of a journal without its orders' generations the journal's
    // own, as it was read before they were kept: its orders go together.
    void alignOrderGenerations();
    // Drops orders the game save already holds.
    void reconcileWithGameSave();

    std::map<int, ACInt> _orders;
    // The generation of each order, in the order of _orders (by store key, a key's
    // orders oldest first).
    std::vector<ACInt> _orderGenerations;
    std::map<int, ACInt> _freeOrders;
    ACInt _generation = 0;
};

// The game save's record of the journal generation it holds ("OrderMark", 10001).
class OrderSaveMark : public engine::Ref, public SaveDataTarget {
public:
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;
    int getGeneration() const { return _generation; }
    static const std::vector<SaveField<OrderSaveMark>>& saveFields();

private:
    ACInt _generation = 0;
};
