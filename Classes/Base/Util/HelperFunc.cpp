/*
 * Collects free helpers for table data, random draws, time and text. Table text is split into
 * lists by the separator functions, and those lists or their JSON counterparts feed the weighted
 * and interval draws, which share one template each so that int, ACInt and JSON sources follow the
 * same rules. Odd weights are reported through a mutex-guarded set that holds what was already
 * told. The rest are independent conversions for dates, prices, years, the app version and the
 * drawing size.
 */
#include "Base/Util/HelperFunc.h"

#include "Base/Util/JavaClasses.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/Clock.h"
#include "engine/DocumentNumber.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Appends to the list without clearing it. Empty pieces count too: "1,,2" yields three entries,
// and an empty text still yields one.
template <class Container>
void appendIntPieces(Container& out, const std::string& text, char separator) {
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out.push_back(engine::textToInt(piece.c_str(), "table list"));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// True for a list holding a single 0. A list with no entries at all is not the marker, and neither
// is one with two zeros.
template <class Container>
bool emptyMarker(const Container& list) {
    return list.size() == 1 && int(list[0]) == 0;
}

// Each table's odd weight is told once, by the table, the entry and the value, however often the
// table is drawn: a draw runs at every encounter, and a line each time would bury the rest of the log.
std::mutex toldWeightsMutex;
// The value is part of the key, so an entry whose weight changes to another odd value is told
// again.
std::set<std::tuple<std::string, size_t, double>> toldWeights;

// Insertion and check are one step under the lock, so two threads cannot both be first for the
// same weight.
bool firstWordOnWeight(std::string_view table, size_t entry, double weight) {
    std::lock_guard<std::mutex> lock(toldWeightsMutex);
    return toldWeights.emplace(std::string(table), entry, weight).second;
}

// A weight below 0 counts as 0: summed as it stands it would take the share
// of the entries after it. Each weight is read once.
template <class Getter>
int weightedPick(size_t n, Getter weightAt, std::string_view table) {
    // Summed in 64 bits, because several large int weights together can pass the int range.
    long long sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const long long w = weightAt(i);
        if (w < 0) tellWeightBelowZero(table, i, w);
        if (w > 0) sum += w;
    }
    // No index can be drawn from weights summing to 0.
    if (sum == 0) return -1;
    // Sums within the int range keep the int draw, so seeded games draw as they always did.
    long long r = sum <= INT32_MAX ? engine::random(0, int(sum - 1)) : engine::random64(0, sum - 1);
    // The draw lies between 0 and sum - 1, and the first entry whose running total exceeds it
    // wins. For weights 2, 0, 3 the sum is 5: draws 0 and 1 pick entry 0, draws 2 to 4 pick entry
    // 2. An entry of weight 0 leaves the total unchanged and so cannot win.
    long long total = 0;
    for (size_t i = 0; i < n; ++i) {
        const long long w = weightAt(i);
        if (w > 0) total += w;
        if (r < total) return int(i);
    }
    return -1;
}

// A JSON weight as an int, read once: a number past the int range is clamped, told once for its
// table and entry (a weight clamped below 0 needs no second line).
long long jsonWeight(const rapidjson::Value& v, std::string_view table, size_t entry) {
    if (v.IsInt()) return v.GetInt();
    // Anything that is not a number weighs 0 and drops out of the draw.
    if (!v.IsNumber()) return 0;
    const double d = v.GetDouble();
    if (d >= double(INT_MIN) && d <= double(INT_MAX)) return (long long)d;
    if (firstWordOnWeight(table, entry, d)) {
        // Marks the clamped value as told too, so that tellWeightBelowZero(), called later with
        // INT_MIN for this entry, stays quiet.
        firstWordOnWeight(table, entry, double(INT_MIN));
        return engine::narrowToInt(d, "table weight");
    }
    // Already told, so the number is clamped here without another log line.
    return d > 0 ? INT_MAX : INT_MIN;
}

