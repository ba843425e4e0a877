/*
 * Checks how plot commands act on the map: moving, turning, hiding and shaking things, changing
 * maps, and the changes around a running story. PlotMapEffects works on a stage double whose
 * actors write to the same log as the stage, so one list shows the order of all calls. Replies to
 * the script are read separately from the recorded events. Timed effects advance only through
 * frames(), and the frame counts in the tests leave a margin on both sides of the expected moment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Plot/PlotMapEffects.h"
#include "PlotTestSupport.h"

using plottest::StoryTest;

namespace {

// Cuts the coordinates down to whole numbers, so 368.0 and 336.0 become "368,336" and a fraction
// would not show.
std::string at(const engine::Vec2& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

// An actor that notes what it is asked and answers the way the map's actors do.
class ActorDouble : public PlotMapActor {
public:
    // The log is held by reference and belongs to the stage double, which must outlive the actor.
    // The node is retained here and released in the destructor, so it lives as long as the double
    // does.
    ActorDouble(int type, int uid, std::vector<std::string>& log) : type(type), uid(uid), log(log) {
        node = engine::Node::create();
        node->retain();
    }
    ~ActorDouble() override { node->release(); }
    engine::Node* getActorNode() override { return node; }
    // Replies inside the call, so a test sees the answer without stepping a frame. The speed is
    // logged as a whole number and the reversed flag is not logged.
    void moveToPosition(const engine::Vec2& target, float speed, int face, bool reversed) override {
        log.push_back("move " + at(target) + " speed " + std::to_string(int(speed)) + " face " + std::to_string(face));
        postPlotEventProcess("toplace", {type, uid});
    }
    void setActorVisible(bool v) override { log.push_back(std::string(v ? "show " : "hide ") + std::to_string(uid)); }
    // A fixed answer, which lets a test tell a face worked out from a position from one that was
    // passed in.
    int faceToPosition(const engine::Vec2&) override { return 3; }
    void setActionState(int a, int face) override { log.push_back("stand face " + std::to_string(face)); }
    void showFaceIcon(int id) override { log.push_back("icon " + std::to_string(id)); }
    void hideFaceIcon() override { log.push_back("icon off"); }
    engine::Vec2 getBubbleDialogNodePosition() override { return engine::Vec2(5, 6); }
    void playAnimation(const std::string& name) override { log.push_back("play " + name); }
    int type, uid;
    engine::Node* node;
    std::vector<std::string>& log;
};

// A 32-point tile grid with the player on tile (10, 10) facing up.
class StageDouble : public PlotMapStage {
public:
    // The layer and the NPC's node are put into the running scene so that timed actions on them
    // move on with each frame.
    StageDouble() : player(1, 0, log), npc(2, 4, log), tile(5, 9, log), train(5, 77, log) {
        layer = engine::Node::create();
        layer->retain();
        engine::Director::getInstance()->getRunningScene()->addChild(layer);
        engine::Director::getInstance()->getRunningScene()->addChild(npc.node);
    }
    ~StageDouble() override { layer->release(); }
    // Type 1 gives the player whatever the id; the other types need the exact id. Null stands for
    // an actor that is not on this map, as with NPC 99 or 55 in the tests.
    PlotMapActor* getVillageSprite(int type, int id) override {
        if (type == 1) return &player;
        if (type == 2 && id == 4) return &npc;
        if (type == 5 && id == 9) return &tile;
        if (type == 5 && id == 77) return &train;
        return nullptr;
    }
    engine::Vec2 getPlayerTileCoord() override { return engine::Vec2(10, 10); }
    int getPlayerFace() override { return face; }
    // Gives the middle of the tile: tile (11, 10) becomes 11 * 32 + 16 = 368 and 10 * 32 + 16 =
    // 336.
    engine::Vec2 positionForTileCoord(const engine::Vec2& t) override { return engine::Vec2(t.x * 32 + 16, t.y * 32 + 16); }
    void setPlayerControlType(int t) override { log.push_back("control " + std::to_string(t)); }
    void stopPlayerWalk() override { log.push_back("stop walk"); }
    void viewpointUpdate() override { log.push_back("camera"); }
    void setViewpointFollow(bool f) override { log.push_back(f ? "follow" : "hold"); }
    engine::Node* getStageNode() override { return layer; }
    // The offset differs per axis, so a result shows whether the conversion was applied and
    // whether the axes were mixed up.
    engine::Vec2 tileMapToWorld(const engine::Vec2& p) override { return engine::Vec2(p.x + 100, p.y + 200); }
    void storeSpriteState(int type, int id, bool v) override {
        log.push_back("store " + std::to_string(type) + "/" + std::to_string(id) + "=" + std::to_string(v));
    }
    void setSpriteTileCollide(int uid, bool b) override { log.push_back(std::string(b ? "block " : "free ") + std::to_string(uid)); }
    int getMapId() override { return 20002; }
    // Exits 501 and 3002 have a train, actor 77; 0 means the exit has none and the map changes at
    // once.
    int getExitAniSpriteId(int exitId) override { return exitId == 501 || exitId == 3002 ? 77 : 0; }
    void changeMap(int exitId) override { log.push_back("change map " + std::to_string(exitId)); }
    void setPlayerGuideIconVisible(bool v) override { log.push_back(v ? "arrow on" : "arrow off"); }
    void addTouchFilter() override { log.push_back("filter on"); }
    void removeTouchFilter() override { log.push_back("filter off"); }
    void setSpriteIconVisible(bool v) override { log.push_back(v ? "icons on" : "icons off"); }
    void setMainUiVisible(bool v) override { log.push_back(v ? "hud on" : "hud off"); }
    int getNpcBranchTaskKeyId(int) override { return 0; }
    int getNpcTalkSound(int) override { return 0; }
    // Declared ahead of the actors, which keep a reference to it: members are built in this order
    // and destroyed in reverse, so the log outlasts them.
    std::vector<std::string> log;
    int face = 1;
    ActorDouble player, npc, tile, train;
    engine::Node* layer;
};

class PlotMapEffectsTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        stage = new StageDouble();
        effects = new PlotMapEffects(stage);
    }
    // The effects object was built on the stage pointer, so it is deleted before the stage.
    void TearDown() override {
        delete effects;
        delete stage;
        StoryTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::host::step();
    }
    StageDouble* stage = nullptr;
    PlotMapEffects* effects = nullptr;
    std::vector<std::string> replies() const { return recorded("PlotEventProcessEvent"); }
};

// Mode 0 takes the numbers as a tile, mode 1 adds them to the player's tile, and mode 2 turns the
// offset with the face first. For offset (1, 2) from (10, 10), face 1 adds it, face 2 subtracts
// it, and faces 3 and 4 swap the axes: face 3 gives 10 + 2 and 10 - 1. Face 0 in mode 2 stays on
// the player's tile.
TEST_F(PlotMapEffectsTest, TargetTilesByPositionModeAndFace) {
    const engine::Vec2 p(10, 10);
    struct Case {
        int mode, face;
        const char* tile;
    } cases[] = {
        {2, 1, "11,12"}, {2, 2, "9,8"}, {2, 3, "12,9"}, {2, 4, "12,11"}, {2, 0, "10,10"}, {1, 3, "11,12"}, {0, 1, "1,2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(PlotMapEffects::targetTile(1, 2, c.mode, c.face, p)), c.tile) << c.mode << "/" << c.face;
}

// The first call walks: offset (1, 0) leads to tile (11, 10), and the given face 0 is replaced by
// the player's face, 4. The second sets the last flag, so the player is placed with speed 0
// despite the 1.0 passed in, and the camera follows; its offset is turned with the given face 2,
// which leads to tile (10, 9). The third names a missing actor and leaves neither a log entry nor
// a reply.
TEST_F(PlotMapEffectsTest, MovesPlaceOrWalkActorsAndMissingActorsDoNothing) {
    stage->face = 4;
    effects->spriteMoveToPosition(2, 4, 1, 0, 2.0f, 0, 1, false, false);
    effects->spriteMoveToPosition(1, 0, 0, 1, 1.0f, 2, 2, false, true);
    effects->spriteMoveToPosition(2, 99, 0, 0, 1.0f, 0, 0, false, false);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"move 368,336 speed 2 face 4", "control 0",
                                                    "move 336,304 speed 0 face 2", "camera"}));
    EXPECT_EQ(replies(), (std::vector<std::string>{"PlotEventProcessEvent toplace(2,4)", "PlotEventProcessEvent toplace(1,0)"}));
}

// Face 0 asks the actor to turn by position, which the double answers with 3. Of the three calls
// only the first replies: the second is immediate and the third has no actor.
TEST_F(PlotMapEffectsTest, FacesTurnAtOnceAndReplyHalfASecondLaterUnlessImmediate) {
    effects->setSpriteFace(2, 4, 0, false);
    effects->setSpriteFace(2, 4, 2, true);
    effects->setSpriteFace(2, 99, 1, false);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"stand face 3", "stand face 2"}));
    // The reply is due around frame 30, so 29 frames must pass in silence and three more must
    // bring it.
    frames(29);
    EXPECT_TRUE(replies().empty());
    frames(3);
    EXPECT_EQ(replies(), (std::vector<std::string>{"PlotEventProcessEvent toface()"}));
    effects->showSpriteFace(2, 4, 3);
    effects->hideSpriteFace(2, 4);
    effects->showSpriteFace(2, 99, 3);
    EXPECT_EQ(stage->log.back(), "icon off");
    // The actor's point (5, 6) goes through the stage offset and becomes (105, 206). For a missing
    // actor the result is a plain (0, 0), without the offset.
    EXPECT_EQ(at(effects->getSpriteBDialogNodePosition(2, 4)), "105,206");
    EXPECT_EQ(at(effects->getSpriteBDialogNodePosition(7, 1)), "0,0");
}

// Kind 1 replies when the shake is over and puts the layer back where it was. Kind 2 replies at
// once and shakes on until it is stopped, and stopping it sends a second reply. Kind 3 sends no
// reply in the 60 frames watched here.
TEST_F(PlotMapEffectsTest, ShakesReplyAsTheirKindSays) {
    engine::Vec2 start = stage->layer->getPosition();
    effects->showScreenShake(1, 1);
    frames(20);
    EXPECT_TRUE(replies().empty());
    frames(10);
    EXPECT_EQ(replies(), (std::vector<std::string>{"PlotEventProcessEvent screenshake()"}));
    EXPECT_EQ(at(stage->layer->getPosition()), at(start));

    recorder->clear();
    effects->showScreenShake(1, 2);
    EXPECT_EQ(replies(), (std::vector<std::string>{"PlotEventProcessEvent screenshake()"}));
    // Far longer than the shake of kind 1, to show that the tagged action does not run out by
    // itself.
    frames(600);
    EXPECT_NE(stage->layer->getActionByTag(PlotMapEffects::ShakeForever), nullptr);
    effects->showScreenShake(0, 2);
    EXPECT_EQ(stage->layer->getActionByTag(PlotMapEffects::ShakeForever), nullptr);
    EXPECT_EQ(replies().size(), 2u);

    recorder->clear();
    effects->showScreenShake(1, 3);
    frames(60);
    EXPECT_TRUE(replies().empty());
}

// A tile is hidden, stored and then opened for walking, and showing it undoes this in the same
// order. NPC 55 has no actor here, yet its state is stored. The player is only hidden: no state is
// stored for type 1.
TEST_F(PlotMapEffectsTest, VisibilityIsStoredForNpcsAndTilesAndTilesBlockAgain) {
    effects->setSpriteVisible(5, 9, 0);
    effects->setSpriteVisible(5, 9, 1);
    effects->setSpriteVisible(2, 55, 0);  // not on this map: only stored
    effects->setSpriteVisible(1, 0, 0);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"hide 9", "store 5/9=0", "free 9", "show 9", "store 5/9=1",
                                                    "block 9", "store 2/55=0", "hide 0"}));
}

// Exit 500 has no train, so the map changes inside the call. Exit 501 has one: the player is
// hidden, touches are filtered and the change waits for the animation to end, somewhere between
// frame 170 and 185.
TEST_F(PlotMapEffectsTest, MapSelectionGoesAtOnceOrByTrainWithTouchesSwallowed) {
    auto select = [](int to, int exit) {
        postGameEvent<SelectMapUISelectedEvent>([&](SelectMapUISelectedEvent* e) {
            e->setToExitId(to);
            e->setExitId(exit);
        });
    };
    select(3001, 500);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"change map 3001"}));
    stage->log.clear();
    select(3002, 501);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"hide 0", "arrow off", "filter on", "play trainout"}));
    frames(170);
    EXPECT_EQ(stage->log.size(), 4u);
    frames(15);
    EXPECT_EQ(stage->log.back(), "change map 3002");
    stage->log.clear();
    // Arrival relies on the exit id and the train flag kept from the departure. Both are cleared
    // once the train has come in, so a later arrival does not play it again.
    effects->arrive();
    EXPECT_EQ(stage->log, (std::vector<std::string>{"hide 0", "arrow off", "play trainin"}));
    frames(185);
    EXPECT_EQ(stage->log.back(), "arrow on");
    EXPECT_EQ(effects->getLoadExitId(), 0);
    EXPECT_FALSE(effects->getLoadByTrain());
}

TEST_F(PlotMapEffectsTest, AStoryStartingAndEndingHidesAndRestoresTheMapsExtras) {
    writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","conditions_add":{"map":20002}}])");
    writeStory("pEvent11.json", "[]");
    // Called only so that the manager is there before the map notice goes out; the notice is what
    // starts the story.
    manager();
    effects->pushChangeMapEvent();
    EXPECT_TRUE(effects->getIsEventRunning());
    engine::host::step();
    EXPECT_FALSE(effects->getIsEventRunning());
    // The first three entries come from the start of the story and the last three from its end,
    // one frame later because the script is empty.
    EXPECT_EQ(stage->log, (std::vector<std::string>{"stop walk", "icons off", "hud off", "follow", "icons on",
                                                    "hud on"}));
}

// Compares the complete list, so an extra notice fails the test just as a missing or swapped one
// does. Clearing the recorder first drops whatever was recorded during the set-up.
TEST_F(PlotMapEffectsTest, ChangeMapNoticesGoOutInOrder) {
    recorder->clear();
    effects->pushChangeMapEvent();
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{
                                   "PlotEventTriggerEvent tomap(20002)", "TaskProcessEvent 7(20002)",
                                   "VillageChangeMapEvent 0", "AchievementProcessEvent 15(20002)",
                                   "VillageCreateTaskIconEvent", "VillageCreateMainTaskGuideIcon"}));
}

}  // namespace
