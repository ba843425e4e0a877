/*
 * Gives colours as plain values, in bytes or in floats, along with text alignments and a number
 * formatter. A colour left unset is white, opaque where it has an alpha, and only the byte forms
 * can be compared.
 */
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    // Larger numbers wrap to a byte instead of clamping: 300 arrives as 44.
    Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, so a three-channel colour never gains an alpha unnoticed; it is opaque unless told
    // otherwise.
    explicit Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    Color4F() = default;
    Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    static const Color4F WHITE, BLACK;
};

// Nine-slice insets and similar.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Shortest text for a number: at most 2 decimals, trailing zeros trimmed.
std::string formatNumber(double v);

}  // namespace engine
