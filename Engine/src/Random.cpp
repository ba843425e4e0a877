#include "engine/Random.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine {

std::mt19937& randomEngine() {
    static std::mt19937 gen(5489u);
    return gen;
}

void seedRandom(uint32_t seed) {
    randomEngine().seed(seed);
    srand48(long(seed));
}

int random(int a, int b) {
    if (a > b) {
        assertLog(false, "random: lower bound above upper bound");
        return a;
    }
    std::uniform_int_distribution<int> d(a, b);
    return d(randomEngine());
}

int64_t random64(int64_t a, int64_t b) {
    if (a > b) {
        assertLog(false, "random64: lower bound above upper bound");
        return a;
    }
    std::uniform_int_distribution<int64_t> d(a, b);
    return d(randomEngine());
}

float random(float a, float b) {
    if (!(a < b)) return a;
    std::uniform_real_distribution<float> d(a, b);
    return d(randomEngine());
}

float rand_0_1() { return random(0.f, 1.f); }

}  // namespace engine
