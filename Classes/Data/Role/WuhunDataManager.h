#pragma once
#include <string>

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// A martial soul owned by a party member: its "Wuhun" row and its uid within
// the member. Everything else about it is read from the row.
class WuhunDataManager : public engine::Ref, public SaveDataTarget {
public:
    static WuhunDataManager* create(int keyId);
    bool init(int keyId);

    ~WuhunDataManager() override;
    virtual WuhunData* getWuhunData() const;
    virtual void setWuhunData(WuhunData* data);
    virtual int getUId() const;
    virtual void setUId(int uid);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    // The members encode writes, in its order.
    bool encodeText(SaveRowText& row) override;

    std::string getFullSkinName() const;
    // Key id of the held row, 0 without one.
    int getKeyId() const;
    // It names a row the tables do not hold.
    bool lacksRow() const { return !_wuhunData && _keyId != 0; }

protected:
    WuhunDataManager() = default;

private:
    // The row's key, or without a row the key it was made or loaded with,
    // which the save keeps.
    int keyIdToSave() const;

    WuhunData* _wuhunData = nullptr;
    int _keyId = 0;
    ACInt _uId = 0;
};