int jsonInt(const rapidjson::Value& v, const char* what) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) return engine::narrowToInt(v.GetDouble(), what);
    return 0;
}

double jsonDouble(const rapidjson::Value& v) { return v.IsNumber() ? v.GetDouble() : 0.0; }

// No entries give 0 and one entry gives itself. Otherwise only the first two count, in either
// order: 8 and 3 draw from 3 to 8, both ends included.
template <class Container>
int intervalPick(const Container& list) {
    if (list.empty()) return 0;
    if (list.size() == 1) return int(list[0]);
    int a = int(list[0]), b = int(list[1]);
    if (a > b) std::swap(a, b);
    return engine::random(a, b);
}

// Pads 0 to 9 with a zero, so 7 becomes "07"; 12, 125 and negative numbers print as they are.
std::string pad2(int64_t v) {
    char buf[32];
    snprintf(buf, sizeof buf, v <= 9 && v >= 0 ? "0%lld" : "%lld", (long long)v);
    return buf;
}

// Amounts below 100000 are printed in full, larger ones in rounded units of ten thousand: 99999
// stays "99999", while 156000 is 15.6 units and gives "16" plus the unit. unitFormat must contain
// exactly one %s.
std::string tenThousands(int64_t v, const char* unitFormat) {
    if (v < 100000) return std::to_string(v);
    char num[64];
    snprintf(num, sizeof num, "%.0f", double(float(v) / 10000.0f));
    char out[96];
    snprintf(out, sizeof out, unitFormat, num);
    return out;
}

}  // namespace

void getIntListSeparateFromString(std::vector<int>& out, const std::string& text) { appendIntPieces(out, text, ','); }
void getIntListSeparateFromString(std::vector<ACInt>& out, const std::string& text) { appendIntPieces(out, text, ','); }
void getIntListSeparateFromString(std::vector<int>& out, const std::string& text, char separator) {
    appendIntPieces(out, text, separator);
}
void getIntListSeparateFromString(std::vector<ACInt>& out, const std::string& text, char separator) {
    appendIntPieces(out, text, separator);
}
void splitStringToIntList(std::vector<int>& out, const std::string& text, char separator) {
    appendIntPieces(out, text, separator);
}

