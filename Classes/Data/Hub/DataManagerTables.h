#pragma once
// Checked reads of table rows shared by the hub's builders: a missing row, a
// short list or a pick that finds no index gives a log line and a skip, never
// an index out of range.
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Prototype/PrototypeDataManager.h"

class RoleDataManager;
class HunshouDataManager;

namespace hubtables {

void logMissingRow(std::string_view table, int keyId);

template <class T>
T* tableRow(std::string_view table, int keyId) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<T>(table, keyId);
    if (!row) logMissingRow(table, keyId);
    return row;
}

// Element i of a JSON array as an int; 0 when absent or no number.
int jsonAt(const rapidjson::Value& array, rapidjson::SizeType i);
// A weighted index that is valid for a list of size entries, or -1 (logged);
// the weights are the named table's.
int pickIndex(const std::vector<int>& weights, size_t size, const char* table, const char* what);
int pickIndex(const rapidjson::Value& weights, size_t size, const char* table, const char* what);

// Attribute types 1 to 6 from three parallel lists of six integers.
void setRowAttributes(RoleDataManager* r, const std::vector<int>& base, const std::vector<int>& var,
                      const std::vector<int>& up);
// Attribute types 1 to 6 rolled from weight lists and [low, high] intervals, one element per type.
void rollAttributes(RoleDataManager* r, const rapidjson::Value& baseWeights, const rapidjson::Value& baseIntervals,
                    const rapidjson::Value& varWeights, const rapidjson::Value& varIntervals,
                    const rapidjson::Value& upWeights, const rapidjson::Value& upIntervals, const char* table);
void rollHunshiTypeAttributes(RoleDataManager* r, HunshiTypeData* type, bool rare);
void rollHunshouAttributes(RoleDataManager* r, HunshouData* row);
// A beast of a "Hunshou" row: role type, key id, year, look, star, type, the basic
// skill and (with roll) rolled attributes; the caller adds the rest and finishes it.
HunshouDataManager* newHunshouFromRow(HunshouData* row, int keyId, int year, bool roll = true);

}  // namespace hubtables
