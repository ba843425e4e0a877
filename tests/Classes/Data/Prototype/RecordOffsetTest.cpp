/*
 * Checks that RecordOffset turns a record's address into a signed 32-bit count of record steps and
 * back, and refuses addresses that have no such count. Counting starts from an anchor one step
 * below the first record, so the first record is 1 and 0 is left to mean no record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Data/Prototype/RecordOffset.h"

namespace {

// Eight bytes make one step, so first - 64 lies 56 bytes below the anchor, which is -7.
struct alignas(8) Row {
    char bytes[8];
};

// Addresses are only counted, never read, so made-up ones will do.
const Row* at(uintptr_t address) { return reinterpret_cast<const Row*>(address); }

TEST(RecordOffsetTest, AddressesNearTheAnchorRoundTripAndOthersDoNotFit) {
    const uintptr_t first = uintptr_t(1) << 20;
    const RecordOffset<Row> offsets(at(first));
    struct Case {
        const char* what;
        uintptr_t address;
        bool fits;
        int32_t offset;
    };
    std::vector<Case> cases = {
        {"the first record", first, true, 1},
        {"the next step", first + 8, true, 2},
        {"below the first", first - 64, true, -7},
        {"the anchor itself (no record)", first - 8, false, 0},
        {"off the step", first + 4, false, 0},
    };
    // Addresses more than 32 bits of steps apart only exist with 64-bit pointers.
    if (sizeof(void*) == 8) {
        // The range below reaches one step further than above, as INT32_MIN does. Where anchor -
        // least passes zero it wraps around, which unsigned arithmetic allows.
        const uintptr_t anchor = first - 8, most = uintptr_t(INT32_MAX) * 8, least = (uintptr_t(INT32_MAX) + 1) * 8;
        cases.push_back({"the farthest step above", anchor + most, true, INT32_MAX});
        cases.push_back({"the farthest step below", anchor - least, true, INT32_MIN});
        cases.push_back({"one step beyond above", anchor + most + 8, false, 0});
        cases.push_back({"one step beyond below", anchor - least - 8, false, 0});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t offset = 12345;
        ASSERT_EQ(offsets.encode(at(c.address), offset), c.fits);
        if (!c.fits) continue;
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(offsets.decode(offset), at(c.address));
    }
}

}  // namespace
