/*
 * Turns raw table cells into values the fighter builders can use without checking them again.
 * Weighted draws go through one range check that turns a bad index into -1 and a log line, and
 * short or malformed lists yield 0. On top of these reads sit the attribute setters, fixed or
 * rolled, and the common start of a beast. That start calls back into DataManager for the basic
 * skill, so the singleton must be available when a beast is built.
 */
#include "Data/Hub/DataManagerTables.h"

#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"

namespace hubtables {

// A string_view need not end in a null character, so its length is passed along with the pointer.
void logMissingRow(std::string_view table, int keyId) {
    engine::log("DataManager: table \"%.*s\" has no row %d", int(table.size()), table.data(), keyId);
}

int jsonAt(const rapidjson::Value& array, rapidjson::SizeType i) {
    if (!array.IsArray() || i >= array.Size()) return 0;
    const auto& v = array[i];
    if (v.IsInt()) return v.GetInt();
    // Reached by numbers that are not stored as an int, such as 3.0 or values beyond the int
    // range.
    if (v.IsNumber()) return engine::narrowToInt(v.GetDouble(), "DataManager: table number");
    return 0;
}

namespace {
// Shared end of both pickIndex overloads and of rollOne. The negative test comes first, because a
// negative index cast to size_t would turn into a huge number.
int checked(int index, size_t size, const char* what) {
    if (index < 0 || size_t(index) >= size) {
        engine::log("DataManager: no %s could be drawn", what);
        return -1;
    }
    return index;
}

// Rolls one value in two steps: the weights of type i select an interval, and the value is then
// taken from that interval. With weights [70, 30] over [[10, 20], [20, 30]], index 1 leads to a
// value from 20 to 30. A missing list or a failed draw gives 0.
float rollOne(const rapidjson::Value& weights, const rapidjson::Value& intervals, rapidjson::SizeType i,
              const char* table) {
    if (!weights.IsArray() || !intervals.IsArray() || i >= weights.Size() || i >= intervals.Size()) return 0.f;
    const auto& list = intervals[i];
    int k = checked(getIndexWithProbabilityList(weights[i], table), list.IsArray() ? list.Size() : 0,
                    "attribute interval");
    return k < 0 ? 0.f : getFloatValueWithIntervalList(list[rapidjson::SizeType(k)]);
}

int at(const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : 0; }
}  // namespace

int pickIndex(const std::vector<int>& weights, size_t size, const char* table, const char* what) {
    return checked(getIndexWithProbabilityList(weights, table), size, what);
}

int pickIndex(const rapidjson::Value& weights, size_t size, const char* table, const char* what) {
    return checked(getIndexWithProbabilityList(weights, table), size, what);
}

void setRowAttributes(RoleDataManager* r, const std::vector<int>& base, const std::vector<int>& var,
                      const std::vector<int>& up) {
    // Attribute codes start at 1 and the lists at 0, so code 1 reads element 0 and code 6 element
    // 5. A list shorter than six leaves 0 for the codes it does not reach.
    for (int code = 1; code <= 6; ++code)
        r->setAttribute(code, float(at(base, code - 1)), float(at(var, code - 1)), float(at(up, code - 1)));
}

void rollAttributes(RoleDataManager* r, const rapidjson::Value& baseWeights, const rapidjson::Value& baseIntervals,
                    const rapidjson::Value& varWeights, const rapidjson::Value& varIntervals,
                    const rapidjson::Value& upWeights, const rapidjson::Value& upIntervals, const char* table) {
    // Each type rolls its base, var and up values independently, so a gap in one table column
    // zeroes that part and leaves the other two alone.
    for (int code = 1; code <= 6; ++code) {
        auto i = rapidjson::SizeType(code - 1);
        float base = rollOne(baseWeights, baseIntervals, i, table);
        float var = rollOne(varWeights, varIntervals, i, table);
        float up = rollOne(upWeights, upIntervals, i, table);
        r->setAttribute(code, base, var, up);
    }
}

// Both branches differ in the set of columns they read. Either way the table name passed on is
// used for log lines.
void rollHunshiTypeAttributes(RoleDataManager* r, HunshiTypeData* t, bool rare) {
    if (rare) {
        rollAttributes(r, t->getRareAttBaseIntPro(), t->getRareAttBaseInterval(), t->getRareAttVarIntPro(),
                       t->getRareAttVarInterval(), t->getRareAttUpVarIntPro(), t->getRareAttUpVarInterval(),
                       "HunshiType");
    } else {
        rollAttributes(r, t->getAttBaseIntPro(), t->getAttBaseInterval(), t->getAttVarIntPro(), t->getAttVarInterval(),
                       t->getAttUpVarIntPro(), t->getAttUpVarInterval(), "HunshiType");
    }
}

void rollHunshouAttributes(RoleDataManager* r, HunshouData* row) {
    rollAttributes(r, row->getAttBaseIntPro(), row->getAttBaseInterval(), row->getAttVarIntPro(),
                   row->getAttVarInterval(), row->getAttUpVarIntPro(), row->getAttUpVarInterval(), "Hunshou");
}

// The caller gets a beast that is not finished: the row's skill groups, and finishRole after them,
// are still to come. Null is returned when create() fails.
HunshouDataManager* newHunshouFromRow(HunshouData* row, int keyId, int year, bool roll) {
    HunshouDataManager* b = HunshouDataManager::create();
    if (!b) return nullptr;
    b->setRoleType(ROLE_TYPE_HUNSHOU);
    b->setKeyId(keyId);
    b->setYear(year);
    b->setStar(row->getStar());
    b->setHunshouType(row->getHunshouType());
    b->setName(row->getName());
    b->setFileName(row->getFileName());
    b->setSkinName(row->getSkinName());
    if (HunjiDataManager* basic = DataManager::getInstance()->createHunji(DataManager::kBasicHunjiId, 10))
        b->addHunji(basic, 0, 0, 0);
    // With roll off the attributes are left for the caller, as createNpcRole does when its own row
    // supplies them.
    if (roll) rollHunshouAttributes(b, row);
    return b;
}

}  // namespace hubtables
