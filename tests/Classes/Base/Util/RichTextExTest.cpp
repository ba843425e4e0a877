/*
 * Checks a rich text widget inside a running scene: how colour marks split a string into coloured
 * characters, how lines are measured and placed, and how a timed reveal runs to its end. The
 * fixture rebuilds the sound and data singletons for each test, because the reveal's ticks are
 * read back from the audio engine's call log. A test sets the text, starts a reveal with a
 * counting callback, then moves time on by a fixed number of passes. Sixty passes make one second,
 * so moments can be expected at exact pass numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/RichTextEx.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/SoundRows.h"
#include "TestEnv.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"

namespace {

using engine::Color3B;
using engine::audio::AudioEngine;

const Color3B kBrown(105, 49, 0), kCream(249, 246, 207), kRed(196, 40, 40), kBlue(0, 123, 180),
    kGreen(2, 150, 6);

class RichTextExTest : public testenv::EngineTest {
protected:
    // Singletons left by an earlier test go before the tables are loaded again, and the scene is
    // running before a test adds its text, since the reveal advances with the passes of that
    // scene.
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        drop();
        AudioEngine::destroyInstance();
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        installSoundRows();  // the typewriter ticks by "Sound" row
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
    }
    void TearDown() override {
        drop();
        AudioEngine::destroyInstance();
        testenv::EngineTest::TearDown();
    }
    static void drop() {
        SoundPlayer::destroyInstance();
        SoundPlayerMedium::destroyInstance();
        GameSetDataManager::destroyInstance();
        PrototypeDataManager::destoryInstance();
    }
    static int ticks() {
        int n = 0;
        // With position 0, rfind can match at the start alone, so this is a prefix test; whatever
        // a log line holds after the file name does not matter.
        for (const auto& line : AudioEngine::getInstance()->callLog())
            if (line.rfind("playEffect SE_6005.mp3", 0) == 0) ++n;
        return n;
    }
    RichTextEx* make(const std::string& text, int kind = 1) {
        auto* r = RichTextEx::create(20, "Thonburi", 0, 0, kind);
        r->setTextEx(text);
        scene->addChild(r);
        return r;
    }
    // Shown characters with their colours, in reading order.
    static std::vector<std::pair<std::string, Color3B>> shown(RichTextEx* r) {
        std::vector<std::pair<std::string, Color3B>> out;
        for (const auto& line : r->getLines())
            for (auto* n : line) out.emplace_back(static_cast<engine::Label*>(n)->getString(), n->getColor());
        return out;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(RichTextExTest, ColourMarks) {
    struct Case {
        std::string text;
        int kind;
        std::vector<std::pair<std::string, Color3B>> expected;
    };
    // A mark is "#" and one digit, and it colours what follows up to the next mark: in "a#1bc#9d"
    // the a keeps the default of its kind, b and c turn red, and d is brown for both kinds. Just
    // one digit is taken, so "#12" shows a red 2. A "#" without a digit after it is shown as text,
    // and in "##2" the second one starts a mark that has nothing left to colour.
    const Case cases[] = {
        {"a#1bc#9d", 2, {{"a", kCream}, {"b", kRed}, {"c", kRed}, {"d", kBrown}}},
        {"a#1bc#9d", 1, {{"a", kBrown}, {"b", kRed}, {"c", kRed}, {"d", kBrown}}},
        {"x#", 2, {{"x", kCream}, {"#", kCream}}},
        {"#a", 2, {{"#", kCream}, {"a", kCream}}},
        {"#12", 2, {{"2", kRed}}},
        {"##2", 2, {{"#", kCream}}},
        {"#3绿色", 2, {{"绿", kGreen}, {"色", kGreen}}},
        {"", 2, {}},
    };
    for (const auto& c : cases) {
        auto* r = make(c.text, c.kind);
        EXPECT_EQ(shown(r), c.expected) << c.text << " kind " << c.kind;
    }
}

TEST_F(RichTextExTest, SingleLineSizeFollowsTheMetrics) {
    auto* r = make("ab中文");
    // Two ASCII characters of half the size, two wide ones.
    EXPECT_FLOAT_EQ(r->getContentSize().width, 20 * 0.5f * 2 + 20 * 2);
    // One line of font size 20 is 25 high, a figure the two-line layout test builds on as well.
    EXPECT_FLOAT_EQ(r->getContentSize().height, 25);
}

TEST_F(RichTextExTest, TypewriterTicksOneCharacterEveryTenthSecond) {
    auto* r = make("一二三四五");
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 1);
    // The characters are laid out at once and merely transparent, so the reveal changes opacity
    // and not the layout.
    for (auto* n : r->getLines()[0]) EXPECT_EQ(n->getOpacity(), 0);
    // Character k ticks at k x 0.1 s (6 passes each); the first at the first pass.
    struct Step { int passes; int ticks; int calls; };
    // The passes add up to 1, 5, 6, 12, 24, 29, 30 and 90. Counting k from 0, ticks fall on pass 1
    // and then on 6, 12, 18 and 24. The last character also gets its full 6 passes, so the
    // callback comes at 5 x 6 = 30 and not with the fifth tick.
    const Step steps[] = {{1, 1, 0}, {4, 1, 0}, {1, 2, 0}, {6, 3, 0}, {12, 5, 0}, {5, 5, 0}, {1, 5, 1}, {60, 5, 1}};
    int total = 0;
    for (const auto& s : steps) {
        engine::host::stepFrames(s.passes);
        total += s.passes;
        EXPECT_EQ(ticks(), s.ticks) << "after " << total << " passes";
        EXPECT_EQ(calls, s.calls) << "after " << total << " passes";
    }
    EXPECT_TRUE(r->getIsTextActionOver());
    for (auto* n : r->getLines()[0]) EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(RichTextExTest, LineFadeEndsAfterOneSecondPerLine) {
    auto* r = RichTextEx::create(20, "Thonburi", 0, 0, 1);
    // The widget has to keep the size given to it: a width of 60 holds three characters of 20, so
    // nine characters make three lines. The size is set before the text, which is wrapped to it.
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize(engine::Size(60, 200));
    r->setTextEx("一二三四五六七八九");
    scene->addChild(r);
    ASSERT_EQ(r->getLines().size(), 3u);
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 2);
    // 90 passes are 1.5 s, which is the whole first line and half of the second: 255 x 0.5 is
    // about 127, with a tolerance for rounding.
    engine::host::stepFrames(90);
    // The second line is half faded in, the third not yet started.
    EXPECT_EQ(r->getLines()[0][0]->getOpacity(), 255);
    EXPECT_NEAR(r->getLines()[1][0]->getOpacity(), 127, 2);
    EXPECT_EQ(r->getLines()[2][0]->getOpacity(), 0);
    // This makes 179 passes, one short of three lines x 60, so the callback must still be waiting.
    engine::host::stepFrames(89);
    EXPECT_EQ(calls, 0);
    engine::host::step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(RichTextExTest, StopEndsOnceAndShowsEverything) {
    auto* r = make("一二三");
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 1);
    // Pass 3 lies after the first tick and before the second at pass 6. The final count of one
    // tick shows that stopping also cancels the ticks still due.
    engine::host::stepFrames(3);
    r->stopTextAction();
    r->stopTextAction();
    EXPECT_EQ(calls, 1);
    for (auto* n : r->getLines()[0]) EXPECT_EQ(n->getOpacity(), 255);
    engine::host::stepFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(RichTextExTest, StopAfterNaturalEndDoesNothing) {
    auto* r = make("一");
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 1);
    // A single character is finished after 6 passes, so the reveal has ended by itself before the
    // stop.
    engine::host::stepFrames(10);
    ASSERT_EQ(calls, 1);
    r->stopTextAction();
    EXPECT_EQ(calls, 1);
}

TEST_F(RichTextExTest, UnknownModeAndEmptyTextWaitForStop) {
    auto* r = make("一二");
    int calls = 0;
    // A mode other than 1 and 2 hides nothing and has no end of its own; the callback is kept
    // until the stop delivers it.
    r->runTextAction([&] { ++calls; }, 3);
    engine::host::stepFrames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r->getLines()[0][0]->getOpacity(), 255);
    r->stopTextAction();
    EXPECT_EQ(calls, 1);

    auto* empty = make("");
    int emptyCalls = 0;
    empty->runTextAction([&] { ++emptyCalls; }, 1);
    engine::host::stepFrames(120);
    EXPECT_EQ(emptyCalls, 0);
    empty->stopTextAction();
    EXPECT_EQ(emptyCalls, 1);
}

TEST_F(RichTextExTest, NewTextDropsTheRunningRevealSilently) {
    auto* r = make("一二三");
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 1);
    engine::host::step();
    // Replacing the text is unlike stopping: the callback is discarded without being called, and
    // the ticks of the old text end with it.
    r->setTextEx("四五");
    engine::host::stepFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(RichTextExTest, CentringAndHeightFit) {
    auto* r = RichTextEx::create(20, "Thonburi", 1, 1, 1);
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize(engine::Size(100, 300));
    r->setTextEx("一二三四五六七");  // 5 wide on the first line, 2 on the second
    scene->addChild(r);
    const auto& lines = r->getLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(r->getContentSize().height, 50);
    EXPECT_FLOAT_EQ(r->getContentSize().width, 100);
    // The full line of 5 x 20 = 100 starts at 0. The second is 40 wide, so it starts at (100 - 40)
    // / 2 = 30 and its next character stands at 50. Lines are placed from the bottom up, 25 apart,
    // and the height shrinks from 300 to 2 x 25.
    EXPECT_FLOAT_EQ(lines[0][0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(lines[0][0]->getPositionY(), 25);
    EXPECT_FLOAT_EQ(lines[1][0]->getPositionX(), 30);
    EXPECT_FLOAT_EQ(lines[1][1]->getPositionX(), 50);
    EXPECT_FLOAT_EQ(lines[1][0]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(r->getRendererContainer()->getPositionY(), 25);
}

TEST_F(RichTextExTest, ResizeKeepsTheRunningReveal) {
    auto* r = make("一二三");
    int calls = 0;
    r->runTextAction([&] { ++calls; }, 1);
    engine::host::step();
    // The new size arrives after the first tick. Three ticks and one callback in the end show that
    // the reveal neither starts over nor loses its callback.
    r->setContentSize(engine::Size(500, 500));
    engine::host::stepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ticks(), 3);
}

}  // namespace
