// What the loader's fast paths must keep: the shared codec's results, and no
// allocation for a record that is already cached.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PrototypeTestSupport.h"
#include "Data/Save/SaveCheck.h"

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

// The loader checks and decodes a file in one pass, piece by piece: whatever
// the word, with its check value or without, it decodes as the shared codec
// does, and the check is the one the pack wrote.
TEST(PrototypeDescramble, TheCheckedPassDecodesAsTheSharedCodec) {
    std::string longPlain;
    for (int i = 0; i < 20000; ++i) longPlain += "{\"名字\":[" + std::to_string(i * 7919) + ",2.5,\"x\"]}";
    const std::string longText = scrambleText(longPlain);  // many pieces
    std::string wrapped;
    for (size_t i = 0; i < longText.size(); i += 76) wrapped += longText.substr(i, 76) + "\n";
    const std::string words[] = {
        scrambleText("{\"a\":1}"), scrambleText("ab"), scrambleText("abc"), scrambleText("a"),
        "9eC=", "9=", "!!!!", longText, scrambleText(longPlain + "ab"), wrapped,
        longText.substr(0, 3001) + "\x80\xff" + longText.substr(3001),
        longText.substr(0, 20000) + "=" + longText.substr(20000),
    };
    auto run = [](const std::string& file, std::string* text, bool* ok) {
        std::string out(file.size() / 4 * 3 + 64, '\0');
        size_t n = 0;
        const auto check = PrototypeDataJson::decodeChecked(reinterpret_cast<const unsigned char*>(file.data()),
                                                            file.size(), &out[0], &n, ok);
        *text = out.substr(0, n);
        return check;
    };
    using Check = PrototypeDataJson::Check;
    for (const auto& word : words) {
        SCOPED_TRACE(word.substr(0, 40) + " (" + std::to_string(word.size()) + ")");
        bool sharedOk = false;
        const std::string shared = descrambleText(word, &sharedOk);
        std::string sealed = word;
        savecheck::appendSeal(sealed, sealed.size());
        std::string changed = sealed;
        changed[word.size() / 2] ^= 1;
        struct Case {
            const char* what;
            std::string file;
            Check check;
        };
        const Case cases[] = {
            {"with its check value", sealed, Check::Holds},
            {"with blanks around it", "\n \t" + sealed + "\r\n", Check::Holds},
            {"without one", word, Check::Missing},
            {"a byte changed", changed, Check::Fails},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::string text;
            bool ok = false;
            EXPECT_EQ(run(c.file, &text, &ok), c.check);
            EXPECT_EQ(PrototypeDataJson::checkOf(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size()),
                      c.check);
            if (c.check == Check::Fails) continue;
            EXPECT_EQ(ok, sharedOk);
            if (ok && sharedOk) EXPECT_TRUE(text == shared);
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
