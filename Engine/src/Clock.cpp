/*
 * Gives the current time from the system clock, a fixed value or the director's frame count, by
 * one process-wide mode set through setWallClock.
 */
#include "engine/Clock.h"

#include <chrono>

#include "engine/Director.h"

namespace engine {

namespace {
WallClockMode g_mode = WallClockMode::Real;
int64_t g_base = 0;
}  // namespace

void setWallClock(WallClockMode mode, int64_t millis) {
    g_mode = mode;
    g_base = millis;
}
WallClockMode wallClockMode() { return g_mode; }

int64_t nowMillis() {
    switch (g_mode) {
        case WallClockMode::Fixed:
            return g_base;
        case WallClockMode::FrameDriven:
            // Sixty frames make a second: 90 frames give g_base + 1500.
            return g_base + int64_t(Director::getInstance()->getTotalFrames() * 1000 / 60);
        case WallClockMode::Real:
        default:
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
    }
}

int64_t nowSeconds() {
    int64_t ms = nowMillis();
    // Rounds down below zero too: -1500 ms gives -(2499 / 1000) = -2, where plain division gives
    // -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace engine
