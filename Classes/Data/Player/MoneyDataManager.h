/*
 * Declares a currency balance that is made either by create, which runs init and autoreleases it,
 * or by the bare constructor, after which decode supplies the count and init the row.
 */
#pragma once
#include "Base/Event/GameIds.h"
#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// One currency: its "Money" row and a count capped from above by the row.
class MoneyDataManager : public engine::Ref, public SaveDataTarget {
public:
    static MoneyDataManager* create(int id, int count);
    MoneyDataManager() = default;
    bool init(int id, int count);

    ~MoneyDataManager() override;
    virtual MoneyData* getMoneyData() const;
    virtual void setMoneyData(MoneyData* data);
    virtual int getCount() const;
    // Stores the count as given; addCount is where the cap applies.
    virtual void setCount(int count);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    void addCount(int n);
    bool isMoneyCountMax() const;
    int getMoneyId() const { return _moneyId; }

private:
    MoneyData* _moneyData = nullptr;
    ACInt _count = 0;
    // Not written by encode; init sets it.
    int _moneyId = 0;
};
