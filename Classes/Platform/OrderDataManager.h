#pragma once
#include <map>
#include <string>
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
// once both the game save and the copy before it (the older of the last two
// written marks) hold it, and at a load the orders not above the continued save's
// mark count as already saved, so a kill between the two files' writes, a failed
// save, several saves on their way, or a save lost and its copy continued neither
// loses nor doubles goods.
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
    // A game save rendered at the generation is on disk: the orders both it and the
    // copy before it hold leave; true when any went.
    bool noteGameSaveWritten(int generation);
    void save();
    // Re-delivers the paid orders the continued save lacks, once; returns how many arrived.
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
    // Nor do the paid orders: a journal holding more is no journal the game wrote.
    static constexpr int kMaxOrderCount = 9999;
    // Nor does a generation, one a paid order: a larger one is damage.
    static constexpr int kMaxGeneration = 1000000000;
    // Why an "Order" row is none the game writes, "" when it is one.
    static std::string judgeRow(const rapidjson::Value& row, bool sealed);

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
    // Not saved: the orders up to this generation are in the game (at the load, the
    // continued save's mark), and the marks of the two newest game saves on disk
    // (the file and the copy before it); -1 where none is known (a new game, a save
    // from before the marks).
    int _inGameUpTo = -1;
    int _newestWritten = -1;
    int _previousWritten = -1;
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
