/*
 * Reads JSON text into a RapidJSON document and checks or converts what such documents hold.
 * parseJson sends the reader's events through DepthCap, which passes them on to the document while
 * it counts the open objects and arrays. textToInt falls back on narrowToInt for numbers past int,
 * so clamping and its log line are in one place. firstBadUtf8 and twiceHeldMember only report what
 * they find and leave their input as it is.
 */
#include "engine/DocumentNumber.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "engine/DamagedFile.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace engine {

// NaN is tested first because it compares false with both bounds and would reach the cast, which
// is undefined for it. It becomes the value in range nearest zero: 5 for 5..9, -3 for -9..-3, 0
// for -2..2. Fractions in range are cut toward zero, so 2.9 gives 2.
int narrowToInt(double v, const char* what, int lo, int hi) {
    if (std::isnan(v)) {
        int z = lo > 0 ? lo : hi < 0 ? hi : 0;
        tellDamagedReading(formatLine("%s: not a number, %d used", what, z));
        return z;
    }
    if (v < double(lo)) {
        tellDamagedReading(formatLine("%s: %g is below %d, clamped", what, v, lo));
        return lo;
    }
    if (v > double(hi)) {
        tellDamagedReading(formatLine("%s: %g is above %d, clamped", what, v, hi));
        return hi;
    }
    return int(v);
}

int textToInt(const char* text, const char* what) {
    if (!text) return 0;
    // strtoll leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    long long v = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        // strtoll's own clamp is past int too: narrowToInt logs and clamps once.
        return narrowToInt(v < 0 ? double(INT_MIN) - 1.0 : double(INT_MAX) + 1.0, what);
    }
    return int(v);
}

size_t firstBadUtf8(const std::string& text) {
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = text::codePointAt(text, i, &cp);
        // Stopping here also keeps the loop finite, as a length of 0 would never move i on.
        if (n == 0) return i;
        i += n;
    }
    return std::string::npos;
}

namespace {

// Forwards to the document and stops the reader once the nesting passes the cap.
struct DepthCap {
    rapidjson::Document& d;
    unsigned max;
    unsigned depth = 0;
    bool tooDeep = false;

    bool Null() { return d.Null(); }
    bool Bool(bool b) { return d.Bool(b); }
    bool Int(int i) { return d.Int(i); }
    bool Uint(unsigned i) { return d.Uint(i); }
    bool Int64(int64_t i) { return d.Int64(i); }
    bool Uint64(uint64_t i) { return d.Uint64(i); }
    bool Double(double x) { return d.Double(x); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return d.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return d.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return d.Key(s, n, copy); }
    bool open() {
        // With max 2, "[[1]]" passes and the third "[" of "[[[1]]]" is refused. Returning false
        // makes the reader stop, and tooDeep lets parseJson tell this from a syntax error.
        if (++depth <= max) return true;
        tooDeep = true;
        return false;
    }
    bool StartObject() { return open() && d.StartObject(); }
    // Closing gives the level back, so siblings don't add up: "[[],[]]" is only 2 deep.
    bool EndObject(rapidjson::SizeType n) { --depth; return d.EndObject(n); }
    bool StartArray() { return open() && d.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --depth; return d.EndArray(n); }
};

}  // namespace

// The name returned points into the object's own string, so it is good only while the object is
// unchanged. Null means no repeat, or no object.
const char* twiceHeldMember(const rapidjson::Value& o) {
    if (!o.IsObject()) return nullptr;
    // A few members, as entries hold, are compared pairwise; a large object by a set, so a
    // damaged file of many members costs no more than its reading.
    if (o.MemberCount() <= 16) {
        // b stops short of a, so each pair is compared once: 120 comparisons at most for 16
        // members.
        for (auto a = o.MemberBegin(); a != o.MemberEnd(); ++a)
            for (auto b = o.MemberBegin(); b != a; ++b)
                if (a->name == b->name) return a->name.GetString();
        return nullptr;
    }
    std::unordered_set<std::string_view> seen;
    for (auto a = o.MemberBegin(); a != o.MemberEnd(); ++a)
        if (!seen.insert(std::string_view(a->name.GetString(), a->name.GetStringLength())).second)
            return a->name.GetString();
    return nullptr;
}

// On failure doc is left null, never half filled, and why, when given, gets the reason.
bool parseJson(rapidjson::Document& doc, const char* text, size_t size, std::string* why, unsigned maxDepth) {
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& handler) {
        rapidjson::MemoryStream ms(text, size);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> is(ms);
        DepthCap cap{handler, maxDepth};
        rapidjson::Reader reader;
        // The iterative parser keeps its state on the heap, so deep nesting doesn't use up the
        // call stack.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(is, cap);
        tooDeep = cap.tooDeep;
        // Populate takes the built value into the document only when this is true.
        return !result.IsError();
    };
    doc.SetNull();
    doc.Populate(generate);
    if (!result.IsError()) return true;
    doc.SetNull();
    if (why) {
        *why = tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                       : std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
                             std::to_string(result.Offset());
    }
    return false;
}

}  // namespace engine
