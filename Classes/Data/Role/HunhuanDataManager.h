#pragma once

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// A soul ring at a position on one martial soul, given by one soul spirit. Its
// year decides its level, and the level alone its "Hunhuan" row.
class HunhuanDataManager : public engine::Ref, public SaveDataTarget {
public:
    static HunhuanDataManager* create(int keyId);
    bool init(int keyId);

    ~HunhuanDataManager() override;
    virtual HunhuanData* getHunhuanData() const;
    virtual void setHunhuanData(HunhuanData* data);
    virtual int getUId() const;
    virtual void setUId(int uid);
    virtual int getPositionId() const;
    virtual void setPositionId(int position);
    virtual int getLevel() const;
    virtual void setLevel(int level);
    virtual int getYear() const;
    virtual int getWuhunUId() const;
    virtual void setWuhunUId(int uid);
    virtual int getHunlingUId() const;
    virtual void setHunlingUId(int uid);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    // The members encode writes, in its order.
    bool encodeText(SaveRowText& row) override;

    void setYear(int year);
    int getKeyId() const;

protected:
    HunhuanDataManager() = default;

private:
    // The row's key, or without a row the key it was made or loaded with,
    // which the save keeps.
    int keyIdToSave() const;

    HunhuanData* _hunhuanData = nullptr;
    int _keyId = 0;
    ACInt _uId = 0;
    ACInt _positionId = 0;
    ACInt _level = 0;
    ACInt _year = 0;
    ACInt _wuhunUId = 0;
    ACInt _hunlingUId = 0;
};
