// What the application's own start-up wires, seen on the booted game: the
// field's music after a battle, the story's fights through the battle-start
// effect, the main task's name on the first top-up's analytics. Nothing here
// installs a hook or an override of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleEndTaps.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Fight/FightDataManager.h"
#include "EventRecorder.h"
#include "FlowTestSupport.h"
#include "GameRoad.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformMidas.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Battle/ResurgenceUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/ActionManager.h"
#include "engine/AnalyticsSdk.h"
#include "engine/Audio.h"
#include "engine/CSLoader.h"

namespace {

using flowtest::FlowTest;

class BootedGameTest : public FlowTest {
protected:
    static engine::audio::AudioEngine* audio() { return engine::audio::AudioEngine::getInstance(); }
    static void tapMenuButton(const char* name) {
        battletest::tapOn(BattleUiLayer::getInstance()->getLayer()->seekByName(name));
    }
    static void killAll(const engine::Map<int, RoleController*>& side) {
        for (auto& kv : side) kv.second->changeHp(-kv.second->getCurHp());
    }
    // The revive offer's decline, then its notice's close.
    static void declineTheRevival() {
        ResurgenceUILayer* offer = ResurgenceUILayer::getInstance();
        engine::Node* root = offer->getTipLayer() ? offer->getTipLayer() : offer->getLayer();
        if (root && root->getParent()) battletest::tapOn(root->seekByName(ResurgenceUILayer::kCloseButton));
    }
    // The story layer's line or confirmation: a tap on it.
    static void tapStory() {
        if (PlotEventUILayer::isInstance() && PlotEventUILayer::getInstance()->getLayer()) engine::host::tap(640, 360);
    }
    // The timeline the effect plays, or null.
    static engine::timeline::ActionTimeline* effectTimeline() {
        if (!BattleStartEffectUILayer::isInstance()) return nullptr;
        engine::Node* root = BattleStartEffectUILayer::getInstance()->getLayer();
        if (!root) return nullptr;
        for (engine::Action* a : engine::Director::getInstance()->getActionManager()->actionsFor(root))
            if (auto* t = dynamic_cast<engine::timeline::ActionTimeline*>(a)) return t;
        return nullptr;
    }
};

// However a battle ends, the field's own music comes back at its end, looped.
TEST_F(BootedGameTest, EveryBattleEndPlaysTheFieldMusicAgainLooped) {
    enterField();
    // What the map's load started: the map's own music.
    ASSERT_NE(VillageMapControler::getInstance()->getBgmMusicId(), 0);
    const std::string field = audio()->currentMusic();
    ASSERT_FALSE(field.empty());
    enum class Way { Won, LostAndDeclined, Escaped };
    const struct {
        const char* what;
        Way way;
        int result;
    } cases[] = {
        {"won", Way::Won, FightResult_Win},
        {"escaped", Way::Escaped, FightResult_None},
        {"lost, the revival declined", Way::LostAndDeclined, FightResult_Lose},  // last: the party stays down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct Heard {
            bool ended = false;
            int result = -1;
            std::string music;
            bool looping = false;
        } heard;
        int owner = 0;
        GameEvent::addGameEventListener(typeid(BattleEndEvent), &owner, [&heard](engine::EventCustom*) {
            heard.ended = true;
            heard.result = FightDataManager::getInstance()->getFightResult();
            heard.music = audio()->currentMusic();
            heard.looping = audio()->isMusicLooping();
        });
        DataManager::getInstance()->fightWithVillageMapEnemy(1, VillageMapControler::getInstance()->getMapId());
        postGameEvent<ShowBattleStartEffectEvent>();
        ASSERT_TRUE(until("BattleScene", 120));
        EXPECT_NE(audio()->currentMusic(), field) << "the battle plays its own music";
        for (int i = 0; i < 20000 && !(heard.ended && runningName() == "VillageScene"); ++i) {
            if (host::battleMenuWaits()) {
                auto* battle = BattleController::getInstance();
                if (c.way == Way::Escaped) {
                    tapMenuButton(BattleUiLayer::kRunAwayButton);  // tried again on the next menu when it fails
                } else {
                    killAll(c.way == Way::Won ? battle->enemyRoles() : battle->mineRoles());
                    tapMenuButton(BattleUiLayer::kAutoButton);
                }
            }
            if (ResurgenceUILayer::isInstance()) declineTheRevival();
            battletest::tapThroughTheEnd();
            frames(1);
        }
        GameEvent::removeAllGameEventListener(&owner);
        ASSERT_TRUE(heard.ended);
        ASSERT_EQ(runningName(), "VillageScene");
        EXPECT_EQ(heard.result, c.result);
        EXPECT_EQ(heard.music, field);
        EXPECT_TRUE(heard.looping);
        frames(2);
        EXPECT_EQ(audio()->currentMusic(), field);
        for (int i = 0; i < 600 && !VillageScene::getInstance()->isVillageIdle(); ++i) {
            frames(1);
            tapStory();
        }
    }
}

