#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace engine {

// A document's number that becomes a narrower type: a value outside [lo, hi] is clamped and a NaN
// becomes the in-range value nearest 0, each with a log line naming what was read. Converting such
// values directly is undefined behaviour.
int narrowToInt(double v, const char* what, int lo = INT_MIN, int hi = INT_MAX);
inline uint8_t narrowToByte(double v, const char* what) { return uint8_t(narrowToInt(v, what, 0, 255)); }
// A number written as text, read as atoi reads it (leading blanks, a sign, digits; 0 for none),
// but one past the int range is clamped with a line naming what was read.
int textToInt(const char* text, const char* what);

// The offset of the first byte that is no part of a well-formed UTF-8 sequence, npos when there
// is none: a text file's flipped byte mostly breaks one, where the parser takes it as it is.
size_t firstBadUtf8(const std::string& text);

// The first member name an object holds twice, null when none: the readers take the first, so the
// second is a name changed in a damaged file (a "y" turned "x"), whose value is lost.
const char* twiceHeldMember(const rapidjson::Value& o);

// Deep enough for every file we write, shallow enough for any stack.
constexpr unsigned kMaxJsonDepth = 200;

// Parses without recursion and refuses documents nested deeper than maxDepth. On failure the
// document is null and why (when given) holds the reason.
bool parseJson(rapidjson::Document& doc, const char* text, size_t size, std::string* why = nullptr,
               unsigned maxDepth = kMaxJsonDepth);
inline bool parseJson(rapidjson::Document& doc, const std::string& text, std::string* why = nullptr) {
    return parseJson(doc, text.data(), text.size(), why);
}

}  // namespace engine
