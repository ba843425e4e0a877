/*
 * Appends compact JSON text to a byte buffer that outlives clear(), from single values or from a
 * whole rapidjson value. The writers ask room for the longest text they could produce, write
 * through the pointer it returns and then move _size, so bytes past _size are only scratch. The
 * recursive value writer places the commas inside objects and arrays itself; callers of the single
 * writers place their own. Numbers go through std::to_chars, and doubles are then laid out the way
 * rapidjson does it.
 */
#include "Data/Save/SaveTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// What a byte becomes inside a JSON string: 0 as it is, 'u' for \u00XX, else
// the letter after the backslash.
struct EscapeTable {
    char of[256] = {};
    EscapeTable() {
        for (int c = 0; c < 0x20; ++c) of[c] = 'u';
        // These must follow the loop: five of them lie below 0x20 and replace the 'u' it put
        // there. Bytes from 0x80 up stay 0, so UTF-8 text passes unchanged.
        of[unsigned('\b')] = 'b';
        of[unsigned('\t')] = 't';
        of[unsigned('\n')] = 'n';
        of[unsigned('\f')] = 'f';
        of[unsigned('\r')] = 'r';
        of[unsigned('"')] = '"';
        of[unsigned('\\')] = '\\';
    }
};
const EscapeTable kEscapes;

// Writes k without a plus sign or padding, so -7 comes out as -7 where to_chars would pad it to
// -07. Three digits are enough, as a double's decimal exponent stays within -324 to 308.
char* exponent(char* p, int k) {
    if (k < 0) {
        *p++ = '-';
        k = -k;
    }
    if (k >= 100) {
        *p++ = char('0' + k / 100);
        k %= 100;
        *p++ = char('0' + k / 10);
        *p++ = char('0' + k % 10);
    } else if (k >= 10) {
        *p++ = char('0' + k / 10);
        *p++ = char('0' + k % 10);
    } else {
        *p++ = char('0' + k);
    }
    return p;
}

// The shortest digits of d placed as rapidjson places them: plain up to 21
// digits before the point, "0.000ddd" down to six zeros, else d.ddde±k.
char* writeDouble(char* p, double d) {
    if (!std::isfinite(d)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    if (d == 0) {
        // Minus zero compares equal to 0, so its sign has to be asked for separately; it becomes
        // -0.0.
        if (std::signbit(d)) *p++ = '-';
        std::memcpy(p, "0.0", 3);
        return p + 3;
    }
    // Most numbers come out of the shortest form as they are: with a point, or
    // a whole number that only needs its ".0".
    {
        char* end = std::to_chars(p, p + 32, d).ptr;
        const char* digits = p + (*p == '-');
        bool point = false, exponent = false;
        for (const char* q = digits; q < end; ++q) {
            point |= *q == '.';
            exponent |= *q == 'e';
        }
        if (point && !exponent) return end;
        // 1500 becomes 1500.0 here. When neither return applies, p has not moved and the text is
        // simply overwritten below. 100000 is such a case, because to_chars prefers the shorter
        // 1e+05.
        if (!point && !exponent && end - digits <= 21) {
            end[0] = '.';
            end[1] = '0';
            return end + 2;
        }
    }
    char sci[40];
    const char* end = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific).ptr;
    const char* s = sci;
    if (*s == '-') {
        *p++ = '-';
        ++s;
    }
    char digits[24];
    int length = 0;
    for (; s < end && *s != 'e'; ++s)
        if (*s != '.') digits[length++] = *s;
    int exp10 = 0;
    // from_chars accepts a minus but no plus, so the plus of 1e+05 is stepped over.
    std::from_chars(s + 1 + (s[1] == '+'), end, exp10);
    const int kk = exp10 + 1;  // 10^(kk-1) <= |d| < 10^kk
    // The digits read as a whole number, times 10^k, give |d|. For 1e+05 length is 1, kk is 6 and
    // k is 5, so five zeros follow the 1 and the result is 100000.0.
    const int k = kk - length;
    if (0 <= k && kk <= 21) {
        std::memcpy(p, digits, size_t(length));
        p += length;
        for (int i = length; i < kk; ++i) *p++ = '0';
        *p++ = '.';
        *p++ = '0';
    } else if (0 < kk && kk <= 21) {
        std::memcpy(p, digits, size_t(kk));
        p += kk;
        *p++ = '.';
        std::memcpy(p, digits + kk, size_t(length - kk));
        p += length - kk;
    } else if (-6 < kk && kk <= 0) {
        *p++ = '0';
        *p++ = '.';
        // One zero for each place between the point and the first digit. 1e-06 has kk -5 and gives
        // 0.000001; 1e-07 has kk -6, misses this branch and ends as 1e-7.
        for (int i = kk; i < 0; ++i) *p++ = '0';
        std::memcpy(p, digits, size_t(length));
        p += length;
    } else {
        *p++ = digits[0];
        if (length > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, size_t(length - 1));
            p += length - 1;
        }
        *p++ = 'e';
        p = exponent(p, kk - 1);
    }
    return p;
}

}  // namespace

