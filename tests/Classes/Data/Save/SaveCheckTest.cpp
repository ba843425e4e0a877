#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveTargetTables.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"

namespace {

using ReadState = SaveDataJson::ReadState;
using savetest::FakeRow;

// The values are the file format: every save written so far carries them.
TEST(SaveCheckTest, TheCheckValueIsFixed) {
    struct Case {
        std::string text;
        uint64_t check;
    };
    const Case cases[] = {
        {"", 0xe752317fde2872c5ull},
        {"a", 0x8d421e9251329564ull},
        {"123456789", 0xbd3363eca1712cf6ull},
        {std::string(100, 'x'), 0x236c2a6ce975b6a9ull},
    };
    for (const auto& c : cases) EXPECT_EQ(savecheck::checkValue(c.text.data(), c.text.size()), c.check) << c.text;
}

// Through the lanes, the eight-byte tail and the byte tail: every byte changed
// to every other value changes the check.
TEST(SaveCheckTest, EverySingleChangedByteChangesTheCheck) {
    std::mt19937 random(7);
    for (size_t size : {1, 7, 8, 9, 31, 32, 33, 40, 71}) {
        std::string text(size, '\0');
        for (char& c : text) c = char(random() & 0xff);
        const uint64_t check = savecheck::checkValue(text.data(), text.size());
        int same = 0;
        for (size_t at = 0; at < size; ++at) {
            std::string changed = text;
            for (int v = 0; v < 256; ++v) {
                if (char(v) == text[at]) continue;
                changed[at] = char(v);
                same += savecheck::checkValue(changed.data(), changed.size()) == check;
            }
        }
        EXPECT_EQ(same, 0) << size;
    }
}

TEST(SaveCheckTest, ASealedTextIsTheScrambledWordAnEqualsSignAndTheCheck) {
    for (size_t size : {0, 1, 2, 3, 4, 5, 6, 100, 4099}) {
        SCOPED_TRACE(size);
        std::string plain;
        for (size_t i = 0; i < size; ++i) plain.push_back(char('A' + i * 7 % 50));
        for (bool scrambled : {true, false}) {
            const std::string body = scrambled ? scrambleText(plain) : plain;
            const std::string sealed = savecheck::sealedText(plain.data(), plain.size(), scrambled);
            ASSERT_EQ(sealed.size(), body.size() + savecheck::kSealSize);
            EXPECT_EQ(sealed.substr(0, body.size()), body);
            char check[24];
            snprintf(check, sizeof check, "=%016llx",
                     (unsigned long long)savecheck::checkValue(body.data(), body.size()));
            EXPECT_EQ(sealed.substr(body.size()), check);
            size_t bodySize = 0;
            EXPECT_EQ(savecheck::openSeal(sealed.data(), sealed.size(), &bodySize),
                      size == 0 ? savecheck::Seal::None : savecheck::Seal::Good);  // no word, no save
            if (scrambled) {
                // A reader that only descrambles stops at the "=" and still finds the text.
                bool ok = false;
                EXPECT_EQ(descrambleText(sealed, &ok), plain);
                EXPECT_TRUE(ok);
            }
        }
    }
}

// A save of a few rows as the store writes it.
std::string storeText(bool encoded) {
    FakeRow a(3), b(41);
    a.name = "林晨";
    SaveTargetTables reg;
    reg.add("Player", 10001, &a);
    reg.add("Item", 300002, &b);
    SaveDataJson json;
    json.setEncoded(encoded);
    std::string text = json.renderAllTargets(reg);
    reg.clear();
    return text;
}

ReadState readBack(const std::string& content, bool encoded, std::string* json = nullptr) {
    std::string text;
    rapidjson::Document document;
    ReadState state = SaveDataJson::readFileText(content, encoded, &text, &document);
    if (json) *json = text;
    return state;
}

// Every byte of a save changed, one at a time, to a random other byte and to a
// random other character of the scramble's alphabet: none loads as a good save.
TEST(SaveCheckTest, NoChangedByteAnywhereLoadsAsAGoodSave) {
    std::mt19937 random(20261228);
    const std::string alphabet = kScrambleAlphabet;
    for (bool encoded : {true, false}) {
        SCOPED_TRACE(encoded ? "scrambled" : "plain");
        const std::string good = storeText(encoded);
        ASSERT_EQ(readBack(good, encoded), ReadState::Loaded);
        int loaded = 0;
        for (size_t at = 0; at < good.size(); ++at) {
            char other;
            do other = char(random() & 0xff); while (other == good[at]);
            char inAlphabet;
            do inAlphabet = alphabet[random() % alphabet.size()]; while (inAlphabet == good[at]);
            for (char changed : {other, inAlphabet, ' ', '='}) {
                if (changed == good[at]) continue;
                std::string damaged = good;
                damaged[at] = changed;
                if (readBack(damaged, encoded) == ReadState::Loaded) {
                    ++loaded;
                    ADD_FAILURE() << "byte " << at << " changed to " << int((unsigned char)changed) << " loads";
                }
            }
        }
        EXPECT_EQ(loaded, 0);
    }
}

// Cut anywhere, a save is no good save; only a cut that takes the check alone
// leaves the whole word, which reads as a save from before the check.
TEST(SaveCheckTest, ACutSaveLoadsOnlyWhenItsWholeWordIsLeft) {
    const std::string good = storeText(true);
    std::string json;
    ASSERT_EQ(readBack(good, true, &json), ReadState::Loaded);
    const size_t body = good.size() - savecheck::kSealSize;
    for (size_t size = 1; size < good.size(); ++size) {
        std::string text;
        const ReadState state = readBack(good.substr(0, size), true, &text);
        EXPECT_EQ(state, size == body ? ReadState::Loaded : ReadState::Damaged) << size;
        if (state == ReadState::Loaded) {
            EXPECT_EQ(text, json);
        }
    }
}

TEST(SaveCheckTest, SavesFromBeforeTheCheckStillLoad) {
    const std::string json = R"({"Item":{"3":{"count":4}}})";
    struct Case {
        const char* what;
        std::string content;
        bool encoded;
        ReadState state;
    };
    const Case cases[] = {
        {"scrambled word", scrambleText(json), true, ReadState::Loaded},
        {"scrambled word and a line end", scrambleText(json) + "\n", true, ReadState::Loaded},
        {"plain JSON", json, false, ReadState::Loaded},
        {"scrambled word and a second one", scrambleText(json) + " " + scrambleText(json), true, ReadState::Damaged},
        {"sealed, then a second word", savecheck::sealedText(json.data(), json.size(), true) + " x", true,
         ReadState::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        EXPECT_EQ(readBack(c.content, c.encoded, &text), c.state);
        if (c.state == ReadState::Loaded) {
            EXPECT_EQ(text, json);
        }
    }
}

}  // namespace
