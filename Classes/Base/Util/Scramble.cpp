#include "Base/Util/Scramble.h"

#include "engine/Base64.h"

const char* const kScrambleAlphabet = "9eCDjbvBtFSJ8ksgUr3huN6IwWAoLmxzf+KdcV1M57Yin4ZTp/qGQaRyO02HXlEP";

int base64DecodeWithExternalAlphabet(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                     const char* alphabet) {
    return engine::base64DecodeWithAlphabet(in, inLength, out, alphabet);
}

int base64EncodeWithExternalAlphabet(const unsigned char* in, unsigned int inLength, char** out,
                                     const char* alphabet) {
    return engine::base64EncodeWithAlphabet(in, inLength, out, alphabet);
}

std::string scrambleText(const std::string& plain) { return engine::base64Encode(plain, kScrambleAlphabet); }

std::string scrambleText(const char* plain, size_t size) { return engine::base64Encode(plain, size, kScrambleAlphabet); }

std::string descrambleText(const std::string& scrambled, bool* ok) {
    return engine::base64Decode(scrambled, kScrambleAlphabet, ok);
}
