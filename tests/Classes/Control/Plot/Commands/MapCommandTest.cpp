#include <gtest/gtest.h>

#include "Base/Event/PartyEvents.h"
#include "CommandTestSupport.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

class MapCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        recorder->listen<ChangeSkinEvent>("ChangeSkinEvent", [this](ChangeSkinEvent* e) {
            skins.push_back(std::to_string(e->getSpriteId()) + " " + e->getFileName() + " " + e->getSkinName());
            return std::string();
        });
    }
    std::vector<std::string> skins;
};

struct Case {
    const char* command;
    std::vector<Reply> replies;
    const char* map;  // the stage's and actors' calls
    int at;
};

const Reply kToPlace{"toplace", {2, 4}};

TEST_F(MapCommandTest, EachKindCallsTheMapAndCountsItsReplies) {
    const Case cases[] = {
        {R"({"id":1,"type":"toplace","parameters":[{"spritetype":1,"x":1,"y":2},{"spritetype":2,"spriteid":4,"x":3,"y":4},
            {"spritetype":1,"x":5,"y":6}]})", {kToPlace, kToPlace}, "move 0 to 1,2;move 4 to 3,4;move 0 to 5,6", 1},
        {R"({"id":1,"type":"toplace","parameters":[{"spritetype":1,"x":1,"y":2},{"spritetype":2,"spriteid":4,"x":3,"y":4},
            {"spritetype":1,"x":5,"y":6}]})", {kToPlace, {"face", {}}, kToPlace, kToPlace},
         "move 0 to 1,2;move 4 to 3,4;move 0 to 5,6", 2},
        // As the player sees it: facing 3, (2, 1) is (1, -2) from the player's tile.
        {R"({"id":1,"type":"toplace","parameters":{"spritetype":2,"spriteid":4,"x":2,"y":1,"face":3,"pspace":2}})",
         {kToPlace}, "move 4 to 11,8", 2},
        // A missing actor never answers: counted at once.
        {R"({"id":1,"type":"toplace","parameters":{"spritetype":2,"spriteid":9,"x":2,"y":1}})", {}, "", 2},
        {R"({"id":1,"type":"toplace","parameters":[{"spritetype":2,"spriteid":9},{"spritetype":2,"spriteid":4}]})", {},
         "move 4 to 0,0", 1},
        {R"({"id":1,"type":"toplace"})", {}, "", 2},
        {R"({"id":1,"type":"spritevisible","parameters":[{"spritetype":2,"spriteid":4},{"spritetype":1,"visible":1}]})",
         {}, "hide 4;store 2/4=0;show 0", 2},
        {R"({"id":1,"type":"tempnpc","parameters":[{"npcid":7,"visible":1,"x":1,"y":2,"speedscale":2},
            {"npcid":8,"visible":1,"x":3,"y":4}]})", {{"tempnpc", {}}, {"tempnpc", {}}},
         "tempnpc 7 on 1,2 speed 2;tempnpc 8 on 3,4 speed 2", 2},
        {R"({"id":1,"type":"tempeffect","parameters":{"effectid":3,"visible":1}})", {{"tempeffect", {}}},
         "tempeffect 3 on speed 0 loop 0", 2},
        {R"({"id":1,"type":"face","parameters":[{"spritetype":2,"spriteid":4,"face":3},{"spritetype":1,"face":1}]})",
         {{"face", {2, 4}}}, "icon 4 3;icon 0 1", 1},
        {R"({"id":1,"type":"face","parameters":{"spritetype":2,"spriteid":9,"face":3}})", {}, "", 2},
        {R"({"id":1,"type":"toface","parameters":{"spritetype":2,"spriteid":4}})", {{"toface", {}}}, "turn 4 3", 2},
        {R"({"id":1,"type":"toface","parameters":{"spritetype":7,"spriteid":4,"face":1}})", {}, "", 2},
        {R"({"id":1,"type":"screenmove","parameters":{"x":-1,"y":-1}})", {{"screenmove", {}}}, "view -1,-1", 2},
        {R"({"id":1,"type":"screenmove","parameters":{"x":3,"y":4,"stop":1}})", {}, "view 3,4 stop", 1},
        {R"({"id":1,"type":"screenshake"})", {{"screenshake", {}}}, "", 2},
        {R"({"id":1,"type":"screenshake"})", {}, "", 1},
        {R"({"id":1,"type":"screenshake","parameters":{"type":2}})", {}, "", 2},  // endless: answers at once
        {R"({"id":1,"type":"screenshake","parameters":{"state":0,"type":2}})", {}, "", 2},
        {R"({"id":1,"type":"screenshake","parameters":{"type":5}})", {}, "", 2},  // no such shake
        {R"({"id":1,"type":"tomap","parameters":{"exit":2000301}})", {}, "change map 2000301", 2},
        {R"({"id":1,"type":"tomap"})", {}, "", 2},
        {R"({"id":1,"type":"areamapmove","parameters":{"map":20003}})", {{"areamapmove", {}}}, "area map 20003", 2},
        {R"({"id":1,"type":"skin","texts":["hero2.json","skin2"],"parameters":{"spriteid":100002}})", {}, "", 2},
        {R"({"id":1,"type":"skin","parameters":{"spriteid":100002}})", {}, "", 2},
    };
    useMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        feed(c.replies);
        EXPECT_EQ(mapLog(), c.map);
        EXPECT_EQ(at(), c.at);
        stage->layer->stopAllActions();
    }
    EXPECT_EQ(skins, (std::vector<std::string>{"100002 hero2.json skin2"}));
    EXPECT_TRUE(engine::logSink().contains("震屏类型无效"));
}

