#include "Data/Save/SaveCheck.h"

#include <array>
#include <cstring>

#include "Base/Util/Scramble.h"

namespace savecheck {

namespace {

// Eight tables: eight bytes a step, with no carried dependency between them
// but the running value.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (size_t s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xff];
    return t;
}

constexpr Tables kTables = makeTables();

constexpr char kDigits[] = "0123456789abcdef";

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

uint32_t crc32(const char* data, size_t size, uint32_t crc) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    for (; size >= 8; size -= 8, p += 8) {
        // Little-endian order of the bytes, whatever the machine's.
        const uint32_t lo = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        const uint32_t hi = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
        c = kTables[7][lo & 0xff] ^ kTables[6][(lo >> 8) & 0xff] ^ kTables[5][(lo >> 16) & 0xff] ^
            kTables[4][lo >> 24] ^ kTables[3][hi & 0xff] ^ kTables[2][(hi >> 8) & 0xff] ^
            kTables[1][(hi >> 16) & 0xff] ^ kTables[0][hi >> 24];
    }
    for (; size > 0; --size, ++p) c = kTables[0][(c ^ *p) & 0xff] ^ (c >> 8);
    return ~c;
}

void appendSeal(std::string& text, size_t bodySize) {
    const uint32_t crc = crc32(text.data(), bodySize);
    char seal[kSealSize];
    seal[0] = '=';
    for (int i = 0; i < 8; ++i) seal[1 + i] = kDigits[(crc >> (28 - 4 * i)) & 15];
    text.append(seal, kSealSize);
}

std::string sealedText(const char* plain, size_t size, bool scrambled) {
    const size_t bodySize = scrambled ? (size + 2) / 3 * 4 : size;
    std::string out;
    out.reserve(bodySize + kSealSize);
    if (!scrambled) {
        out.assign(plain, size);
    } else {
        out.resize(bodySize);
        const char* a = kScrambleAlphabet;
        const auto* in = reinterpret_cast<const unsigned char*>(plain);
        char* o = &out[0];
        size_t i = 0;
        for (; i + 2 < size; i += 3, o += 4) {
            const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
            o[0] = a[v >> 18];
            o[1] = a[(v >> 12) & 63];
            o[2] = a[(v >> 6) & 63];
            o[3] = a[v & 63];
        }
        if (size - i == 1) {
            const uint32_t v = uint32_t(in[i]) << 16;
            o[0] = a[v >> 18];
            o[1] = a[(v >> 12) & 63];
            o[2] = o[3] = '=';
        } else if (size - i == 2) {
            const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
            o[0] = a[v >> 18];
            o[1] = a[(v >> 12) & 63];
            o[2] = a[(v >> 6) & 63];
            o[3] = '=';
        }
    }
    appendSeal(out, bodySize);
    return out;
}

Seal openSeal(const char* word, size_t size, size_t* bodySize) {
    *bodySize = size;
    if (size < kSealSize + 1 || word[size - kSealSize] != '=') return Seal::None;
    uint32_t written = 0;
    for (size_t i = size - 8; i < size; ++i) {
        const int d = digitValue(word[i]);
        if (d < 0) return Seal::None;
        written = written << 4 | uint32_t(d);
    }
    *bodySize = size - kSealSize;
    return crc32(word, *bodySize) == written ? Seal::Good : Seal::Bad;
}

}  // namespace savecheck
