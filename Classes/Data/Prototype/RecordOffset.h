#pragma once
#include <cstdint>

// A record's address kept as a signed 32-bit count of alignment steps from an
// anchor: half the room of a pointer, so the index of a large table stays in a
// core's own cache. 0 means no record. An address that is off the step or too
// far from the anchor does not fit, and the caller keeps full pointers instead.
template <class T>
class RecordOffset {
public:
    static constexpr uintptr_t kStep = alignof(T);

    RecordOffset() = default;
    // The first address kept gets the offset 1.
    explicit RecordOffset(const T* first) : _anchor(reinterpret_cast<uintptr_t>(first) - kStep) {}

    bool encode(const T* record, int32_t& out) const {
        // Unsigned wrap-around, then read as signed: exact for addresses on
        // either side of the anchor in any pointer width.
        const int64_t diff = int64_t(intptr_t(reinterpret_cast<uintptr_t>(record) - _anchor));
        if (diff % int64_t(kStep) != 0) return false;
        const int64_t steps = diff / int64_t(kStep);
        if (steps == 0 || steps < INT32_MIN || steps > INT32_MAX) return false;
        out = int32_t(steps);
        return true;
    }
    T* decode(int32_t offset) const {
        return reinterpret_cast<T*>(_anchor + uintptr_t(intptr_t(offset)) * kStep);
    }

private:
    uintptr_t _anchor = 0;
};