TEST_F(MapCommandTest, AirTalkShowsItsTextLines) {
    useMap();
    run(R"({"id":1,"type":"airtalk","texts":["啊","哦"],"parameters":[{"spritetype":2,"spriteid":4,"index":1},
        {"spritetype":1,"index":0}]})");
    EXPECT_EQ(calls(), "skip on;airtalk 2/4 哦;airtalk 1/0 啊");
    feed({{"airtalk", {}}});
    EXPECT_EQ(at(), 1);
    postGameEvent<PlotEventSkipEvent>();
    EXPECT_EQ(calls(), "skip on;airtalk 2/4 哦;airtalk 1/0 啊;hide airtalk");
    EXPECT_EQ(at(), 2);
    run(R"({"id":1,"type":"airtalk","text":"啊","parameters":{"spritetype":2,"spriteid":4,"index":3}})");
    EXPECT_EQ(at(), 2);  // no such line
}

TEST_F(MapCommandTest, SkippedTheyPlaceAtOnce) {
    useMap();
    const struct {
        const char* command;
        bool running;  // skipped while running, else before it began
        const char* map;
        int at;
    } cases[] = {
        {R"({"id":1,"type":"toplace","parameters":{"spritetype":1,"x":1,"y":2}})", false, "move 0 to 1,2 at once;camera",
         2},
        {R"({"id":1,"type":"toplace","parameters":{"spritetype":2,"spriteid":4,"x":1,"y":2}})", true,
         "move 4 to 1,2;move 4 to 1,2 at once", 2},
        {R"({"id":1,"type":"spritevisible","parameters":{"spritetype":2,"spriteid":4,"visible":1}})", false,
         "show 4;store 2/4=1", 2},
        {R"({"id":1,"type":"tempnpc","parameters":{"npcid":7,"visible":1}})", false, "tempnpc 7 on 0,0 speed 1 at once", 2},
        {R"({"id":1,"type":"tempeffect","parameters":{"effectid":3}})", true,
         "tempeffect 3 off speed 0 loop 0;tempeffect 3 off speed 0 loop 0 at once", 2},
        {R"({"id":1,"type":"face","parameters":{"spritetype":2,"spriteid":4,"face":3}})", false, "", 2},
        {R"({"id":1,"type":"face","parameters":{"spritetype":2,"spriteid":4,"face":3}})", true, "icon 4 3;icon off 4", 2},
        {R"({"id":1,"type":"toface","parameters":{"spritetype":2,"spriteid":4,"face":2}})", false, "turn 4 2", 2},
        {R"({"id":1,"type":"screenmove","parameters":{"x":3,"y":4}})", false, "view 3,4 at once", 2},
        {R"({"id":1,"type":"areamapmove","parameters":{"map":20003}})", false, "area map 20003 at once", 2},
        // The skip stops at a map change and makes it.
        {R"({"id":1,"type":"tomap","parameters":{"exit":2000301}})", false, "change map 2000301", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.running) {
            run(c.command);
            postGameEvent<PlotEventSkipEvent>();
        } else {
            run(c.command, true);
        }
        EXPECT_EQ(mapLog(), c.map);
        EXPECT_EQ(at(), c.at);
    }
    // An endless shake skipped before it began is switched on, as running it would.
    run(R"({"id":1,"type":"screenshake","parameters":{"type":2}})", true);
    EXPECT_TRUE(stage->layer->getActionByTag(PlotMapEffects::ShakeForever));
    EXPECT_EQ(at(), 2);
    run(R"({"id":1,"type":"screenshake","parameters":{"state":0,"type":2}})", true);
    EXPECT_FALSE(stage->layer->getActionByTag(PlotMapEffects::ShakeForever));
    run(R"({"id":1,"type":"skin","texts":["a.json","b"],"parameters":{"spriteid":3}})", true);
    EXPECT_EQ(skins, (std::vector<std::string>{"3 a.json b"}));
}

TEST_F(MapCommandTest, WithoutAMapNothingWaits) {
    for (const char* c : {R"({"id":1,"type":"toplace","parameters":{"spritetype":1}})",
                          R"({"id":1,"type":"tempnpc","parameters":{"npcid":7}})",
                          R"({"id":1,"type":"tempeffect","parameters":{"effectid":7}})",
                          R"({"id":1,"type":"face","parameters":{"spritetype":1}})",
                          R"({"id":1,"type":"toface","parameters":{"spritetype":1}})",
                          R"({"id":1,"type":"screenmove"})", R"({"id":1,"type":"screenshake"})",
                          R"({"id":1,"type":"areamapmove","parameters":{"map":1}})",
                          R"({"id":1,"type":"spritevisible","parameters":{"spritetype":1}})",
                          R"({"id":1,"type":"tomap","parameters":{"exit":2000301}})"}) {
        SCOPED_TRACE(c);
        run(c);
        EXPECT_EQ(at(), 2);
    }
}

}  // namespace
