/*
 * Draws all its numbers from one shared generator, so the order of calls decides which value each
 * caller gets.
 */
#include "engine/Random.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

std::mt19937& randomEngine() {
    // This is the standard default seed of mt19937: runs repeat the same sequence until seedRandom
    // is called.
    static std::mt19937 gen(5489u);
    return gen;
}

void seedRandom(uint32_t seed) {
    randomEngine().seed(seed);
    srand48(long(seed));
}

namespace {
template <class T>
T drawBetween(T a, T b, const char* who) {
    if (a > b) {
        assertLog(false, std::string(who) + ": lower bound above upper bound");
        return a;
    }
    std::uniform_int_distribution<T> d(a, b);
    return d(randomEngine());
}
}  // namespace

int random(int a, int b) { return drawBetween(a, b, "random"); }

int64_t random64(int64_t a, int64_t b) { return drawBetween(a, b, "random64"); }

float random(float a, float b) {
    // Written as a negation so that a NaN bound also returns a.
    if (!(a < b)) return a;
    std::uniform_real_distribution<float> d(a, b);
    return d(randomEngine());
}

float rand_0_1() { return random(0.f, 1.f); }

}  // namespace engine
