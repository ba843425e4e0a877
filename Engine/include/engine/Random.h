#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one shared generator. Only game code draws from it.
std::mt19937& randomEngine();
// Seeds the shared generator and srand48.
void seedRandom(uint32_t seed);
// Uniform on [a, b], both included; a > b logs an assertion and gives a.
int random(int a, int b);
// The same over 64 bits, for ranges past the int one.
int64_t random64(int64_t a, int64_t b);
// Uniform on [a, b).
float random(float a, float b);
float rand_0_1();

}  // namespace engine
