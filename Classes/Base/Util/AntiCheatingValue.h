#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

// Holder of a gameplay number that keeps its value masked in memory. Reads and
// writes behave exactly like the plain number.
template <class T>
class AntiCheatingValue {
    static_assert(std::is_same<T, int>::value || std::is_same<T, float>::value ||
                      std::is_same<T, long long>::value || std::is_same<T, int64_t>::value,
                  "AntiCheatingValue holds int, float or a 64-bit integer");
    using Bits = typename std::conditional<sizeof(T) == 8, uint64_t, uint32_t>::type;

public:
    AntiCheatingValue() : _key(nextKey()) { set(T()); }
    AntiCheatingValue(T v) : _key(nextKey()) { set(v); }  // NOLINT: reads as a plain number
    AntiCheatingValue(const AntiCheatingValue& o) : _key(nextKey()) { set(o.get()); }
    AntiCheatingValue& operator=(const AntiCheatingValue& o) {
        set(o.get());
        return *this;
    }
    AntiCheatingValue& operator=(T v) {
        set(v);
        return *this;
    }

    T get() const {
        Bits b = _masked ^ _key;
        T v;
        std::memcpy(&v, &b, sizeof v);
        return v;
    }
    void set(T v) {
        Bits b;
        std::memcpy(&b, &v, sizeof b);
        _masked = b ^ _key;
    }
    operator T() const { return get(); }  // NOLINT

    AntiCheatingValue& operator+=(T v) { set(T(get() + v)); return *this; }
    AntiCheatingValue& operator-=(T v) { set(T(get() - v)); return *this; }
    AntiCheatingValue& operator*=(T v) { set(T(get() * v)); return *this; }
    AntiCheatingValue& operator/=(T v) { set(T(get() / v)); return *this; }
    AntiCheatingValue& operator++() { set(T(get() + 1)); return *this; }
    AntiCheatingValue& operator--() { set(T(get() - 1)); return *this; }
    T operator++(int) { T old = get(); set(T(old + 1)); return old; }
    T operator--(int) { T old = get(); set(T(old - 1)); return old; }

private:
    // The mask never comes from the shared random generator, so masking cannot
    // disturb seeded game sequences.
    static Bits nextKey() {
        static uint64_t state = 0x9E3779B97F4A7C15ull;
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return Bits(z ^ (z >> 31));
    }

    Bits _key;
    Bits _masked = 0;
};

using ACInt = AntiCheatingValue<int>;
using ACFloat = AntiCheatingValue<float>;
using ACInt64 = AntiCheatingValue<long long>;
