/*
 * Supplies what sets a monster apart from the base role: its type, its head picture and values
 * read from the record tables by type or key id. An age passed to setYear is stored and then
 * drives both the year level and the role level, so attributes must be worked out after it.
 */
#include "Data/Role/HunshouDataManager.h"

#include "Base/Util/HelperFunc.h"
#include "Data/RecordTables.h"

namespace {
const int kHighestHunshouLevel = 999;
}

bool HunshouDataManager::init() {
    setRoleType(ROLE_TYPE_HUNSHOU);
    return true;
}

HunshouDataManager::~HunshouDataManager() = default;

std::string HunshouDataManager::getHeadFileName() {
    return "h_head_" + getFileName() + "_" + getSkinName() + ".png";
}

int HunshouDataManager::getPositionPri() {
    auto* row = recordRowLogged<HunshouTypeData>("HunshouType", getHunshouType(), "HunshouDataManager");
    return row ? row->getPositionPri() : 0;
}

int HunshouDataManager::getDeadEffectType() {
    auto* row = recordRowLogged<HunshouData>("Hunshou", getKeyId(), "HunshouDataManager");
    return row ? row->getDeadEffectType() : 1;
}

void HunshouDataManager::setStar() {}
void HunshouDataManager::setStar(int star) { _star = star; }
// Every monster reports one star; the stored one is only kept.
int HunshouDataManager::getStar() const { return 1; }

int HunshouDataManager::getHunshouType() const { return _hunshouType; }
void HunshouDataManager::setHunshouType(int type) { _hunshouType = type; }
int HunshouDataManager::getYear() const { return _year; }
int HunshouDataManager::getYearLevel() const { return _yearLevel; }
void HunshouDataManager::setYearLevel(int level) { _yearLevel = level; }

// Climbs the level rows while their year is reached, so rows must run upward from 1 without gaps.
// With years 0, 100 and 300, age 150 gives level 2; an age below the first row still gives 1.
void HunshouDataManager::setYear(int year) {
    _year = year;
    setYearLevel(yearToLevel(year));
    int level = 1;
    for (int i = 1; i <= kHighestHunshouLevel; ++i) {
        auto* row = recordRow<HunshouLevelData>("HunshouLevel", i);
        if (!row || year < row->getYear()) break;
        level = i;
    }
    setLevel(level);
}