// Keeps empty pieces, so positions stay aligned with the text: "a,,b" gives three entries.
// splitString() drops them.
void getStringListSeparateFromString(std::vector<std::string>& out, const std::string& text, char separator) {
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Reads pairs such as "1,10:2,20" into 1 -> 10 and 2 -> 20. A number left without a partner is
// ignored, and emplace keeps the first value when a key occurs twice or is already in the map.
void getIntMapSeparateFromString(std::map<int, int>& out, const std::string& text) {
    std::vector<std::string> pieces;
    getStringListSeparateFromString(pieces, text, ':');
    for (const auto& p : pieces) {
        std::vector<int> nums;
        appendIntPieces(nums, p, ',');
        for (size_t i = 0; i + 1 < nums.size(); i += 2) out.emplace(nums[i], nums[i + 1]);
    }
}

// Every character of separators splits on its own, and runs of them count as one, so "a,,b" gives
// two entries. The returned count includes whatever out held before the call.
int splitString(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    const std::string seps = separators.empty() ? std::string("/n/r") : separators;
    size_t i = 0;
    while (i < text.size()) {
        size_t s = text.find_first_not_of(seps, i);
        if (s == std::string::npos) break;
        size_t e = text.find_first_of(seps, s);
        out.push_back(text.substr(s, e == std::string::npos ? std::string::npos : e - s));
        if (e == std::string::npos) break;
        i = e;
    }
    return int(out.size());
}

// Touches only A to Z, so the bytes of multi-byte UTF-8 characters stay intact.
void toLowerCase(std::string& text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

// Cuts the text into characters by the length that the lead byte announces: 0xE4 takes three
// bytes. A stray continuation byte becomes a piece of its own, and a character cut off at the end
// takes what is left.
int utf8_to_charset(const std::string& text, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = (unsigned char)text[i];
        size_t len = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : c < 0xFC ? 5 : 6;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return int(out.size());
}

// Digits only: a sign or a space makes it false, while an empty text counts as true, so callers
// that need a number must check for that first.
bool isIntString(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isEmptyList(const std::vector<int>& list) { return emptyMarker(list); }
bool isEmptyList(const std::vector<ACInt>& list) { return emptyMarker(list); }

// Returns -1 for an empty list or one without a positive weight; check for it before using the
// result as an index.
int getIndexWithProbabilityList(const std::vector<int>& w, std::string_view table) {
    return weightedPick(w.size(), [&](size_t i) { return (long long)w[i]; }, table);
}
int getIndexWithProbabilityList(const std::vector<ACInt>& w, std::string_view table) {
    return weightedPick(w.size(), [&](size_t i) { return (long long)w[i].get(); }, table);
}
int getIndexWithProbabilityList(const rapidjson::Value& w, std::string_view table) {
    if (!w.IsArray()) return -1;
    // The weights are copied out first because the draw asks for each one twice, and jsonWeight()
    // may log while reading.
    std::vector<long long> read(w.Size());
    for (size_t i = 0; i < read.size(); ++i) read[i] = jsonWeight(w[rapidjson::SizeType(i)], table, i);
    return weightedPick(read.size(), [&](size_t i) { return read[i]; }, table);
}

// After this, odd weights already reported are logged again when next drawn.
void forgetToldWeights() {
    std::lock_guard<std::mutex> lock(toldWeightsMutex);
    toldWeights.clear();
}

void tellWeightBelowZero(std::string_view table, size_t entry, long long weight) {
    if (firstWordOnWeight(table, entry, double(weight)))
        engine::log("table %.*s: draw weight %lld of entry %zu is below 0, it counts as 0", int(table.size()),
                    table.data(), weight, entry);
}

int getIntValueWithIntervalList(const std::vector<int>& interval) { return intervalPick(interval); }
int getIntValueWithIntervalList(const std::vector<ACInt>& interval) { return intervalPick(interval); }

// Follows the same rules as the vector overloads; anything but a filled array gives 0, and entries
// past the second are not read.
int getIntValueWithIntervalList(const rapidjson::Value& interval) {
    if (!interval.IsArray() || interval.Size() == 0) return 0;
    if (interval.Size() == 1) return jsonInt(interval[0], "table interval");
    std::vector<int> v{jsonInt(interval[0], "table interval"), jsonInt(interval[1], "table interval")};
    return intervalPick(v);
}

float getFloatValueWithIntervalList(const rapidjson::Value& interval) {
    if (!interval.IsArray() || interval.Size() == 0) return 0.f;
    float a = float(jsonDouble(interval[0]));
    if (interval.Size() == 1) return a;
    float b = float(jsonDouble(interval[1]));
    return engine::random(a, b);
}

// The bonus goes to every entry, so weights 10 and 0 with a bonus of 5 become 15 and 5, and an
// entry that could not be drawn before now can be.
std::vector<int> probabilityListTalentAddition(const rapidjson::Value& weights, int bonus) {
    std::vector<int> r;
    if (!weights.IsArray()) return r;
    // The bonus is added wide: a weight clamped to the int range plus a bonus still fits.
    for (auto& v : weights.GetArray()) {
        long long w = (long long)jsonInt(v, "table weight") + bonus;
        r.push_back(int(std::clamp<long long>(w, INT_MIN, INT_MAX)));
    }
    return r;
}

int64_t getCurrentSystemTime() { return engine::nowMillis(); }
int64_t getCurrentSystemTime_sec() { return engine::nowSeconds(); }

// Counts calendar days crossed, not spans of 24 hours, between two times in seconds. Two moments a
// second apart differ by 1 if midnight lies between them.
int getDayDifference(int64_t earlier, int64_t later) {
    auto day = [](int64_t t) {
        // The shift of 8 hours puts the day change at midnight in UTC+8: 57599 falls in day 0,
        // 57600 in day 1.
        int64_t s = t + 28800;
        // Plain division rounds towards zero and would merge the days on both sides of 0; this
        // rounds down, so -1 belongs to day -1.
        return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    };
    return int(day(later) - day(earlier));
}

// Capped at the top only: 250 of 200 gives 100, but a negative part stays negative.
float getPercent(float part, float whole) {
    float p = part / whole * 100.f;
    return p > 100.f ? 100.f : p;
}

float correctionSpeed(float a, float b) { return a * b; }

// The format needs exactly one conversion for a double; output past 99 characters is cut off.
std::string formatFloat(float value, const char* format) {
    char buf[100];
    snprintf(buf, sizeof buf, format, double(value));
    return buf;
}

// 3725 seconds give "01:02:05". Hours are not wrapped into days, so they can grow past two digits.
std::string timeFormat(int64_t seconds) {
    return pad2(seconds / 3600) + ":" + pad2((seconds % 3600) / 60) + ":" + pad2(seconds % 60);
}

// Minutes run on past 59 here: 3725 seconds give "62:05".
std::string timeFormatNoHour(int64_t seconds) { return pad2(seconds / 60) + ":" + pad2(seconds % 60); }

// Dividing by 100.0 keeps the fraction, so 1250 gives "12.50".
std::string formatPrice_RMB(int hundredths) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.2f", hundredths / 100.0);
    return buf;
}

std::string formatMoney(int64_t amount) { return tenThousands(amount, "%sw"); }
std::string formatYear(int64_t year) { return tenThousands(year, "%s万"); }

// A level spans one power of ten: 99 is level 1, 100 is level 2, and from 1000000 on it stays at
// 6.
int yearToLevel(int64_t year) {
    if (year < 100) return 1;
    if (year < 1000) return 2;
    if (year < 10000) return 3;
    if (year < 100000) return 4;
    if (year < 1000000) return 5;
    return 6;
}

// Gives the last year that yearToLevel() still maps to the level, up to level 5. Higher levels
// share 999999, and 0 or below gives 0. Changes to the limits have to be made in both functions.
int levelToYearMax(int level) {
    switch (level) {
        case 1: return 99;
        case 2: return 999;
        case 3: return 9999;
        case 4: return 99999;
        default: return level <= 0 ? 0 : 999999;
    }
}

std::string getVersion() {
    engine::jni::JniMethodInfo info;
    // Name and signature must match the Java side exactly: static, no arguments, returning a
    // String. If the lookup fails, the version is an empty text.
    if (!engine::jni::JniHelper::getStaticMethodInfo(info, kAppActivityClass, "getVersionAndroid",
                                                     "()Ljava/lang/String;")) {
        engine::log("getVersion: static method getVersionAndroid of AppActivity not found");
        return "";
    }
    std::string v = engine::jni::JniHelper::callStaticStringMethod(info);
    engine::log("version=%s", v.c_str());
    return v;
}

// Extends one side of the design size to the frame's aspect ratio, so the design area still fits
// whole. For a 960x640 design, a 1024x768 frame gives 960x720 and a 1920x1080 frame about
// 1138x640.
engine::Size getDrawSizeByDesignSize(const engine::Size& design, const engine::Size& frame) {
    // Both heights are divisors below, so without positive ones the design size is returned
    // unchanged.
    if (frame.height <= 0 || design.height <= 0) return design;
    float w = frame.width / frame.height;
    float d = design.width / design.height;
    if (w < d) return engine::Size(design.width, design.width / w);
    if (w > d) return engine::Size(design.height * w, design.height);
    return design;
}
