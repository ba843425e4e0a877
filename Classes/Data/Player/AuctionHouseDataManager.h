#pragma once
#include <cstdint>
#include <map>

#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// The stock of one auction house: a few goods drawn from its row, each with a
// rolled price, drawn anew after an hour of play. Saved under "AuctionHouse"
// with the auction house's id as key id.
class AuctionHouseDataManager : public engine::Ref, public SaveDataTarget {
public:
    static constexpr int64_t kRefreshSeconds = 3600;

    static AuctionHouseDataManager* create(int auctionHouseId);
    AuctionHouseDataManager() = default;
    ~AuctionHouseDataManager() override;
    bool init(int auctionHouseId);

    virtual AuctionHouseData* getAuctionHouseData() const { return _auctionHouseData; }
    virtual void setAuctionHouseData(AuctionHouseData* data);
    virtual int64_t getRefreshTime() const { return _refreshTime; }
    virtual void setRefreshTime(int64_t seconds) { _refreshTime = seconds; }
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    // now: play time in seconds.
    void refreshItems(int64_t now);
    int64_t getSurplusRefreshTime(int64_t now) const;
    std::map<int, int> getCurrentItems() const { return _currentItems; }
    bool findItem(int itemKeyId) const { return _currentItems.count(itemKeyId) != 0; }
    void removeItem(int itemKeyId) { _currentItems.erase(itemKeyId); }

    // A rolled price lowered to the hundreds, or above 100000 to the ten-thousands.
    static int roundPrice(int price);

private:
    AuctionHouseData* _auctionHouseData = nullptr;  // borrowed from the table store
    std::map<int, int> _currentItems;
    int64_t _refreshTime = 0;
};

// Holder of one "BranchTask" row.
class BranchTaskDataManager : public engine::Ref {
public:
    static BranchTaskDataManager* create(int branchTaskId);
    ~BranchTaskDataManager() override;
    bool init(int branchTaskId);

    virtual BranchTaskData* getBranchTaskData() const { return _branchTaskData; }
    virtual void setBranchTaskData(BranchTaskData* data);

protected:
    BranchTaskDataManager() = default;

private:
    BranchTaskData* _branchTaskData = nullptr;  // borrowed from the table store
};
