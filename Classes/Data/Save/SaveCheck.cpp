/*
 * Computes the check value, writes it behind a save's text and reads it back. Whole blocks go
 * through four lanes in feed, and value folds the lanes, the leftover bytes and the length into
 * one number. sealedText scrambles first and seals afterwards, so openSeal can test a file without
 * descrambling it.
 */
#include "Data/Save/SaveCheck.h"

#include <cstring>

#include "Base/Util/Scramble.h"

namespace savecheck {

namespace {

using detail::kP1;
using detail::kP2;
using detail::kP3;
using detail::load64;
using detail::rotl;
using detail::step;

constexpr char kDigits[] = "0123456789abcdef";

// One-to-one as well (the two halves' xor-shifts and odd multipliers).
uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Unsigned arithmetic wraps, so these sums are well defined. The start values are part of the save
// format.
CheckStream::CheckStream() : _lanes{kP1 + kP2, kP2, 0, 0 - kP1} {}

void CheckStream::feed(const char* data, size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    uint64_t v0 = _lanes[0], v1 = _lanes[1], v2 = _lanes[2], v3 = _lanes[3];
    size_t n = size;
    for (; n >= kBlock; n -= kBlock, p += kBlock) {
        v0 = step(v0, load64(p));
        v1 = step(v1, load64(p + 8));
        v2 = step(v2, load64(p + 16));
        v3 = step(v3, load64(p + 24));
    }
    _lanes[0] = v0, _lanes[1] = v1, _lanes[2] = v2, _lanes[3] = v3;
    _size += size;
    // Replaced on each call, not added to, so leftover bytes of an earlier piece would be lost; it
    // points into the caller's memory.
    _rest = reinterpret_cast<const char*>(p);
    _restSize = n;
}

uint64_t CheckStream::value() const {
    // A lane that differs makes the whole differ: the others are the same.
    uint64_t h = mix(_lanes[0]) ^ rotl(mix(_lanes[1]), 7) ^ rotl(mix(_lanes[2]), 12) ^ rotl(mix(_lanes[3]), 18);
    const auto* p = reinterpret_cast<const unsigned char*>(_rest);
    size_t n = _restSize;
    for (; n >= 8; n -= 8, p += 8) h = step(h, load64(p));
    for (; n > 0; --n, ++p) h = step(h, uint64_t(*p) * kP3 + 1);
    // The total length is mixed in last, so the value depends on it as well as on the bytes.
    return mix(step(h, uint64_t(_size)));
}

uint64_t checkValue(const char* data, size_t size) {
    CheckStream check;
    check.feed(data, size);
    return check.value();
}

void appendSeal(std::string& text, size_t bodySize) {
    const uint64_t check = checkValue(text.data(), bodySize);
    char seal[kSealSize];
    seal[0] = '=';
    // Highest digit first: i = 0 shifts by 60 and i = 15 by 0, the order in which readSeal builds
    // the value up again.
    for (int i = 0; i < 16; ++i) seal[1 + i] = kDigits[(check >> (60 - 4 * i)) & 15];
    text.append(seal, kSealSize);
}

std::string sealedText(const char* plain, size_t size, bool scrambled) {
    // Every started group of three bytes takes four characters: 5 bytes give 7 / 3 * 4 = 8, and 25
    // with the seal.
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
        // One byte left over fills two characters and two "="; two bytes fill three and one "=".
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

bool readSeal(const char* word, size_t size, size_t* bodySize, uint64_t* written) {
    *bodySize = size;
    // Needs at least one byte of word before the seal, so 18 in all.
    if (size < kSealSize + 1 || word[size - kSealSize] != '=') return false;
    uint64_t value = 0;
    for (size_t i = size - (kSealSize - 1); i < size; ++i) {
        const int d = digitValue(word[i]);
        // A character that is no lower-case hex digit means there is no seal, and bodySize stays
        // the whole size.
        if (d < 0) return false;
        value = value << 4 | uint64_t(d);
    }
    *bodySize = size - kSealSize;
    *written = value;
    return true;
}

Seal openSeal(const char* word, size_t size, size_t* bodySize) {
    uint64_t written = 0;
    if (!readSeal(word, size, bodySize, &written)) return Seal::None;
    return checkValue(word, *bodySize) == written ? Seal::Good : Seal::Bad;
}

}  // namespace savecheck
