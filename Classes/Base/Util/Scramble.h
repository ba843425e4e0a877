#pragma once
#include <string>

// The one alphabet of every scrambled file (tables, stories, saves). "=" pads
// and is not part of it. Changing it makes every existing file unreadable.
extern const char* const kScrambleAlphabet;

// Base64 with a caller-supplied alphabet. Decoding skips characters outside the
// alphabet and stops at "="; the buffers are released by the caller with delete[].
int base64DecodeWithExternalAlphabet(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                     const char* alphabet);
int base64EncodeWithExternalAlphabet(const unsigned char* in, unsigned int inLength, char** out,
                                     const char* alphabet);

// Whether a word is one the program writes: characters of the alphabet only, a whole number of
// four-character groups, at most two "=" at its end. why (when given) names the first fault.
bool isScrambledWord(const std::string& word, std::string* why = nullptr);

// The program's scrambling of whole texts; descramble reports failure through ok.
std::string scrambleText(const std::string& plain);
std::string scrambleText(const char* plain, size_t size);
std::string descrambleText(const std::string& scrambled, bool* ok = nullptr);
