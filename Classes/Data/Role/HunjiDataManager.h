#pragma once

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// A skill of a fighter: its "Hunji" row, its year, the soul items it came
// with, whether it is switched on, and its cool-down in battle rounds.
class HunjiDataManager : public engine::Ref, public SaveDataTarget {
public:
    static HunjiDataManager* create(int keyId);
    bool init(int keyId);

    ~HunjiDataManager() override;
    virtual HunjiData* getHunjiData() const;
    virtual void setHunjiData(HunjiData* data);
    virtual int getUId() const;
    virtual void setUId(int uid);
    virtual int getYear() const;
    virtual int getYearLevel() const;
    virtual void setYearLevel(int level);
    virtual int getWuhunUId() const;
    virtual void setWuhunUId(int uid);
    virtual int getHunlingUId() const;
    virtual void setHunlingUId(int uid);
    virtual int getHunhuanUId() const;
    virtual void setHunhuanUId(int uid);
    virtual int getOnState() const;
    virtual void setOnState(int state);
    virtual int getCoolDown() const;
    virtual void setCoolDown(int rounds);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    // The members encode writes, in its order.
    bool encodeText(SaveRowText& row) override;

    void setYear(int year);
    void reset();
    bool isCanUse() const;
    void hunjiRun();
    void coolDownUpdate();

    int getKeyId() const;
    // The row's "type": 1 active, 2 passive; 0 without a row.
    int getSkillType() const;

protected:
    HunjiDataManager() = default;

private:
    // The row's key, or without a row the key it was made or loaded with,
    // which the save keeps.
    int keyIdToSave() const;

    HunjiData* _hunjiData = nullptr;
    int _keyId = 0;
    ACInt _uId = 0;
    ACInt _year = 0;
    ACInt _yearLevel = 0;
    ACInt _wuhunUId = 0;
    ACInt _hunlingUId = 0;
    ACInt _hunhuanUId = 0;
    ACInt _onState = 0;
    int _coolDown = 0;
};
