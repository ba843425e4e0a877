#pragma once

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// A soul spirit fused into one martial soul of the same member. Its year level
// decides the spirit it binds and the soul rings it gives.
class HunlingDataManager : public engine::Ref, public SaveDataTarget {
public:
    static HunlingDataManager* create(int keyId);
    bool init(int keyId);

    ~HunlingDataManager() override;
    virtual HunlingData* getHunlingData() const;
    virtual void setHunlingData(HunlingData* data);
    virtual int getUId() const;
    virtual void setUId(int uid);
    virtual int getYearLevel() const;
    virtual void setYearLevel(int level);
    virtual int getYear() const;
    virtual int getWuhunUId() const;
    virtual void setWuhunUId(int uid);
    virtual int getYearLevel_backUp() const;
    virtual void setYearLevel_backUp(int level);
    virtual int getYear_backUp() const;
    virtual void setYear_backUp(int year);
    virtual int getYearMaxFlag() const;
    virtual void setYearMaxFlag(int flag);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    // The members encode writes, in its order.
    bool encodeText(SaveRowText& row) override;

    void setYear(int year);
    void addYear(int years);
    void setYear_BackUp();
    void yearMax();
    int getJingshenCostUp() const;
    int getJingshenCost() const;
    int getJingshenCost(int level) const;
    int getHunhuanCount() const;
    int getKeyId() const;
    // It names a row the tables do not hold.
    bool lacksRow() const { return !_hunlingData && _keyId != 0; }

protected:
    HunlingDataManager() = default;

private:
    // The row's key, or without a row the key it was made or loaded with,
    // which the save keeps.
    int keyIdToSave() const;

    HunlingData* _hunlingData = nullptr;
    int _keyId = 0;
    ACInt _uId = 0;
    ACInt _yearLevel = 0;
    ACInt _year = 0;
    ACInt _wuhunUId = 0;
    ACInt _yearLevel_backUp = 0;
    ACInt _year_backUp = 0;
    ACInt _yearMaxFlag = 0;
};
