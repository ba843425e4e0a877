/*
 * Encodes and decodes Base64 text with a custom alphabet and checks whether a word has the strict
 * form the encoder writes. The text helpers fix the shared alphabet, while the buffer versions
 * take one from the caller. isScrambledWord decodes nothing; it looks at characters, padding and
 * length, in that order.
 */
#include "Base/Util/Scramble.h"

#include <cstdio>
#include <cstring>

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

bool isScrambledWord(const std::string& word, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    const size_t n = word.size();
    size_t pad = 0;
    while (pad < n && word[n - 1 - pad] == '=') ++pad;
    // Covers all but the trailing pads, so a "=" further forward is reported as outside the
    // alphabet.
    for (size_t i = 0; i + pad < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // strchr also matches the terminating zero, so a zero byte has to be ruled out by itself.
        if (c == '\0' || !std::strchr(kScrambleAlphabet, c)) {
            char shown[16];
            std::snprintf(shown, sizeof shown, c >= 0x20 && c < 0x7f ? "'%c'" : "0x%02x", c);
            return fail("byte " + std::to_string(i) + " (" + shown + ") is outside the alphabet");
        }
    }
    if (pad > 2) return fail(std::to_string(pad) + " \"=\" at the end, at most 2 pad");
    // Pads count towards the length: "ab==" is one full group. An empty word passes.
    if (n % 4 != 0) return fail(std::to_string(n) + " characters, not a whole number of groups of four");
    return true;
}
