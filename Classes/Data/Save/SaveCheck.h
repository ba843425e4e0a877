#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The check value every save file ends with: the file's word, then "=", then
// the check of the word in sixteen lower-case hex digits. A scrambled word
// stops at its first "=", so a reader that only descrambles still finds the
// text; a file without the ending is one written before the check, read as it
// always was.
namespace savecheck {

// A 64-bit check of the bytes, four independent lanes of eight bytes a step.
// Each step is one-to-one in the lane for a given word and in the word for a
// given lane, so a single changed byte, anywhere, always changes the value;
// wider damage passes with a chance of about one in 2^64. Fixed for all time:
// a change would make every save unreadable.
uint64_t checkValue(const char* data, size_t size);

namespace detail {
constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;
inline uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
// Little-endian on every machine, so a save checks the same wherever it is read.
inline uint64_t load64(const unsigned char* p) {
    return uint64_t(p[0]) | uint64_t(p[1]) << 8 | uint64_t(p[2]) << 16 | uint64_t(p[3]) << 24 |
           uint64_t(p[4]) << 32 | uint64_t(p[5]) << 40 | uint64_t(p[6]) << 48 | uint64_t(p[7]) << 56;
}
// Odd multipliers, an addition and a rotation: one-to-one in either argument.
inline uint64_t step(uint64_t lane, uint64_t w) { return rotl(lane + w * kP2, 31) * kP1; }
}  // namespace detail

// The same value taken piece by piece, for a reader that checks a large word
// in the pass that decodes it: every piece but the last a whole number of
// kBlock bytes. The last piece is read again by value(): it must still be there.
class CheckStream {
public:
    static constexpr size_t kBlock = 32;
    CheckStream();
    void feed(const char* data, size_t size);
    // One whole block, for a reader that walks the blocks itself.
    void block(const unsigned char* p) {
        _lanes[0] = detail::step(_lanes[0], detail::load64(p));
        _lanes[1] = detail::step(_lanes[1], detail::load64(p + 8));
        _lanes[2] = detail::step(_lanes[2], detail::load64(p + 16));
        _lanes[3] = detail::step(_lanes[3], detail::load64(p + 24));
        _size += kBlock;
    }
    uint64_t value() const;

private:
    uint64_t _lanes[4];
    size_t _size = 0;
    const char* _rest = nullptr;  // the last piece's bytes after its whole blocks
    size_t _restSize = 0;
};

constexpr size_t kSealSize = 17;  // "=" and sixteen digits

// Appends the ending for text's first bodySize bytes.
void appendSeal(std::string& text, size_t bodySize);
// The file text of a save: plain scrambled (as scrambleText does) or as it is,
// with its ending, in one allocation.
std::string sealedText(const char* plain, size_t size, bool scrambled);

enum class Seal {
    None,  // no ending: a file from before the check
    Good,
    Bad,   // an ending whose value does not match the word
};
// Reads the ending of word; bodySize receives the length of the word before it.
Seal openSeal(const char* word, size_t size, size_t* bodySize);
// The ending's value without checking the word: false when word has none.
bool readSeal(const char* word, size_t size, size_t* bodySize, uint64_t* written);

}  // namespace savecheck
