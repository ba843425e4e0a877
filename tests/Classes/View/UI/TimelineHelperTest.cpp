#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "LayoutCaseName.h"
#include "UiTestSupport.h"
#include "View/UI/System/WaitingUILayer.h"
#include "View/UI/TimelineHelper.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"

namespace {

// A layout animation the game plays by name, and the layout that must hold it.
struct Clip {
    const char* layout;
    const char* name;  // the animation
};
void PrintTo(const Clip& c, std::ostream* os) { *os << c.layout << " " << c.name; }

class TimelineHelperTest : public UiTest, public testing::WithParamInterface<Clip> {
protected:
    // The sample layout, with the animation's name changed when renamed, in the folder searched first.
    void copyLayout(bool renamed) {
        std::string text = testenv::readFile(testenv::sampleResources() + "/ui/" + GetParam().layout);
        const std::string member = std::string("\"name\": \"") + GetParam().name + "\"";
        const size_t at = text.find(member);
        ASSERT_NE(at, std::string::npos) << GetParam().layout;
        if (renamed) text.replace(at, member.size(), std::string("\"name\": \"") + GetParam().name + "_gone\"");
        writeLayout(GetParam().layout, text);
        engine::forgetDamagedFiles();
    }
    void play() {
        engine::FileUtils::getInstance()->addSearchPath("effect");  // the forging layout's particles
        engine::Node* root = engine::CSLoader::createNode(GetParam().layout);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        runLayoutTimeline(root, GetParam().layout, GetParam().name, false);
    }
};

TEST_P(TimelineHelperTest, AnAnimationTheLayoutLacksIsToldOnceNamingTheLayout) {
    copyLayout(true);
    play();
    const auto told = engine::damagedFiles();
    ASSERT_EQ(told.size(), 1u) << told[0].what;
    EXPECT_EQ(told[0].file, GetParam().layout);
    EXPECT_EQ(told[0].what, std::string("layout: \"") + GetParam().layout + "\" has no \"" + GetParam().name + "\"");
}

TEST_P(TimelineHelperTest, TheSampleLayoutHoldsItsAnimation) {
    copyLayout(false);
    play();
    for (const auto& f : engine::damagedFiles()) ADD_FAILURE() << f.file << ": " << f.what;
}

// Every animation the screens play through the helper without a fall-back of their own.
INSTANTIATE_TEST_SUITE_P(Layouts, TimelineHelperTest,
                         testing::Values(Clip{"WaitingUI.csb", "animation0"}, Clip{"ContinuousLoginUI.csb", "animation1"},
                                         Clip{"ContinuousTopUpUI.csb", "animation1"},
                                         Clip{"DuanZaoCalculationUI.csb", "animation0"},
                                         Clip{"LoadingGameUI.csb", "word_animation"}, Clip{"CoverUI.csb", "animation0"},
                                         Clip{"CoverUI.csb", "animation1"}),
                         layoutCaseName<Clip>);

class TimelineHelperScreenTest : public UiTest {
protected:
    void TearDown() override {
        WaitingUILayer::destroyInstance();
        UiTest::TearDown();
    }
};

// The waiting screen, as a payment opens it: its clip renamed is one line naming the layout; its
// layout missing is the loader's line alone.
TEST_F(TimelineHelperScreenTest, TheWaitingScreenTellsItsLayoutOnce) {
    std::string text = testenv::readFile(testenv::sampleResources() + "/ui/WaitingUI.csb");
    text.replace(text.find("\"animation0\""), 12, "\"animation9\"");
    writeLayout("WaitingUI.csb", text);
    engine::forgetDamagedFiles();
    WaitingUILayer::getInstance()->show();
    auto told = engine::damagedFiles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].what, "layout: \"WaitingUI.csb\" has no \"animation0\"");
    WaitingUILayer::getInstance()->hide();

    std::remove((writable() + "WaitingUI.csb").c_str());
    engine::FileUtils::getInstance()->setSearchPaths({writable()});
    engine::forgetDamagedFiles();
    WaitingUILayer::getInstance()->show();
    told = engine::damagedFiles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].what, "layout: WaitingUI.csb is missing");
}

}  // namespace
