#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/AntiCheatingValue.h"
#include "engine/Geometry.h"

// Lists from separated text. Pieces convert as atoi does; results are appended.
void getIntListSeparateFromString(std::vector<int>& out, const std::string& text);
void getIntListSeparateFromString(std::vector<ACInt>& out, const std::string& text);
void getIntListSeparateFromString(std::vector<int>& out, const std::string& text, char separator);
void getIntListSeparateFromString(std::vector<ACInt>& out, const std::string& text, char separator);
void splitStringToIntList(std::vector<int>& out, const std::string& text, char separator);
void getStringListSeparateFromString(std::vector<std::string>& out, const std::string& text, char separator);
void getIntMapSeparateFromString(std::map<int, int>& out, const std::string& text);
int splitString(const std::string& text, const std::string& separators, std::vector<std::string>& out);
void toLowerCase(std::string& text);
int utf8_to_charset(const std::string& text, std::vector<std::string>& out);
bool isIntString(const std::string& text);
bool isEmptyList(const std::vector<int>& list);
bool isEmptyList(const std::vector<ACInt>& list);

// Random draws from the shared generator. An index by the weights, -1 when
// none is positive; a weight below 0 counts as 0, logged once for the table's
// name and the entry, however often it is drawn.
int getIndexWithProbabilityList(const std::vector<int>& weights, std::string_view table);
int getIndexWithProbabilityList(const std::vector<ACInt>& weights, std::string_view table);
int getIndexWithProbabilityList(const rapidjson::Value& weights, std::string_view table);
// That line, for a draw that sets such a weight to 0 itself.
void tellWeightBelowZero(std::string_view table, size_t entry, long long weight);
// New tables start with no weight told.
void forgetToldWeights();
int getIntValueWithIntervalList(const std::vector<int>& interval);
int getIntValueWithIntervalList(const std::vector<ACInt>& interval);
int getIntValueWithIntervalList(const rapidjson::Value& interval);
float getFloatValueWithIntervalList(const rapidjson::Value& interval);
std::vector<int> probabilityListTalentAddition(const rapidjson::Value& weights, int bonus);

// Times and numbers. Seconds are 64-bit throughout.
int64_t getCurrentSystemTime();
int64_t getCurrentSystemTime_sec();
int getDayDifference(int64_t earlierSeconds, int64_t laterSeconds);
float getPercent(float part, float whole);
float correctionSpeed(float a, float b);
std::string formatFloat(float value, const char* format);
std::string timeFormat(int64_t seconds);
std::string timeFormatNoHour(int64_t seconds);
std::string formatPrice_RMB(int hundredths);
std::string formatMoney(int64_t amount);
std::string formatYear(int64_t year);
int yearToLevel(int64_t year);
int levelToYearMax(int level);

// Platform and display.
std::string getVersion();
engine::Size getDrawSizeByDesignSize(const engine::Size& designSize, const engine::Size& frameSize);

namespace engine {
class Node;
}
// Kind 1: an endless bob, up by distance in 0.2 s and back, under the tag.
void runAction(engine::Node* node, int kind, float distance, int tag);
void stopAction(engine::Node* node, int tag);
