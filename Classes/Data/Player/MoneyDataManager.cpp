/*
 * Keeps the balance of one currency. init ties it to its "Money" row, and addCount changes it
 * under that row's cap. encode and decode carry the count alone, so the id has to be given again
 * through init after a load. Until init has found a row, addCount applies no row cap and
 * isMoneyCountMax answers false.
 */
#include "Data/Player/MoneyDataManager.h"

#include <climits>

#include "Data/RecordTables.h"

MoneyDataManager* MoneyDataManager::create(int id, int count) {
    auto* p = new (std::nothrow) MoneyDataManager();
    if (p && p->init(id, count)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool MoneyDataManager::init(int id, int count) {
    _moneyId = id;
    setMoneyData(recordRowLogged<MoneyData>("Money", id, "MoneyDataManager"));
    setCount(count);
    return true;
}

MoneyDataManager::~MoneyDataManager() = default;

MoneyData* MoneyDataManager::getMoneyData() const { return _moneyData; }
void MoneyDataManager::setMoneyData(MoneyData* data) { _moneyData = data; }
int MoneyDataManager::getCount() const { return _count; }
void MoneyDataManager::setCount(int count) { _count = count; }

void MoneyDataManager::addCount(int n) {
    // Summed in 64 bits because int could overflow: 2000000000 held plus 1000000000 gives
    // 3000000000, which is then cut to the row's cap or, without a row, to INT_MAX.
    long long sum = (long long)getCount() + n;
    // Without a row there is no cap to apply.
    if (_moneyData && sum > _moneyData->getMaxCount()) sum = _moneyData->getMaxCount();
    setCount(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum)));
}

bool MoneyDataManager::isMoneyCountMax() const { return _moneyData && getCount() >= _moneyData->getMaxCount(); }

void MoneyDataManager::decode(const rapidjson::Value& row) {
    if (!row.HasMember("count")) engine::log("Money save row: member \"count\" is missing, 0 kept");
    setCount(getJsonMember_Int(row, "count", 0));
}

void MoneyDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "count", getCount(), document);
}
