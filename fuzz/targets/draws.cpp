// A table's weight lists (readable JSON: an array of weight arrays, or one weight array), each drawn
// from as the tables' rows are. A weight below 0 counts as 0, told once per table and entry; a draw lands
// only on an entry of positive weight, none at all when no weight is positive, and an entry holding a
// quarter of the positive sum or more turns up in a seeded sample.
#include <cstdlib>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/HelperFunc.h"
#include "FuzzTarget.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr rapidjson::SizeType kMaxLists = 32;
constexpr int kDraws = 128;  // a quarter share missed that often: about 1e-16

// A weight as the draw reads it.
long long weightOf(const rapidjson::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) return engine::narrowToInt(v.GetDouble(), "table weight");
    return 0;
}

void drawFrom(const rapidjson::Value& weights) {
    const size_t n = weights.Size();
    long long sum = 0;
    bool negative = false;
    for (const auto& w : weights.GetArray()) {
        sum += weightOf(w) > 0 ? weightOf(w) : 0;
        negative = negative || weightOf(w) < 0;
    }
    std::vector<bool> seen(n, false);
    for (int i = 0; i < kDraws; ++i) {
        engine::logSink().clear();
        const int picked = getIndexWithProbabilityList(weights, "FuzzTable");
        // Told once per table, entry and weight, on the first draw at most: never for a list
        // without one below 0, never again on a later draw.
        if ((!negative || i > 0) && engine::logSink().contains("table FuzzTable: ")) abort();
        if (sum == 0) {
            if (picked != -1) abort();
            continue;
        }
        if (picked < 0 || size_t(picked) >= n || weightOf(weights[rapidjson::SizeType(picked)]) <= 0) abort();
        seen[size_t(picked)] = true;
    }
    for (size_t i = 0; i < n; ++i)
        if (weightOf(weights[rapidjson::SizeType(i)]) * 4 >= sum && sum > 0 && !seen[i]) abort();
}

}  // namespace

SM_FUZZ_TARGET(draws) {
    engine::logSink().clear();
    engine::seedRandom(1);
    rapidjson::Document d;
    d.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (d.HasParseError() || !d.IsArray()) return 0;
    bool nested = false;
    for (const auto& v : d.GetArray()) nested = nested || v.IsArray();
    if (!nested) {
        drawFrom(d);
        return 0;
    }
    rapidjson::SizeType lists = 0;
    for (const auto& v : d.GetArray()) {
        if (!v.IsArray()) continue;
        if (++lists > kMaxLists) break;
        drawFrom(v);
    }
    return 0;
}