void SaveTextWriter::grow(size_t size) {
    // Doubling keeps reallocations rare, and the next test covers a single request larger than
    // that. The resize may move the buffer, so a pointer from room holds only until the next call
    // of room.
    size_t want = _buffer.size() * 2;
    if (want < _size + size) want = _size + size;
    if (want < 4096) want = 4096;
    _buffer.resize(want);
}

void SaveTextWriter::raw(const char* text, size_t size) {
    // text must not point into this writer's own buffer, because room may reallocate it before the
    // copy.
    std::memcpy(room(size), text, size);
    _size += size;
}

namespace {

// Whether any of eight bytes needs an escape: below 0x20, '"' or '\\'.
bool anyEscape(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    // The XOR turns the byte looked for into zero, which the test below can find.
    const uint64_t quote = w ^ (ones * '"'), slash = w ^ (ones * '\\');
    // A zero byte in x shows as a high bit in (x - ones) & ~x; below 0x20 likewise.
    const uint64_t found = ((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((slash - ones) & ~slash);
    // A borrow can also mark the byte above a hit, but never without a hit, so the yes or no stays
    // exact.
    return (found & highs) != 0;
}

}  // namespace

void SaveTextWriter::string(const char* text, size_t size) {
    // Every byte may become six.
    char* p = room(size * 6 + 2);
    *p++ = '"';
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    // Runs of eight plain bytes are copied whole.
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        // i still stands at the start of this block, so the loop below takes the block and all
        // that follows it byte by byte.
        if (anyEscape(w)) break;
        std::memcpy(p, s + i, 8);
        p += 8;
    }
    for (; i < size; ++i) {
        const unsigned char c = s[i];
        const char e = kEscapes.of[c];
        if (!e) {
            *p++ = char(c);
            continue;
        }
        *p++ = '\\';
        *p++ = e;
        if (e == 'u') {
            // Only control bytes come here, so the first two hex digits are 00: 0x1F ends in 001F.
            static const char hex[] = "0123456789ABCDEF";
            *p++ = '0';
            *p++ = '0';
            *p++ = hex[c >> 4];
            *p++ = hex[c & 15];
        }
    }
    *p++ = '"';
    _size = size_t(p - _buffer.data());
}

void SaveTextWriter::key(const char* name, size_t size) {
    string(name, size);
    put(':');
}

void SaveTextWriter::key(int keyId) {
    // At most 14 bytes are used: 11 for -2147483648, two quotes and the colon.
    char* p = room(16);
    *p++ = '"';
    p = std::to_chars(p, p + 12, keyId).ptr;
    *p++ = '"';
    *p++ = ':';
    _size = size_t(p - _buffer.data());
}

void SaveTextWriter::number(int v) {
    char* p = room(12);
    _size = size_t(std::to_chars(p, p + 12, v).ptr - _buffer.data());
}

void SaveTextWriter::number(int64_t v) {
    // The longest value, the smallest int64_t, takes 20 characters with its sign.
    char* p = room(21);
    _size = size_t(std::to_chars(p, p + 21, v).ptr - _buffer.data());
}

void SaveTextWriter::number(uint64_t v) {
    char* p = room(21);
    _size = size_t(std::to_chars(p, p + 21, v).ptr - _buffer.data());
}

void SaveTextWriter::number(double v) {
    char* p = room(32);
    _size = size_t(writeDouble(p, v) - _buffer.data());
}

void SaveTextWriter::value(const rapidjson::Value& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: raw("null", 4); return;
        case rapidjson::kFalseType: raw("false", 5); return;
        case rapidjson::kTrueType: raw("true", 4); return;
        case rapidjson::kStringType: string(v.GetString(), v.GetStringLength()); return;
        case rapidjson::kNumberType:
            // Doubles are asked for first, so that 5.0 keeps its point. The integers then go from
            // narrow to wide: 3000000000 fails IsInt and is written as int64_t, and only values
            // above the int64_t maximum reach the last call.
            if (v.IsDouble()) number(v.GetDouble());
            else if (v.IsInt()) number(v.GetInt());
            else if (v.IsInt64()) number(int64_t(v.GetInt64()));
            else number(uint64_t(v.GetUint64()));
            return;
        case rapidjson::kObjectType: {
            put('{');
            bool first = true;
            // Members keep their stored order, and a repeated name is written as often as it is
            // stored.
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                if (!first) put(',');
                first = false;
                key(m->name.GetString(), m->name.GetStringLength());
                value(m->value);
            }
            put('}');
            return;
        }
        case rapidjson::kArrayType: {
            put('[');
            bool first = true;
            for (const auto& e : v.GetArray()) {
                if (!first) put(',');
                first = false;
                value(e);
            }
            put(']');
            return;
        }
    }
}

std::string SaveTextWriter::textOf(const rapidjson::Value& v) {
    SaveTextWriter w;
    w.value(v);
    // The text is copied out because the writer and its buffer end with this call.
    return std::string(w.data(), w.size());
}
