/*
 * Builds small village maps and checks what stands on them, what the hero sets off by walking, and
 * what survives damaged map data or saves. The cases run on a shared fixture that holds the map,
 * the player record, a recorder of posted events and the log and assert sinks. A test usually sets
 * flags or swaps a map file, loads or enters a map, steps frames if something has to move, then
 * compares actors, event lines or log lines. Player flags and file overrides have to be in place
 * before the build that should read them. Sinks are emptied just before the action under test, so
 * that a line found there belongs to it.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "VillageTestSupport.h"
#include "engine/DamagedFile.h"

using namespace villagetest;
using engine::Vec2;

class VillageMapActorsTest : public VillageTest {
protected:
    // Looks the NPC up with at(), so an id that is not on the map throws and fails the test at
    // once instead of handing back null.
    VillageNpcControler* npc(int id) const { return map->getNpcMap().at(id); }
    // Chests are held in a list and not by id, hence the search. The result is null for an unknown
    // id, and the tests use it unchecked, so they ask only for chests they expect to be built.
    VillageChestControler* chest(int id) const {
        for (auto* c : map->getChestList())
            if (c->getSpriteUId() == id) return c;
        return nullptr;
    }
};

// Each row starts from empty stored states, applies its flags and enters the town again, because
// the states are read while the actors are built. The first row gives the start states: 101, 102
// and chest 2 on, 104, chest 1 and tile 5 off.
TEST_F(VillageMapActorsTest, WorldFlagsDecideWhichActorsABuildShows) {
    struct Case {
        const char* name;
        std::function<void(PlayerDataManager*)> flags;
        // Expected results after the build: visibility for the NPCs and the tile, opened or not
        // for the chests.
        bool npc101, npc102, npc104, chest1Opened, chest2Opened, tile5;
    };
    const Case cases[] = {
        {"nothing stored", [](PlayerDataManager*) {}, true, true, false, false, true, false},
        {"master hidden hides its follower", [](PlayerDataManager* p) { p->setNpcState(101, 0); },
         false, false, false, false, true, false},
        {"the follower's own state does not count",
         [](PlayerDataManager* p) {
             // 102 follows 101. Its own stored 1 loses to the hidden master, so both are expected
             // to be hidden.
             p->setNpcState(101, 0);
             p->setNpcState(102, 1);
         },
         false, false, false, false, true, false},
        {"stored states win over start states",
         [](PlayerDataManager* p) {
             // Every value here is the opposite of the start state seen in the first row, so a
             // build that ignored the stored value would fail on each of them.
             p->setNpcState(104, 1);
             p->setChestState(1, 1);
             p->setChestState(2, 0);
             p->setSpriteTileState(5, 1);
         },
         true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player record is the same object in all rows. Without clearing, the 0 stored for NPC
        // 101 by the second row would still hide it in the last one, which expects it shown.
        player->npcState().clear();
        player->chestState().clear();
        player->spriteTileState().clear();
        c.flags(player);
        enterMap(2000201);
        // Stops here if the town was not reached, since the lookups below would throw on a map
        // without these ids.
        ASSERT_EQ(map->getMapId(), kTown);
        EXPECT_EQ(npc(101)->isVisible(), c.npc101);
        EXPECT_EQ(npc(102)->isVisible(), c.npc102);
        EXPECT_EQ(npc(104)->isVisible(), c.npc104);
        EXPECT_EQ(chest(1)->getIsOpened(), c.chest1Opened);
        EXPECT_EQ(chest(2)->getIsOpened(), c.chest2Opened);
        EXPECT_EQ(map->getSpriteTileMap().at(5)->isVisible(), c.tile5);
    }
}

// Enters the town 100 times and counts how often NPC 103 is shown. The count must lie from 16 to
// 44, a wide band around 30, so that ordinary luck does not fail the test while a fixed result of
// 0 or 100 does.
TEST_F(VillageMapActorsTest, AnAppearChanceIsDrawnAtEveryBuildAndAStoredStateWins) {
    int shown = 0;
    for (int i = 0; i < 100; ++i) {
        enterMap(2000201);
        shown += npc(103)->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 15);
    EXPECT_LT(shown, 45);
    // -1 is the answer for an NPC without a stored state. Had the first draw been stored, the
    // later builds would have repeated it.
    EXPECT_EQ(player->getNpcState(103), -1);  // never stored
    player->setNpcState(103, 1);
    // At the rate measured above, ten shown builds in a row are very unlikely by luck, so passing
    // means that the stored 1 replaced the draw.
    for (int i = 0; i < 10; ++i) {
        enterMap(2000201);
        EXPECT_TRUE(npc(103)->isVisible());
    }
}

TEST_F(VillageMapActorsTest, NpcsTakeTheirObjectValuesAndDefaults) {
    load(false);
    EXPECT_EQ(npc(101)->getSoundState(), 0);
    EXPECT_EQ(npc(102)->getSoundState(), 1);
    EXPECT_EQ(npc(101)->getFaceState(), Face_Down);
    EXPECT_EQ(npc(104)->getFaceState(), Face_Left);
    // The face of 102 is not fixed, so only the range of the four directions is checked.
    EXPECT_GE(npc(102)->getFaceState(), Face_Up);
    EXPECT_LE(npc(102)->getFaceState(), Face_Right);
    // The number is the id of the area the NPC wanders in, area 1 for NPC 101; 0 stands for no
    // area.
    EXPECT_EQ(npc(101)->getMoveArea(), 1);
    EXPECT_EQ(npc(102)->getMoveArea(), 0);
    EXPECT_EQ(npc(101)->getTileCoord(), Vec2(8, 8));
    EXPECT_EQ(map->getSpriteTileMap().at(6)->getDefaultFaceIconId(), 2);
    EXPECT_NE(map->getSpriteTileMap().at(6)->getDefaultFaceIconNode(), nullptr);
}

TEST_F(VillageMapActorsTest, ExitsAndAreasCoverTheirRectangles) {
    load(false);
    auto* east = map->getExitMap().at(2000201);
    ASSERT_NE(east, nullptr);
    // Rectangles are in tiles: x, y, width, height. This one covers (29,9) and (29,10), which is
    // why the lookup below finds the exit at (29,10) and nothing one column to the left.
    EXPECT_EQ(east->getArea(), engine::Rect(29, 9, 1, 2));
    EXPECT_EQ(east->getToExitId(), 2000301);
    EXPECT_EQ(east->getFaceState(), Face_Right);
    // Markers lie two tiles apart, so an exit two tiles long gets a single one.
    EXPECT_EQ(east->getSpriteList().size(), 1u);
    EXPECT_EQ(map->getExitAtTileCoord(Vec2(29, 10)), east);
    EXPECT_EQ(map->getExitAtTileCoord(Vec2(28, 10)), nullptr);
    auto* south = map->getExitMap().at(2000202);
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->getToExits(), (std::vector<int>{2000301, 2000401}));
    // With several ways on there is no single destination, and the exit gives its own id instead.
    EXPECT_EQ(south->getToExitId(), 2000202);
    EXPECT_EQ(south->getAniSpriteId(), 6);

    struct Case { int id; engine::Rect rect; int type; int storyId; int npcId; };
    const Case cases[] = {{1, {6, 7, 6, 4}, 0, 1, 101}, {2, {18, 2, 2, 2}, 1, 10191, 0}, {3, {24, 4, 2, 2}, 9, 10199, 0},
                          {4, {26, 15, 2, 2}, 2, 10192, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* area = map->getAreaMap().at(c.id);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getArea(), c.rect);
        EXPECT_EQ(area->getType(), c.type);
        EXPECT_EQ(area->getAreaUId(), c.storyId);
        EXPECT_EQ(area->getNpcId(), c.npcId);
        // Probes the first column of the last row, the corner that is lost if height is handled
        // wrongly. For area 1 that is x 6 and y 7 + 4 - 1 = 10.
        EXPECT_EQ(map->getAreaSpriteAtTileCoord(Vec2(c.rect.getMinX(), c.rect.getMaxY() - 1)), area);
    }
    // Only areas with a marker take part in the culling.
    map->spriteVisibleUpdate();
    EXPECT_NE(map->getAreaMap().at(2)->getSprite(), nullptr);
    EXPECT_EQ(map->getAreaMap().at(4)->getSpriteId(), 600002);
    EXPECT_EQ(map->getAreaMap().at(3)->getSprite(), nullptr);
    // Repeated 200 times because the position is random. Area 1 spans x 6 to 11 and y 7 to 10, and
    // the allowed range ends at 10 and 9, so the last column and the last row must not come up.
    for (int i = 0; i < 200; ++i) {
        Vec2 t = map->getAreaMap().at(1)->getRandomPosition();
        ASSERT_TRUE(t.x >= 6 && t.x <= 10 && t.y >= 7 && t.y <= 9) << t.x << "," << t.y;
    }
}

TEST_F(VillageMapActorsTest, TheHeroArrivesAtTheExitFacingBackOrAtTheSavedPoint) {
    load(false);
    // With tiles of 32 units this is 5.5 tiles across and 14.5 up, the middle of a tile and not
    // its corner.
    EXPECT_EQ(map->getVillagePlayerControler()->getPosition(), Vec2(176, 464));
    EXPECT_EQ(map->getVillagePlayerControler()->getFaceState(), Face_Down);
    enterMap(2000301);
    auto* hero = map->getVillagePlayerControler();
    EXPECT_EQ(hero->getPosition(), map->getExitMap().at(2000301)->getPosition());
    EXPECT_EQ(hero->getFaceState(), Face_Right);  // the exit faces left
    enterMap(2000201);
    // The town exit 2000201 faces right, so the arriving hero looks left, into the map.
    EXPECT_EQ(map->getVillagePlayerControler()->getFaceState(), Face_Left);
    engine::logSink().clear();
    enterMap(2000299);  // no such exit on the town
    // An unknown arrival exit does not stop the build: the hero is put on a fixed tile, facing
    // down, and the log names the exit.
    EXPECT_EQ(map->getVillagePlayerControler()->getTileCoord(), Vec2(7, 6));
    EXPECT_EQ(map->getVillagePlayerControler()->getFaceState(), Face_Down);
    EXPECT_TRUE(engine::logSink().contains("arrival exit 2000299 is not on the map"));
}

TEST_F(VillageMapActorsTest, WaveObjectsPulseTheirCarriersAndLaySegments) {
    enterMap(2000301);
    auto* carrier = map->getWaveParentLayer(1);
    // Number of child nodes by wave type. Comparing the whole map also catches a wave of an
    // unexpected type; the 51 wave is present but has no segments of its own.
    std::map<int, size_t> segments;
    for (auto* child : carrier->getChildren())
        if (auto* wave = dynamic_cast<VillageWaveSpriteControler*>(child)) segments[wave->getWaveType()] = wave->getChildrenCount();
    EXPECT_EQ(segments, (std::map<int, size_t>{{11, 1}, {22, 3}, {51, 0}}));
    EXPECT_EQ(carrier->getPosition(), Vec2(320, 192));  // the 51 object's lower-left corner
    // Read before stepping, since the pulse changes the scale of the carrier layer with every
    // stretch of time.
    float start = carrier->getScale();
    engine::host::stepSeconds(0.5);
    EXPECT_LT(carrier->getScale(), start);  // 51 shrinks fast
}

// Runs 2400 frames and checks the tile after each one, so that even a short step out of the area
// is caught and not just a wrong resting place.
TEST_F(VillageMapActorsTest, AWanderingNpcStaysInsideItsArea) {
    load(false);
    auto* walker = npc(101);
    const engine::Rect area = map->getAreaMap().at(1)->getArea();
    int walks = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        engine::host::step();
        Vec2 t = walker->getTileCoord();
        // The maximum sides are exclusive: area 1 starts at x 6 and is 6 wide, so getMaxX() is 12
        // and the last tile allowed is 11.
        ASSERT_TRUE(area.getMinX() <= t.x && t.x < area.getMaxX() && area.getMinY() <= t.y && t.y < area.getMaxY())
            << "frame " << frame << " tile " << t.x << "," << t.y;
    }
    for (const auto& l : linesOf("PlotEventProcessEvent"))
        if (l == "PlotEventProcessEvent toplace(2,101)") ++walks;
    // An NPC that never moved would also stay inside its area. At least three finished walks show
    // that the check above had something to test.
    EXPECT_GE(walks, 3);
    // The player's target stops it where it is; clearing the flag makes it wait again.
    walker->setTargetFlag(1);
    EXPECT_EQ(walker->getMoveState(), VillageNpcControler::MoveState_Stop);
    walker->setTargetFlag(0);
    EXPECT_EQ(walker->getMoveState(), VillageNpcControler::MoveState_Wait);
    // Waiting again starts with a new countdown from 3 to 7, so the NPC does not set off in the
    // same frame in which the hero lets go of it.
    EXPECT_GE(walker->getMoveCountdown(), 3);
    EXPECT_LE(walker->getMoveCountdown(), 7);
}

// Hides the walker and lets ten seconds pass. The state is compared as well as the countdown, so a
// walk begun while hidden would show.
TEST_F(VillageMapActorsTest, AHiddenNpcDoesNotCountDown) {
    load(false);
    auto* walker = npc(101);
    walker->setVisible(false);
    int before = walker->getMoveCountdown();
    engine::host::stepSeconds(10);
    EXPECT_EQ(walker->getMoveCountdown(), before);
    EXPECT_EQ(walker->getMoveState(), VillageNpcControler::MoveState_Wait);
}

TEST_F(VillageMapActorsTest, AChestGrantsItsDropsOnceAndNeverAgainAfterASaveAndALoad) {
    load(false);
    auto* hero = map->getVillagePlayerControler();
    // The hero starts three tiles from the chest at (12,10) and walks straight at it. The chest
    // blocks its own tile, so he ends at (12,9) and opens it from there.
    hero->setPosition(map->positionForTileCoord(Vec2(12, 7)));
    hero->moveToPosition(map->positionForTileCoord(Vec2(12, 10)), 1, 0, 0, 0);
    engine::host::stepSeconds(1.0);
    EXPECT_EQ(hero->getTileCoord(), Vec2(12, 9));  // stops one tile before it
    EXPECT_TRUE(chest(1)->getIsOpened());
    // Both drops come in one event, written as item id, x and amount: 2 of 111002 and 200 of
    // 900001.
    EXPECT_EQ(linesOf("AddDropItemsEvent"), std::vector<std::string>{"AddDropItemsEvent 111002x2,900001x200"});
    EXPECT_EQ(linesOf("AchievementProcessEvent"), std::vector<std::string>{"AchievementProcessEvent 14()"});
    // A second open() must not add another event, so the list still has one line.
    chest(1)->open();
    EXPECT_EQ(linesOf("AddDropItemsEvent").size(), 1u);

    // The world flag goes through the player's save row.
    rapidjson::Document doc;
    doc.SetObject();
    rapidjson::Value row(rapidjson::kObjectType);
    // Writes the record to a row and reads it into a new one, so chest 1 can be open on the next
    // build only if its flag is part of the saved data.
    player->encode(row, doc);
    auto* loaded = PlayerDataManager::create();
    // Held for as long as the map uses it as the player record; the matching release() is at the
    // end of the test.
    loaded->retain();
    loaded->decode(row);
    VillageMapControler::setPlayerRecord(loaded);
    EXPECT_EQ(loaded->getChestState(1), 1);
    enterMap(2000201);
    EXPECT_TRUE(chest(1)->getIsOpened());
    // setIsOpened() changes only what the chest shows. open() goes by the flag in the player
    // record, so a chest that looks closed still grants nothing.
    chest(1)->setIsOpened(false);  // shown closed again, the flag stays
    chest(1)->open();
    EXPECT_TRUE(linesOf("AddDropItemsEvent").empty());
    map->loadingMapProcess(0);
    // The fixture's record goes back in before the loaded one is released, so the map class is not
    // left pointing at a record that may be gone.
    VillageMapControler::setPlayerRecord(player);
    loaded->release();
}

// Follows a walk of two tiles onto the exit frame by frame. A tile takes 12 frames, so nothing may
// happen in the first 23, and the map change is asked for in the 24th.
TEST_F(VillageMapActorsTest, AnExitRepliesAndChangesTheMapOnTheArrivalFrame) {
    int pushed = 0;
    VillageMapControler::hooks().loadingVillageMap = [&pushed] { ++pushed; };
    load(false);
    auto* hero = map->getVillagePlayerControler();
    hero->setPosition(map->positionForTileCoord(Vec2(27, 9)));
    hero->moveToPosition(map->positionForTileCoord(Vec2(29, 9)), 1, 0, 0, 0);
    engine::host::stepFrames(12);
    EXPECT_FALSE(map->getIsLoadingMap());
    engine::host::stepFrames(11);
    EXPECT_FALSE(map->getIsLoadingMap());
    engine::host::step();  // the second tile is reached
    EXPECT_TRUE(map->getIsLoadingMap());
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(map->getLoadMapId(), kWild);
    // The exit walked onto was 2000201. The id kept for loading is that of the exit it leads to,
    // on the other map.
    EXPECT_EQ(map->getLoadExitId(), 2000301);
    EXPECT_EQ(linesOf("PlotEventTriggerEvent"), std::vector<std::string>{"PlotEventTriggerEvent toexit(2000201)"});
    // The step above only asked for the change. load(true) carries it out, and after that the map
    // id is the new one.
    load(true);
    EXPECT_EQ(map->getMapId(), kWild);
}

TEST_F(VillageMapActorsTest, AnExitWithChoicesOpensTheSelectionAndAStoryStopsBoth) {
    int selected = 0;
    VillageMapControler::hooks().showMapSelect = [&selected](int exitId) { selected = exitId; };
    load(false);
    map->getExitMap().at(2000202)->pushToExitEvent();
    // An exit with more than one way on hands its own id to the selection and starts no loading
    // itself.
    EXPECT_EQ(selected, 2000202);
    EXPECT_FALSE(map->getIsLoadingMap());

    // Reset, so that a selection opened while the story runs would be noticed.
    selected = 0;
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    map->getExitMap().at(2000202)->pushToExitEvent();
    map->getExitMap().at(2000201)->pushToExitEvent();
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(map->getIsLoadingMap());
    // One line comes from the first push and two from the pushes during the story. The trigger is
    // posted even when the exit itself is held back.
    EXPECT_EQ(linesOf("PlotEventTriggerEvent").size(), 3u);
}

TEST_F(VillageMapActorsTest, TheHeroTalksToAnNpcInTheWayAndEntersAreas) {
    load(false);
    auto* hero = map->getVillagePlayerControler();
    // Keeps the NPC on its tile (8,8); a walk of its own would make the meeting point below
    // random.
    npc(101)->setMoveState(VillageNpcControler::MoveState_Stop);
    // Walking into the plain area 1 reports it on every step inside it.
    hero->setPosition(map->positionForTileCoord(Vec2(5, 8)));
    // Goes from (5,8) over (6,8) to (7,8). The area begins at x 6, so two of these tiles lie
    // inside it and two reports are expected.
    hero->moveToPosition(map->positionForTileCoord(Vec2(7, 8)), 1, 0, 0, 0);
    engine::host::stepSeconds(0.5);
    EXPECT_EQ(linesOf("PlotEventTriggerEvent"),
              (std::vector<std::string>{"PlotEventTriggerEvent toarea(1)", "PlotEventTriggerEvent toarea(1)"}));
    EXPECT_EQ(linesOf("TaskProcessEvent").size(), 2u);
    // Drops the two area reports, so the lines read below come from the talk alone.
    recorder->clear();
    // Heading for the NPC the area names starts the talk at once; the hero does not move on.
    hero->addTargetNpc(npc(101));
    // The way to (9,8) leads through the NPC at (8,8). The hero is already beside it on (7,8), so
    // he only turns to it, and the NPC turns to him.
    hero->moveToPosition(map->positionForTileCoord(Vec2(9, 8)), 1, 0, 0, 0);
    engine::host::stepSeconds(0.5);
    EXPECT_EQ(hero->getTileCoord(), Vec2(7, 8));
    EXPECT_EQ(hero->getFaceState(), Face_Right);
    EXPECT_EQ(npc(101)->getFaceState(), Face_Left);
    EXPECT_EQ(npc(101)->getTargetFlag(), 0);  // forgotten on arrival
    auto triggers = linesOf("PlotEventTriggerEvent");
    // Searched for and not compared as a whole list, because other triggers may be posted along
    // with the talk.
    EXPECT_NE(std::find(triggers.begin(), triggers.end(), "PlotEventTriggerEvent talk(101)"), triggers.end());
    EXPECT_EQ(linesOf("AchievementProcessEvent"), std::vector<std::string>{"AchievementProcessEvent 13()"});
}

TEST_F(VillageMapActorsTest, AWalkStopsBeforeATargetNpcOutsideItsAreaAndTalks) {
    load(false);
    auto* hero = map->getVillagePlayerControler();
    auto* target = npc(104);
    // NPC 104 is hidden unless a state is stored for it, so it is shown by hand here.
    target->setVisible(true);
    hero->setPosition(map->positionForTileCoord(Vec2(19, 14)));
    hero->addTargetNpc(target);
    // The goal is the NPC's own position, yet the hero must end on the tile before it, at (21,14),
    // looking right at the target.
    hero->moveToPosition(target->getPosition(), 1, 0, 0, 0);
    engine::host::stepSeconds(1.0);
    EXPECT_EQ(hero->getTileCoord(), Vec2(21, 14));
    EXPECT_EQ(hero->getFaceState(), Face_Right);
    EXPECT_EQ(target->getFaceState(), Face_Left);
    auto triggers = linesOf("PlotEventTriggerEvent");
    // Exactly one, so that stopping before the target and the end of the walk do not both start
    // the talk.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "PlotEventTriggerEvent talk(104)"), 1);
}

// ---- bad map data

const char* kBrokenTown = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="10" height="10" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="8" columns="4">
  <image source="village_tiles.png" width="128" height="64"/>
  <tile id="3"><properties><property name="spriteId" type="int" value="200001"/></properties></tile>
  <tile id="4"><properties><property name="spriteId" type="int" value="300001"/></properties></tile>
  <tile id="5"><properties><property name="spriteId" type="int" value="500001"/></properties></tile>
  <tile id="6"><properties><property name="spriteId" type="int" value="0"/></properties></tile>
 </tileset>
 <layer id="1" name="collideLayer" width="10" height="10"><data encoding="csv">
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
</data></layer>
 <objectgroup id="2" name="spriteTileLayer">
  <object id="1" gid="7" x="0" y="32"/>
  <object id="2" name="x" gid="6" x="32" y="32"><properties><property name="parentId" value="abc"/></properties></object>
 </objectgroup>
 <objectgroup id="3" name="spriteLayer">
  <object id="3" name="" gid="4" x="64" y="64"/>
  <object id="4" name="7" gid="4" x="96" y="64"><properties><property name="face" value="up"/><property name="move" value="x"/></properties></object>
  <object id="5" name="7" gid="4" x="128" y="64"/>
  <object id="6" name="0" gid="5" x="64" y="128"/>
  <object id="7" name="9" gid="5" x="96" y="128"/>
  <object id="11" name="8" gid="4" x="160" y="64"><properties><property name="master" type="int" value="555"/><property name="state" type="int" value="0"/></properties></object>
  <object id="8" name="2000203" x="0" y="160" width="32" height="32"><properties><property name="toExit" type="int" value="9999901"/></properties></object>
  <object id="9" x="0" y="192" width="32" height="32"><properties><property name="toExit" type="int" value="2000301"/></properties></object>
 </objectgroup>
 <objectgroup id="10" name="eventLayer">
  <object id="10" x="0" y="0" width="64" height="32"><properties><property name="npcId" type="int" value="77"/></properties></object>
 </objectgroup>
</map>
)";

// Each object in the broken town carries one or two faults. The build has to go on past every one
// of them, report it, and then either leave the object out or fall back to a default value.
TEST_F(VillageMapActorsTest, BrokenObjectsAreReportedAndLeftOutOrBuiltWithoutHarm) {
    overrideMapFile("village/map_20002.tmx", kBrokenTown);
    engine::assertSink().clear();
    engine::logSink().clear();
    load(false);
    ASSERT_NE(map->getTileMap(), nullptr);
    // The texts say invalid npcId, duplicate npcId, invalid chestId and invalid areaId. Id 0 comes
    // from the empty name of object 3, the name "0" of object 6 and the missing name of object 10;
    // the duplicate is object 5, which repeats the 7 of object 4.
    for (const char* line : {"无效的npcId:0", "重复的npcId:7", "无效的chestId:0", "无效的areaId:0"})
        EXPECT_TRUE(engine::assertSink().contains(line)) << line;
    for (const char* line : {"exit 2000203 leads to exit 9999901 that has no \"VillageExit\" row, not built",
                             "exit object without an exit id, not built",
                             "chest 9 has no \"VillageChest\" row",
                             "NPC 8 names master 555 that is not on the map, its own state used",
                             "area 0 names NPC 77 that is not on the map, it starts no talk",
                             "object 2 \"x\": property \"parentId\" is \"abc\", not a number; 0 used",
                             "object 4 \"7\": property \"face\" is \"up\", not a number; 0 used",
                             "NPC 7 has face 0, a random one instead",
                             "object 4 \"7\": property \"move\" is \"x\", not a number; -1 used"})
        EXPECT_TRUE(engine::logSink().contains(line)) << line;
    EXPECT_FALSE(engine::logSink().contains("property \"type\"")) << "an area without a class is a plain one";
    // Neither exit object is built: 2000203 leads to an exit without a row, and the other has no
    // id of its own.
    EXPECT_TRUE(map->getExitMap().empty());
    EXPECT_EQ(map->getNpcMap().size(), 3u);  // ids 0, 7 (the duplicate replacing the first) and 8
    EXPECT_FALSE(npc(8)->isVisible());       // no master: its own start state
    // A bad id or a missing row does not keep a chest off the map: 0 and 9 are both there.
    EXPECT_EQ(map->getChestList().size(), 2u);
    EXPECT_EQ(map->getSpriteTileList().size(), 1u);  // the tile with spriteId 0 is skipped
    // This is object 5, which replaced object 4. It has no move property and so reads 0; the -1 in
    // the log belongs to object 4.
    EXPECT_EQ(npc(7)->getMoveArea(), 0);
    EXPECT_GE(npc(7)->getFaceState(), Face_Up);
    // A chest without a row opens and grants nothing, once.
    chest(9)->open();
    chest(9)->open();
    // The event is still posted, once and with an empty drop list, and the chest is stored as
    // opened all the same.
    EXPECT_EQ(linesOf("AddDropItemsEvent"), std::vector<std::string>{"AddDropItemsEvent"});
    EXPECT_EQ(player->getChestState(9), 1);
}

// An object is named by its id and an exit's ways on are ids: a name or way of anything but
// digits is one changed in the file, told, and names nothing.
TEST_F(VillageMapActorsTest, AnIdThatIsNoNumberIsToldAsTheMapDamaged) {
    std::string town = kBrokenTown;
    // Swaps the first match only. The assertion stops a silent miss: if the text of the town
    // changed and the pattern were no longer found, the test would otherwise run on an undamaged
    // map.
    auto change = [&town](const std::string& from, const std::string& to) {
        const size_t at = town.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        town.replace(at, from.size(), to);
    };
    change("name=\"9\" gid=\"5\"", "name=\"9q\" gid=\"5\"");
    // The single way becomes a list with one good id and one bad one, to show that only the bad
    // entry is dropped.
    change("<property name=\"toExit\" type=\"int\" value=\"9999901\"/>", "<property name=\"toExits\" value=\"2000301,20q\"/>");
    overrideMapFile("village/map_20002.tmx", town);
    engine::logSink().clear();
    // Empties the list of damaged files, so that entry 0 below is the one added by this load.
    engine::forgetDamagedFiles();
    load(false);
    ASSERT_NE(map->getTileMap(), nullptr);
    EXPECT_TRUE(engine::logSink().contains("map 20002: object 7 \"9q\": its name is no id number; 0 used"));
    EXPECT_TRUE(engine::logSink().contains("map 20002: exit 2000203: \"toExits\" holds \"20q\", no exit id; left out"));
    ASSERT_FALSE(engine::damagedFiles().empty());
    EXPECT_NE(engine::damagedFiles()[0].file.find("map_20002.tmx"), std::string::npos);
}

TEST_F(VillageMapActorsTest, AMapFileThatIsNoTileMapBuildsNothing) {
    // The tag is cut off before it closes, so the text is not valid XML. The result is no tile map
    // at all rather than a partly built one.
    overrideMapFile("village/map_20002.tmx", "<map width=\"3\"");
    engine::logSink().clear();
    load(false);
    EXPECT_EQ(map->getTileMap(), nullptr);
    EXPECT_TRUE(engine::logSink().contains("map 20002: \"village/map_20002.tmx\" is not a usable tile map"));
}

// There is one marker for every two tiles, at least one, with 64 units between them and the row
// centred on the exit. Six tiles give 3 markers at -64, 0 and 64; five tiles give 2, at -32 and
// 32.
TEST_F(VillageMapActorsTest, ExitMarkersLieTwoTilesApartCentredOnTheExit) {
    const std::string exits = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="10" height="10" tilewidth="32" tileheight="32">
 <layer id="1" name="collideLayer" width="10" height="10"><data encoding="csv">
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
</data></layer>
 <objectgroup id="2" name="spriteTileLayer"/>
 <objectgroup id="3" name="spriteLayer">
  <object id="1" name="2000211" x="64" y="0" width="192" height="32"><properties><property name="face" type="int" value="1"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="2" name="2000212" x="0" y="64" width="32" height="160"><properties><property name="face" type="int" value="3"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="3" name="2000213" x="288" y="64" width="32" height="32"><properties><property name="face" type="int" value="4"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="4" name="2000214" x="288" y="256" width="32" height="32"><properties><property name="face" type="int" value="4"/></properties></object>
 </objectgroup>
</map>
)";
    overrideMapFile("village/map_20002.tmx", exits);
    load(false);
    struct Case { int id; std::vector<Vec2> offsets; engine::Rect area; float scaleX; };
    const Case cases[] = {
        {2000211, {{-64, 0}, {0, 0}, {64, 0}}, {2, 0, 6, 1}, 1},  // 6 wide facing up: 3 markers
        {2000212, {{0, -32}, {0, 32}}, {0, 2, 1, 5}, 1},          // 5 high facing left: 2 markers
        {2000213, {{0, 0}}, {9, 2, 1, 1}, -1},                    // 1 tile facing right: 1, mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* exit = map->getExitMap().at(c.id);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->getArea(), c.area);
        auto markers = exit->getSpriteList();
        ASSERT_EQ(markers.size(), c.offsets.size());
        for (size_t i = 0; i < markers.size(); ++i) {
            // Markers are children of the actor layer and not of the exit, so their positions are
            // on the same scale as the exit's and the offset is added to it.
            EXPECT_EQ(markers[i]->getParent(), map->getActorLayer());
            EXPECT_EQ(markers[i]->getPosition(), exit->getPosition() + c.offsets[i]);
            EXPECT_EQ(markers[i]->getScaleX(), c.scaleX);
        }
    }
    // An exit that names no destination leads to the world map.
    int worldMapFrom = 0;
    VillageMapControler::hooks().showWorldMap = [&worldMapFrom](int exitId) { worldMapFrom = exitId; };
    map->getExitMap().at(2000214)->pushToExitEvent();
    // The hook gets the id of the exit the hero is leaving by, and no map is loaded until a choice
    // is made.
    EXPECT_EQ(worldMapFrom, 2000214);
    EXPECT_FALSE(map->getIsLoadingMap());
}

TEST_F(VillageMapActorsTest, LeavingTheArenaReturnsToTheEntryPointNotToExitOne) {
    load(false);
    auto* hero = map->getVillagePlayerControler();
    hero->setPosition(map->positionForTileCoord(Vec2(10, 10)));
    // Place and face are set before the arena data is handed over, because that call records where
    // the hero stands. Both are expected back after the return.
    hero->setActionState(ActionState_Stand, Face_Left);
    IArenaDataManager* arena = player->getIArena(1);
    ASSERT_NE(arena, nullptr);
    map->setIArenaData(arena);
    EXPECT_EQ(arena->getInMapId(), kTown);
    // Leaves the town first, so that the way back from the arena is a real change of map.
    enterMap(2000301);  // off to somewhere else
    map->iArenaExit(arena);
    EXPECT_EQ(map->getLoadExitId(), 2000201);  // the number 1 only names the map
    load(true);
    EXPECT_EQ(map->getMapId(), kTown);
    EXPECT_EQ(map->getVillagePlayerControler()->getTileCoord(), Vec2(10, 10));
    EXPECT_EQ(map->getVillagePlayerControler()->getFaceState(), Face_Left);
    // The next arrival uses its exit again.
    enterMap(2000201);
    // The recorded place serves for one return only; entering by 2000201 again puts the hero on
    // the exit and not on (10,10).
    EXPECT_EQ(map->getVillagePlayerControler()->getPosition(), map->getExitMap().at(2000201)->getPosition());
}

// ---- damaged places and numbers

const char* kFarFlungTown = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="10" height="10" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="8" columns="4">
  <image source="village_tiles.png" width="128" height="64"/>
  <tile id="5"><properties><property name="spriteId" type="int" value="500001"/></properties></tile>
 </tileset>
 <layer id="1" name="collideLayer" width="10" height="10"><data encoding="csv">
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
</data></layer>
 <objectgroup id="2" name="spriteTileLayer">
  <object id="1" name="5" gid="6" x="160" y="192"><properties><property name="state" value="nan"/></properties></object>
 </objectgroup>
 <objectgroup id="3" name="spriteLayer">
  <object id="2" name="2000201" x="0" y="0" width="1e30" height="32"><properties><property name="face" type="int" value="1"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="3" name="2000202" x="0" y="64" width="32" height="1e8"><properties><property name="face" type="int" value="3"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="4" name="2000203" x="288" y="64" width="32" height="32"><properties><property name="face" value="1e20"/><property name="toExit" type="int" value="2000301"/></properties></object>
  <object id="5" name="2000204" x="288" y="128" width="32" height="32"><properties><property name="face" value="-inf"/><property name="toExit" type="int" value="2000301"/></properties></object>
 </objectgroup>
 <objectgroup id="4" name="eventLayer">
  <object id="6" name="1" x="1e30" y="0" width="64" height="32"/>
  <object id="7" name="2" x="nan" y="-1e30" width="64" height="32"/>
 </objectgroup>
</map>
)";

// The map is 10 tiles of 32 units, so 320 is the largest place or size allowed. Larger values
// become 320, NaN becomes 0, and whole-number properties are clamped to the range of int, each
// with a line in the log.
TEST_F(VillageMapActorsTest, FarFlungPlacesAndHugeNumbersAreClampedWithALine) {
    overrideMapFile("village/map_20002.tmx", kFarFlungTown);
    engine::logSink().clear();
    load(false);
    ASSERT_NE(map->getTileMap(), nullptr);
    for (const char* line : {"object 2 \"2000201\": width 1e+30 lies outside the map, 320 used",
                             "object 3 \"2000202\": height 1e+08 lies outside the map, 320 used",
                             "object 6 \"1\": x 1e+30 lies outside the map, 320 used",
                             "object 7 \"2\": x nan lies outside the map, 0 used",
                             "object 4 \"2000203\": property \"face\": 1e+20 is above 2147483647, clamped",
                             "object 5 \"2000204\": property \"face\": -inf is below -2147483648, clamped",
                             "object 1 \"5\": property \"state\": not a number, 0 used"})
        EXPECT_TRUE(engine::logSink().contains(line)) << line;
    // The markers stop at the map's side: one every two of its ten tiles.
    ASSERT_NE(map->getExitMap().at(2000201), nullptr);
    EXPECT_EQ(map->getExitMap().at(2000201)->getSpriteList().size(), 5u);
    ASSERT_NE(map->getExitMap().at(2000202), nullptr);
    // The height is clamped to the full 320 although the exit starts at y 64, so it also counts as
    // ten tiles and gets five markers.
    EXPECT_EQ(map->getExitMap().at(2000202)->getSpriteList().size(), 5u);
    EXPECT_EQ(map->getExitMap().at(2000203)->getSpriteList().size(), 1u);
    EXPECT_FALSE(map->getSpriteTileMap().at(5)->isVisible());  // state NaN read as 0: hidden
    for (auto& kv : map->getAreaMap()) {
        Vec2 p = kv.second->getPosition();
        // An area moved to x 320 keeps its width of 64 and may reach past the map's side. Twice
        // the side leaves room for that and still catches a place that was not clamped.
        EXPECT_TRUE(p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 640) << kv.first;  // near the map, not 1e30
    }
    engine::host::stepFrames(3);  // the per-frame passes over all of them
}

// Builds the exit directly from a value map, so the clamping done while a map file is read plays
// no part and the exit's own limit is tested.
TEST_F(VillageMapActorsTest, AnExitAskedForMoreMarkersThanTheMapHoldsStopsAtItsSide) {
    load(false);
    auto* exit = VillageExitControler::create();
    exit->initSprite(400001, SpriteType_Exit);
    engine::ValueMap o{{"name", engine::Value("2000299")}, {"width", engine::Value(32.f)},
                       {"height", engine::Value(1e8f)}, {"face", engine::Value(3)}};
    engine::logSink().clear();
    ASSERT_TRUE(exit->initWithMapValue(o, 0, 0, map->getActorLayer()));
    // 1e8 units are 3125000 tiles of 32. The count is cut to the town's 20 tiles, which gives 10
    // markers, one for every two.
    EXPECT_EQ(exit->getSpriteList().size(), 10u);  // the town is 20 tiles high
    EXPECT_TRUE(engine::logSink().contains("exit 2000299 spans 3.125e+06 tiles, more than the map's 20"));
    // The markers were added to the actor layer of the town and would stay there after the exit,
    // so they are taken off by hand.
    for (auto* m : exit->getSpriteList()) m->removeFromParent();
}

// The town is 20 tiles of 32, so a saved place counts only from 0 to 640 on both axes. NaN has a
// row of its own because every ordering comparison with it is false, so a test for lying outside
// would let it through.
TEST_F(VillageMapActorsTest, ASavedPlaceOffTheMapArrivesByTheMapsFirstExit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Vec2 saved; bool kept; };
    const Case cases[] = {
        {{176, 464}, true}, {{1e30f, 5}, false}, {{nan, nan}, false}, {{-1, 100}, false},
        {{5000, 300}, false},  // a place on a larger map than the town is now
        {{100, 700}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved.x) + "," + std::to_string(c.saved.y));
        // The place is set before the load, which uses it for the hero's arrival in place of an
        // exit.
        map->setSavedPosition(c.saved, Face_Left);
        engine::logSink().clear();
        map->loadingMapProcess(0);
        load(false);
        auto* hero = map->getVillagePlayerControler();
        ASSERT_NE(hero, nullptr);
        if (c.kept) {
            EXPECT_EQ(hero->getPosition(), c.saved);
            EXPECT_EQ(hero->getFaceState(), Face_Left);
            continue;
        }
        EXPECT_TRUE(engine::logSink().contains("the player arrives by exit 2000201"));
        EXPECT_EQ(hero->getPosition(), map->getExitMap().at(2000201)->getPosition());
        EXPECT_TRUE(map->isValidTileCoord(hero->getTileCoord()));
    }
}

// Runs once with a map whose file is damaged and once with a map id that has no row. Both must end
// in the town at the new game's place, while the save goes on naming the map the player was really
// on.
TEST_F(VillageMapActorsTest, ASavedMapThatCannotBeBuiltGoesOnFromTheNewGamesMapAndPlace) {
    overrideMapFile("village/map_20004.tmx", "no tile map");  // a damaged file before the sample one
    for (int saved : {20004 /* its file is damaged */, 99999 /* no row */}) {
        SCOPED_TRACE(saved);
        // The old map object is dropped and the saved map and place are written before a new one
        // is made, so the new one starts from this save as it would after a restart.
        VillageMapControler::destroyInstance();
        player->setCurMapId(saved);
        player->setCurPosition(Vec2(40, 40));
        map = VillageMapControler::getInstance();
        scene->addChild(map);
        engine::logSink().clear();
        load(false);
        EXPECT_TRUE(engine::logSink().contains("map " + std::to_string(saved) +
                                               " cannot be built: the game goes on from map 20002"));
        EXPECT_EQ(map->getMapId(), kTown);
        ASSERT_NE(map->getVillagePlayerControler(), nullptr);
        // Not the saved (40,40): that place belongs to the map that could not be built and means
        // nothing in the town.
        EXPECT_EQ(map->getVillagePlayerControler()->getPosition(), Vec2(512, 512));
        EXPECT_EQ(map->getVillagePlayerControler()->getFaceState(), Face_Down);
        EXPECT_FALSE(map->getExitMap().empty());
        // A save keeps the saved map and place while the town stands in for it...
        EXPECT_TRUE(map->keepsSavedPlace());
        map->setPlayerSaveData();
        EXPECT_EQ(player->getCurMapId(), saved);
        // Had the save followed the hero here, the player's real place would be lost even if the
        // map could be built again later.
        EXPECT_EQ(player->getCurPosition(), Vec2(40, 40));
        // ...and follows the hero once he stands on a map reached on his own.
        enterMap(2000301);
        ASSERT_EQ(map->getMapId(), kWild);
        EXPECT_FALSE(map->keepsSavedPlace());
        map->setPlayerSaveData();
        EXPECT_EQ(player->getCurMapId(), kWild);
        EXPECT_EQ(player->getCurPosition(), map->getVillagePlayerControler()->getPosition());
    }
}
