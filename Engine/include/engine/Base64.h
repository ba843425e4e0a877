#pragma once
#include <string>

namespace engine {

extern const char* const kStandardBase64Alphabet;

// Decodes with a caller-supplied 64-character alphabet. Characters outside the
// alphabet are skipped, "=" ends the reading. The buffer is new[]-allocated and
// owned by the caller; on failure *out is null and 0 is returned.
int base64DecodeWithAlphabet(const unsigned char* in, unsigned int inLength, unsigned char** out,
                             const char* alphabet);
// Encodes with "=" padding and no line breaks; the text ends with a zero byte.
int base64EncodeWithAlphabet(const unsigned char* in, unsigned int inLength, char** out, const char* alphabet);

// std::string forms; decode reports failure through ok.
std::string base64Decode(const std::string& in, const char* alphabet, bool* ok = nullptr);
std::string base64Encode(const std::string& in, const char* alphabet);
std::string base64Encode(const char* data, size_t size, const char* alphabet);

}  // namespace engine
