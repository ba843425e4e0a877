/*
 * Converts between bytes and Base64 text with an alphabet chosen by the caller. decodeInto() and
 * encodeInto() do the work on buffers that their callers have sized. The pointer versions return
 * memory from new[], which the caller must free with delete[], while the string versions write
 * straight into their result.
 */
#include "engine/Base64.h"

#include <cstring>

namespace engine {

const char* const kStandardBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {
// Reverse lookup from a character to its 6-bit value, with -1 for characters outside the alphabet.
// In the standard one 'A' maps to 0 and '/' to 63.
struct Table {
    signed char v[256];
    explicit Table(const char* alphabet) {
        memset(v, -1, sizeof v);
        for (int i = 0; i < 64 && alphabet[i]; ++i) v[(unsigned char)alphabet[i]] = (signed char)i;
    }
};
}  // namespace

// Decodes into buf (room for inLength * 3 / 4 + 4 bytes); -1 on failure.
static long decodeInto(const unsigned char* in, size_t inLength, unsigned char* buf, const char* alphabet) {
    Table t(alphabet);  // per call, so decoding is reentrant
    size_t n = 0;
    unsigned int acc = 0;
    int pending = 0;
    bool sawPad = false;
    for (size_t i = 0; i < inLength; ++i) {
        // Fast path: four alphabet characters in a row make three bytes.
        while (pending == 0 && i + 4 <= inLength) {
            int a = t.v[in[i]], b = t.v[in[i + 1]], c4 = t.v[in[i + 2]], d = t.v[in[i + 3]];
            // OR keeps the sign bit of a -1, so one comparison checks all four characters. If one
            // is not in the alphabet, the slower path below takes over.
            if ((a | b | c4 | d) < 0) break;
            // Packs four 6-bit values into 24 bits: "TWFu" gives 19, 22, 5 and 46, which is
            // 0x4D616E, the bytes of "Man".
            unsigned int v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c4) << 6) | unsigned(d);
            buf[n++] = (unsigned char)(v >> 16);
            buf[n++] = (unsigned char)(v >> 8);
            buf[n++] = (unsigned char)v;
            i += 4;
        }
        if (i >= inLength) break;
        unsigned char c = in[i];
        // The first '=' ends the data; what follows it is not read.
        if (c == '=') { sawPad = true; break; }
        int v = t.v[c];
        // Other characters outside the alphabet, such as line breaks, are skipped.
        if (v < 0) continue;
        acc = (acc << 6) | unsigned(v);
        if (++pending == 4) {
            buf[n++] = (unsigned char)(acc >> 16);
            buf[n++] = (unsigned char)(acc >> 8);
            buf[n++] = (unsigned char)acc;
            acc = 0;
            pending = 0;
        }
    }
    if (sawPad) {
        // A single character carries 6 bits, too few for a byte, so this is an error.
        if (pending == 1) return -1;
        // Two characters hold 12 bits, of which the low 4 are filler: "TQ==" gives 1232, and
        // shifted right by 4 that is 77, 'M'. Three hold 18 bits, so two bytes remain and 2 bits
        // are dropped.
        if (pending == 2) buf[n++] = (unsigned char)(acc >> 4);
        else if (pending == 3) {
            buf[n++] = (unsigned char)(acc >> 10);
            buf[n++] = (unsigned char)(acc >> 2);
        }
    }
    // The terminating zero is not part of the returned length; the extra room in the buffer covers
    // it.
    buf[n] = 0;
    return long(n);
}

int base64DecodeWithAlphabet(const unsigned char* in, unsigned int inLength, unsigned char** out,
                             const char* alphabet) {
    *out = nullptr;
    if (!alphabet) return 0;
    unsigned char* buf = new unsigned char[size_t(inLength) * 3 / 4 + 4];
    long n = decodeInto(in, inLength, buf, alphabet);
    // Failure and empty output both return 0; the caller can tell them apart because *out stays
    // null on failure.
    if (n < 0) {
        delete[] buf;
        return 0;
    }
    *out = buf;
    return int(n);
}

namespace {
// Writes (inLength + 2) / 3 * 4 characters to o.
size_t encodeInto(const unsigned char* in, size_t inLength, char* o, const char* alphabet) {
    size_t k = 0;
    size_t i = 0;
    // Written as i + 2 < inLength because inLength - 2 would wrap round for inputs shorter than 2
    // bytes.
    for (; i + 2 < inLength; i += 3) {
        unsigned int v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        // The mask gives indices from 0 to 63, so the alphabet must hold at least 64 characters.
        o[k++] = alphabet[(v >> 18) & 63];
        o[k++] = alphabet[(v >> 12) & 63];
        o[k++] = alphabet[(v >> 6) & 63];
        o[k++] = alphabet[v & 63];
    }
    // One byte is left: its 8 bits are filled up with zeros to 12, making two characters and two
    // pads, so "M" becomes "TQ==".
    if (inLength - i == 1) {
        unsigned int v = unsigned(in[i]) << 16;
        o[k++] = alphabet[(v >> 18) & 63];
        o[k++] = alphabet[(v >> 12) & 63];
        o[k++] = '=';
        o[k++] = '=';
    } else if (inLength - i == 2) {
        unsigned int v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8);
        o[k++] = alphabet[(v >> 18) & 63];
        o[k++] = alphabet[(v >> 12) & 63];
        o[k++] = alphabet[(v >> 6) & 63];
        o[k++] = '=';
    }
    return k;
}
}  // namespace

int base64EncodeWithAlphabet(const unsigned char* in, unsigned int inLength, char** out, const char* alphabet) {
    // Rounds up to whole groups of three bytes: 5 bytes give 7 / 3 = 2 groups, or 8 characters.
    // The allocation adds one for the terminating zero.
    size_t len = (size_t(inLength) + 2) / 3 * 4;
    char* o = new char[len + 1];
    size_t k = encodeInto(in, inLength, o, alphabet);
    o[k] = 0;
    *out = o;
    return int(k);
}

std::string base64Decode(const std::string& in, const char* alphabet, bool* ok) {
    std::string r;
    long n = -1;
    if (alphabet) {
        r.resize(in.size() * 3 / 4 + 4);
        n = decodeInto(reinterpret_cast<const unsigned char*>(in.data()), in.size(),
                       reinterpret_cast<unsigned char*>(&r[0]), alphabet);
    }
    // ok separates a failed decode from a valid empty one, as both return an empty string; it may
    // be null.
    if (ok) *ok = n >= 0;
    r.resize(n < 0 ? 0 : size_t(n));
    return r;
}

std::string base64Encode(const std::string& in, const char* alphabet) {
    return base64Encode(in.data(), in.size(), alphabet);
}

std::string base64Encode(const char* data, size_t size, const char* alphabet) {
    // Straight into the result: a save's text is megabytes, copied once less.
    std::string r((size + 2) / 3 * 4, '\0');
    r.resize(encodeInto(reinterpret_cast<const unsigned char*>(data), size, &r[0], alphabet));
    return r;
}

}  // namespace engine
