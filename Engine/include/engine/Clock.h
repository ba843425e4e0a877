#pragma once
#include <cstdint>

namespace engine {

int64_t nowSeconds();
int64_t nowMillis();

enum class WallClockMode { Real, Fixed, FrameDriven };
// Fixed: now = value. FrameDriven: now = value + passes / 60.
void setWallClock(WallClockMode mode, int64_t millis = 0);
WallClockMode wallClockMode();

}  // namespace engine
