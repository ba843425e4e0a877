#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The check value every save file ends with: the file's word, then "=", then
// the CRC-32 of the word in eight lower-case hex digits. A scrambled word stops
// at its first "=", so a reader that only descrambles still finds the text;
// a file without the ending is one written before the check, read as it was.
namespace savecheck {

// CRC-32 (the zip and PNG one); crc carries a running value across pieces.
uint32_t crc32(const char* data, size_t size, uint32_t crc = 0);

constexpr size_t kSealSize = 9;  // "=" and eight digits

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

}  // namespace savecheck
