#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Session/GameSession.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/MainThread.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

// A new game on the sample tables.
class FightCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        engine::setWorkerMode(engine::WorkerMode::Inline);
        engine::FileUtils::getInstance()->addSearchPath(testenv::sampleResources());
        DataManager::getInstance()->initPrototypeData();
        ASSERT_TRUE(engine::host::runUntil([] { return DataManager::getInstance()->getIsPrototypeDataInited(); }, 10));
        GameSession::getInstance()->startGame();
        player = DataManager::getInstance()->getPlayerDataManager();
        ASSERT_TRUE(player);
        PlotEventUIDelegate::setDelegate(cui);
        // The fight prepared when the effect is asked for.
        GameEvent::addGameEventListener(typeid(ShowBattleStartEffectEvent), this, [this](engine::EventCustom*) {
            auto* f = FightDataManager::getInstance();
            battles.push_back(std::to_string(f->getFightType()) + "/" + std::to_string(f->getFightId()));
        });
    }
    void TearDown() override {
        GameEvent::removeAllGameEventListener(this);
        CommandTest::TearDown();
        FightDataManager::getInstance()->clearData();
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        GameSession::end();
        engine::host::step();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        engine::setWorkerMode(engine::WorkerMode::Threaded);
    }
    std::string started() {
        std::string s = commandtest::joinedLines(battles);
        battles.clear();
        return s;
    }
    PlayerDataManager* player = nullptr;
    std::vector<std::string> battles;
};

TEST_F(FightCommandTest, FightsStartByKindOrAfterAConfirmation) {
    const struct {
        const char* command;
        std::vector<Reply> replies;
        const char* battle;  // fight type / id started
        const char* calls;
        int at;  // 0: the script was ended
    } cases[] = {
        {R"({"id":1,"type":"fight","parameters":{"npcid":1}})", {}, "2/1", "skip off", 2},
        {R"({"id":1,"type":"fight","parameters":{"type":1,"npcid":2}})", {}, "1/2", "skip off", 2},
        {R"({"id":1,"type":"fight","parameters":{"type":3,"npcid":1}})", {}, "3/1", "skip off", 2},
        // An unknown kind, or a fight the tables cannot fill, starts no battle.
        {R"({"id":1,"type":"fight","parameters":{"type":7,"npcid":1}})", {}, "", "skip off", 0},
        {R"({"id":1,"type":"fight","parameters":{"npcid":999}})", {}, "", "skip off", 0},
        {R"({"id":1,"type":"fight","parameters":{"confirm":1,"type":1,"npcid":1,"yes":10,"no":20}})", {{"fight", {1}}},
         "2/1", "skip off;confirm fight", 10},
        {R"({"id":1,"type":"fight","parameters":{"confirm":1,"npcid":1,"yes":10,"no":20}})", {{"fight", {0}}}, "",
         "skip off;confirm fight", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        feed(c.replies);
        EXPECT_EQ(started(), c.battle);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(at(), c.at);
    }
    // The skip stops at a fight and begins it.
    run(R"({"id":1,"type":"fight","parameters":{"confirm":1,"npcid":1}})", true);
    EXPECT_EQ(calls(), "skip off;confirm fight");
    EXPECT_EQ(at(), 1);
}

TEST_F(FightCommandTest, TheBattlesEndBranches) {
    const struct {
        int result;
        int at;
    } cases[] = {{1, 10}, {2, 20}, {0, 20}};
    for (const auto& c : cases) {
        run(R"({"id":1,"type":"fightover","parameters":{"win":10,"lose":20}})");
        feed({{"fight", {1}}});
        EXPECT_EQ(at(), 1);
        feed({{"fightover", {c.result}}});
        EXPECT_EQ(calls(), "touch off;touch on");
        EXPECT_EQ(commandState(), EventState_Done);
        EXPECT_EQ(at(), c.at);
    }
    // The skip waits for the battle.
    run(R"({"id":1,"type":"fightover","parameters":{"win":10,"lose":20}})", true);
    EXPECT_EQ(calls(), "touch off");
    EXPECT_EQ(at(), 1);
}

TEST_F(FightCommandTest, FightAndArenaStates) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        run(R"({"id":1,"type":"npcfightstate","parameters":[{"fightid":301,"state":1},{"fightid":301,"state":1},
            {"fightid":302,"state":1}]})", skipped);
        EXPECT_TRUE(player->getNpcFightState(301));
        run(R"({"id":1,"type":"npcfightstate","parameters":{"fightid":302}})", skipped);
        EXPECT_FALSE(player->getNpcFightState(302));
        EXPECT_EQ(at(), 2);
        run(R"({"id":1,"type":"iarenastate","parameters":{"iarenaid":1,"state":2}})", skipped);
        EXPECT_EQ(player->getIArena(1)->getState(), 2);
        EXPECT_EQ(at(), 2);
        player->setNpcFightState(301, 0);
        player->setIArenaState(1, 0);
    }
    // Leaving an arena goes through the map; without one it only logs.
    run(R"({"id":1,"type":"iarenaexit","parameters":{"iarenaid":1}})");
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(engine::logSink().contains("没有地图可离开竞技场"));
    useMap();
    run(R"({"id":1,"type":"iarenaexit","parameters":{"iarenaid":1}})", true);  // the skip stops and leaves
    EXPECT_EQ(mapLog(), "arena exit");
    EXPECT_EQ(at(), 2);
}

}  // namespace
