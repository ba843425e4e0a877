// What the loader's fast paths must keep: the shared codec's results, and no
// allocation for a record that is already cached.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PrototypeTestSupport.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The counting pair hands memory to and from malloc; the compiler cannot see
// that the two match once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

TEST(PrototypeDescramble, AgreesWithTheSharedCodec) {
    const std::string plain = "{\"名字\":[1,2.5,\"x\"]}";
    const std::string scrambled = scrambleText(plain);
    // Long enough for the wide path, which must hand strays and the end to the exact one.
    std::string longPlain;
    for (int i = 0; i < 500; ++i) longPlain += "{\"名字\":[" + std::to_string(i * 7919) + ",2.5,\"x\"]}";
    const std::string longText = scrambleText(longPlain);
    std::string wrapped;
    for (size_t i = 0; i < longText.size(); i += 76) wrapped += longText.substr(i, 76) + "\n";
    const std::string cases[] = {
        scrambled,
        scrambled.substr(0, 8) + "\n\r \t" + scrambled.substr(8),  // strays are skipped
        scrambled + "trailing",                                    // "=" ends the text
        scrambleText("ab"), scrambleText("abc"), scrambleText("a"),
        "",
        "9e",       // two characters and no pad: dropped
        "9eC=",     // three characters before the pad
        "9=",       // one character before the pad: broken
        "!!!!",
        longText,
        scrambleText(longPlain + "ab"),
        wrapped,
        longText.substr(0, 3001) + "\x80\xff" + longText.substr(3001),
        longText.substr(0, 2000) + "=" + longText.substr(2000),
        longText.substr(0, 4001) + "=",
    };
    for (const auto& c : cases) {
        bool sharedOk = false;
        std::string shared = descrambleText(c, &sharedOk);
        std::string mine;
        bool ok = PrototypeDataJson::descramble(c, mine);
        EXPECT_EQ(ok, sharedOk) << c;
        if (ok) {
            EXPECT_EQ(mine, shared) << c;
        }
    }
}

TEST_F(PrototypeStoreTest, CachedLookupAllocatesNothing) {
    auto* store = loadText(R"({"Sound": {"columnNames": ["name", "keyId"], "101": ["LongEnoughNameToAllocate.mp3", 101]},
                               "LuckyDrawHunling": {"columnNames": ["keyId"], "201": [201]}})");
    ASSERT_NE(store->getDataEntity("Sound", 101), nullptr);
    ASSERT_NE(store->getDataEntity("LuckyDrawHunling", 201), nullptr);
    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) {
        store->getDataEntity("Sound", 101);
        store->getDataEntity("LuckyDrawHunling", 201);  // a name too long for a short string
        store->getKeyIdsInTable("Sound");
    }
    EXPECT_EQ(g_allocations.load(), before);
}

}  // namespace
