/*
 * Runs the tutorial commands one at a time and checks that each takes hold of the screen, waits
 * for the right touch and then gives everything back. A row names a command, the replies fed to
 * it, the expected UI calls and map log, and the id the script has reached: 1 while it waits, 2
 * once it is over. Commands with nothing to wait for finish without a reply, and the same kinds
 * are then run under the skip.
 */
#include <gtest/gtest.h>

#include "Base/Util/GameSetDataManager.h"
#include "CommandTestSupport.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

class TeachCommandTest : public CommandTest {
protected:
    void TearDown() override {
        // The control type lives in a singleton that outlasts the test, so the joystick setting of
        // one row must not leak into later tests.
        GameSetDataManager::getInstance()->setControlType(0);
        CommandTest::TearDown();
    }
};

TEST_F(TeachCommandTest, StepsWaitForTheirTouchAndGiveTheScreenBack) {
    // The first row answers a button step with a tapscreen reply: the wrong kind is ignored, so
    // the step stays at 1 with touch still off. The joystick rows do the same with places: the
    // target is 12,7, so a reply of 12,6 keeps the lesson going and 12,7 ends it.
    const struct {
        const char* command;
        int control;  // 1 joystick
        std::vector<Reply> replies;
        const char* calls;
        const char* map;
        int at;
    } cases[] = {
        {R"({"id":1,"type":"button","texts":["点这里","use_Button"]})", 0, {{"tapscreen", {}}},
         "point use_Button;touch off;skip off;minigame pause", "", 1},
        {R"({"id":1,"type":"button","texts":["点这里","use_Button"]})", 0, {{"button", {}}},
         "point use_Button;touch off;skip off;minigame pause;hide point;touch on;minigame resume", "", 2},
        {R"({"id":1,"type":"tapscreen","text":"点屏幕"})", 0, {{"tapscreen", {}}},
         "tap overlay;touch off;skip off;minigame pause;hide tap overlay;touch on;minigame resume", "", 2},
        {R"({"id":1,"type":"joystick","text":"走过去","parameters":{"x":12,"y":7}})", 1, {{"joystick", {12, 6}}},
         "joystick panel;touch off;skip off", "lesson 12,7", 1},
        {R"({"id":1,"type":"joystick","text":"走过去","parameters":{"x":12,"y":7}})", 1, {{"joystick", {12, 7}}},
         "joystick panel;touch off;skip off;hide joystick panel;touch on", "lesson 12,7;lesson over", 2},
        // Tap-to-move players skip the joystick lesson.
        {R"({"id":1,"type":"joystick","text":"走过去","parameters":{"x":12,"y":7}})", 0, {}, "", "", 2},
        {R"({"id":1,"type":"mainuivisible","parameters":{"visible":0}})", 0, {}, "hud off", "", 2},
        {R"({"id":1,"type":"mainuivisible","parameters":{"visible":1}})", 0, {}, "hud on", "", 2},
        {R"({"id":1,"type":"addteachnode","texts":["","teach_Node"],"parameters":{"state":1,"x":3,"y":4}})", 0, {},
         "", "marker 1 teach_Node 3,4", 2},
        {R"({"id":1,"type":"addteachkeyid","parameters":{"id":1001}})", 0, {}, "", "", 2},
    };
    useMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Set for every row, since the joystick rows would otherwise leave their value to the rows
        // after them.
        GameSetDataManager::getInstance()->setControlType(c.control);
        run(c.command);
        feed(c.replies);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(mapLog(), c.map);
        EXPECT_EQ(at(), c.at);
    }
    EXPECT_EQ(TeachManager::getInstance()->getTeachKeyId(), 1001);
}

TEST_F(TeachCommandTest, AButtonThatCannotBePointedAtPassesAtOnce) {
    // The UI stub answers while the command is still pointing. The step is then over before it
    // turns touch off or pauses the minigame, so only the closing calls appear.
    cui->answerButtonAtOnce = true;
    run(R"({"id":1,"type":"button","texts":["点这里","gone_Button"]})");
    EXPECT_EQ(calls(), "point gone_Button;hide point;touch on;minigame resume");
    EXPECT_EQ(at(), 2);
}

TEST_F(TeachCommandTest, SkippedBeforeTheyBegin) {
    useMap();
    const struct {
        const char* command;
        const char* calls;
        const char* map;
        int at;
    } cases[] = {
        // Pointing steps stop the skip and begin.
        {R"({"id":1,"type":"button","texts":["点这里","use_Button"]})", "point use_Button;touch off;skip off;minigame pause",
         "", 1},
        {R"({"id":1,"type":"tapscreen","text":"点屏幕"})", "tap overlay;touch off;skip off;minigame pause", "", 1},
        // The others are applied by the skip.
        {R"({"id":1,"type":"mainuivisible","parameters":{"visible":0}})", "hud off", "", 2},
        {R"({"id":1,"type":"addteachnode","texts":["","teach_Node"],"parameters":{"state":0,"x":3,"y":4}})", "",
         "marker 0 teach_Node 3,4", 2},
        {R"({"id":1,"type":"addteachkeyid","parameters":{"id":1009}})", "", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command, true);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(mapLog(), c.map);
        EXPECT_EQ(at(), c.at);
    }
    // A different id from the 1001 used above, so a value left over from that test could not
    // satisfy this check.
    EXPECT_EQ(TeachManager::getInstance()->getTeachKeyId(), 1009);
}

}  // namespace