// Every kind of story fight, and the confirmed one, goes through the battle-start
// effect: the battle starts when its first part ends, not when the story asks.
TEST_F(BootedGameTest, StoryFightsStartAtTheEndOfTheEffectsFirstPart) {
    enterField();
    eventtest::EventRecorder events;
    events.listen<ShowBattleStartEffectEvent>("ShowBattleStartEffectEvent", [](ShowBattleStartEffectEvent*) {
        auto* f = FightDataManager::getInstance();
        return std::to_string(f->getFightType()) + "/" + std::to_string(f->getFightId());
    });
    // Heard after its answer: the battle has started, the effect's first part is at its end.
    std::vector<std::string> atOccur;
    events.listen<BattleOccurEvent>("BattleOccurEvent", [&atOccur](BattleOccurEvent*) {
        engine::timeline::ActionTimeline* t = effectTimeline();
        bool firstPartsEnd = t && t->getPlayingAnimation() == BattleStartEffectUILayer::kFirstPart &&
                             t->getCurrentFrame() >= t->getAnimationInfo(BattleStartEffectUILayer::kFirstPart).endIndex;
        atOccur.push_back(firstPartsEnd ? "at the first part's end" : "elsewhere");
        return std::string();
    });
    auto count = [&events](const std::string& prefix) {
        return std::count_if(events.lines.begin(), events.lines.end(),
                             [&prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    // The sample story's fights in its order; the confirmed one is answered by the player's yes.
    const struct {
        const char* what;
        const char* fight;  // type / id prepared when the effect is asked for
        bool confirmed;
    } cases[] = {
        {"the map's enemy team", "1/2", false},
        {"an NPC fight, the kind when none is named", "2/1", false},
        {"an arena fight", "3/1", false},
        {"a confirmed fight", "2/1", true},
    };
    ASSERT_TRUE(PlotEventManager::getInstance()->runEvent(2000601, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 120 && count("ShowBattleStartEffectEvent") == 0; ++i) {
            frames(1);
            if (c.confirmed) engine::host::tapNode("fight_Button");
        }
        ASSERT_EQ(count("ShowBattleStartEffectEvent"), 1);
        EXPECT_NE(std::find(events.lines.begin(), events.lines.end(), std::string("ShowBattleStartEffectEvent ") + c.fight),
                  events.lines.end());
        EXPECT_EQ(count("BattleOccurEvent"), 0) << "not at the story's ask";
        ASSERT_NE(effectTimeline(), nullptr) << "the field scene shows the effect";
        ASSERT_TRUE(until("BattleScene", 120));
        EXPECT_EQ(count("BattleOccurEvent"), 1);
        engine::Node* story = PlotEventUILayer::getInstance()->getLayer();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getParent(), running()) << "the story layer goes onto the battle scene";
        ASSERT_EQ(atOccur.size(), 1u);
        EXPECT_EQ(atOccur.front(), "at the first part's end");
        // The story waits for the battle's end; any end steps it on to the next fight.
        ASSERT_TRUE(engine::host::runUntil([] { return !BattleStartEffectUILayer::isInstance(); }, 120));
        events.clear();
        atOccur.clear();
        postGameEvent<BattleEndEvent>();
        ASSERT_TRUE(until("VillageScene", 60));
        // The story goes on to its next fight (after the last one it ends, and its layer with it).
        if (PlotEventManager::getInstance()->getIsEventRunning()) {
            ASSERT_NE(PlotEventUILayer::getInstance()->getLayer(), nullptr);
            EXPECT_EQ(PlotEventUILayer::getInstance()->getLayer()->getParent(), running()) << "and back onto the field";
        }
    }
    frames(2);
    EXPECT_FALSE(PlotEventManager::getInstance()->getIsEventRunning());
}

// A free top-up runs the whole success road: its once-only analytics name the current main task.
TEST_F(BootedGameTest, AFreeTopUpsFirstPayEventCarriesTheMainTasksName) {
    enterField();
    MainTaskItem* task = TaskManager::getInstance()->getMainTaskItem();
    ASSERT_NE(task, nullptr);
    const std::string name = task->getRow().name;
    ASSERT_FALSE(name.empty());
    // One free top-up owed to the player.
    OrderDataManager::getInstance()->addFreeOrder(19203 - PaymentManager::kFreeOrderOffset, 1);
    engine::analytics::clearCalls();
    PaymentManager::getInstance()->freePay(19203);
    std::vector<std::string> labels;
    for (const auto& call : engine::analytics::calls())
        if (call.name == "event" && call.args[0].asString() == "首次付费任务") labels.push_back(call.args[1].asString());
    EXPECT_EQ(labels, std::vector<std::string>{name});
}

// The top-up platform's reset of the game data ends the session and the field scene.
TEST_F(BootedGameTest, ThePlatformsResetEndsTheSessionAndTheFieldScene) {
    enterField();
    ASSERT_TRUE(DataManager::isInstance());
    PaymentPlatformMidas().resetGameData();
    EXPECT_FALSE(DataManager::isInstance());
    EXPECT_FALSE(GameSession::isInstance());
    EXPECT_FALSE(VillageScene::isInstance());
}

}  // namespace
