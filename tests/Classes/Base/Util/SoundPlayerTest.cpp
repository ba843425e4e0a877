/*
 * Checks the sound player against the audio engine's record of calls, music and playing effects.
 * Requests come by file name, by id looked up in the "Sound" rows, or as a map with a numeric
 * state, and pass the stored settings and the player's own switches before they reach the engine.
 * Several tests depend on the player remembering music that it was not allowed to start. The
 * fixture resets the settings store and rebuilds the singletons each time, as they would otherwise
 * carry state from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/SoundRows.h"
#include "TestEnv.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::audio::AudioEngine;

class SoundPlayerTest : public testenv::EngineTest {
protected:
    // The store is emptied before the settings manager is created, so that each test begins with a
    // first start and its defaults. Tables and rows are in place before the player is fetched,
    // which lets ids be resolved at once.
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        dropSingletons();
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        installSoundRows();
        AudioEngine::destroyInstance();
        GameSetDataManager::getInstance();
        player = SoundPlayer::getInstance();
    }
    void TearDown() override {
        dropSingletons();
        AudioEngine::destroyInstance();
        testenv::EngineTest::TearDown();
    }
    static void dropSingletons() {
        SoundPlayer::destroyInstance();
        SoundPlayerMedium::destroyInstance();
        GameSetDataManager::destroyInstance();
        PrototypeDataManager::destoryInstance();
    }
    // This is a reference into the engine's own log, so it must not be kept across
    // AudioEngine::destroyInstance.
    static const std::vector<std::string>& calls() { return AudioEngine::getInstance()->callLog(); }
    static std::string music() { return AudioEngine::getInstance()->currentMusic(); }
    static void clearCalls() { AudioEngine::getInstance()->clearCallLog(); }
    // A negative argument leaves its key out of the map, so tests can tell a missing "loop" from a
    // "loop" of 0.
    static std::map<std::string, int> cmd(int state, int soundId = -1, int loop = -1) {
        std::map<std::string, int> m{{"state", state}};
        if (soundId >= 0) m["soundid"] = soundId;
        if (loop >= 0) m["loop"] = loop;
        return m;
    }
    SoundPlayer* player = nullptr;
};

TEST_F(SoundPlayerTest, FirstStartWritesDefaults) {
    // The fixture has already created the settings manager on an empty store, so the defaults are
    // expected here without a further call.
    auto* store = engine::UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("fileExist"));
    EXPECT_TRUE(store->getBoolForKey("playBg"));
    EXPECT_TRUE(store->getBoolForKey("playEffect"));
    EXPECT_EQ(store->getIntegerForKey("controlType"), 1);
}

TEST_F(SoundPlayerTest, StoredSettingsAreReadBack) {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey("playBg", false);
    store->setIntegerForKey("controlType", 0);
    // The manager reads the store when it is created; dropping it forces a new read of the two
    // values just written.
    GameSetDataManager::destroyInstance();
    auto* set = GameSetDataManager::getInstance();
    EXPECT_FALSE(set->getIsPlayBg());
    EXPECT_TRUE(set->getIsPlayEffect());
    EXPECT_EQ(set->getControlType(), 0);
    // Setters alone do not write; the matching save does, and only its key.
    set->setIsPlayEffect(false);
    set->setControlType(1);
    // saveData2 writes the effect switch alone. The control type was changed to 1 in memory, but
    // the store keeps its 0.
    set->saveData2();
    EXPECT_FALSE(store->getBoolForKey("playEffect"));
    EXPECT_EQ(store->getIntegerForKey("controlType"), 0);
}

TEST_F(SoundPlayerTest, DamagedSettingsFileFallsBackToTheJoystick) {
    struct Case { const char* name; const char* file; int control; const char* log; };
    // 3e9 does not fit an int and is read as 2147483647, which is then refused like the unknown 7;
    // both end as 1. The valid 0 is kept, and with no log text expected nothing is checked there.
    // The file that breaks off has no control type, so the default 1 applies.
    for (const Case& c : {Case{"beyond int", R"({"fileExist":true,"controlType":3e9})", 1,
                               "settings: control type 2147483647 is unknown, the joystick is used"},
                          Case{"unknown kind", R"({"fileExist":true,"controlType":7})", 1,
                               "settings: control type 7 is unknown, the joystick is used"},
                          Case{"tap to move", R"({"fileExist":true,"controlType":0})", 0, nullptr},
                          Case{"cut short", R"({"fileExist":true,)", 1, "the settings before it are kept"}}) {
        SCOPED_TRACE(c.name);
        // The old manager goes first, and the new one is created after the reload, so it can see
        // nothing but the file of this case. The log is cleared before the reload because that
        // step may write the expected line.
        GameSetDataManager::destroyInstance();
        testenv::writeFile(writable() + "UserDefault.json", c.file);
        engine::logSink().clear();
        engine::UserDefault::getInstance()->reload();
        EXPECT_EQ(GameSetDataManager::getInstance()->getControlType(), c.control);
        if (c.log) {
            EXPECT_TRUE(engine::logSink().contains(c.log));
        }
    }
}

TEST_F(SoundPlayerTest, MusicSwitchOffRemembersAndPlaysLater) {
    // The switch blocks the playing but not the remembering: file and loop flag are both kept, and
    // the call without arguments below plays them once music is allowed.
    GameSetDataManager::getInstance()->setIsPlayBg(false);
    player->playBgMusic("BGM_101.mp3", true);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(player->getBgMusicFile(), "BGM_101.mp3");
    GameSetDataManager::getInstance()->setIsPlayBg(true);
    player->playBgMusic();
    EXPECT_EQ(music(), "BGM_101.mp3");
    EXPECT_TRUE(AudioEngine::getInstance()->isMusicLooping());
}

TEST_F(SoundPlayerTest, MusicByIdAndEmptyFile) {
    player->playBgMusic(102, false);
    EXPECT_EQ(music(), "BGM_102.mp3");
    EXPECT_FALSE(AudioEngine::getInstance()->isMusicLooping());
    clearCalls();
    // An empty name is ignored and does not wipe the remembered file. An id without a row plays
    // nothing either, but leaves its number in the log.
    player->playBgMusic("", true);
    EXPECT_EQ(player->getBgMusicFile(), "BGM_102.mp3");
    player->playBgMusic(999999, true);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(engine::logSink().contains("999999"));
}

// The rows come from above this layer; until the start-up hands their lookup in, an id plays nothing.
TEST_F(SoundPlayerTest, AnIdPlaysNothingWithoutTheRowsLookup) {
    // The lookup is static and survives the player, so the test installs the rows again before it
    // checks that ids work.
    SoundPlayer::setSoundFileLookup(nullptr);
    clearCalls();
    player->playBgMusic(102, false);
    player->playEffectMusic(6006);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(engine::logSink().contains("SoundPlayer: no \"Sound\" rows to look 6006 up in, nothing played"));
    installSoundRows();
    player->playBgMusic(102, false);
    EXPECT_EQ(music(), "BGM_102.mp3");
}

// The logo's toast and the title's clicks are asked before the loading scene reads the tables:
// they wait and play once the tables are in, each effect once, the latest music alone.
TEST_F(SoundPlayerTest, SoundsAskedBeforeTheTablesAreReadPlayOnceTheyAre) {
    PrototypeDataManager::destoryInstance();
    // Having no lookup and having a lookup whose tables are still unread are different cases: the
    // first drops the request, this one keeps it for later.
    PrototypeDataManager::getInstance();  // a store whose tables are not read yet
    clearCalls();
    player->playEffectMusic(6006);
    player->playEffectMusic(6015);
    player->playEffectMusic(6006);
    player->playEffectMusic(6007);
    player->stopEffectMusic(6007);
    player->playBgMusic(102, false);
    player->playBgMusic(103, true);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(engine::logSink().contains("nothing played"));
    // Six plays shrink to three: 6006 is held once although asked twice, 6015 once, 6007 is taken
    // back by its stop, and music 103 replaces 102.
    EXPECT_EQ(player->heldSoundCount(), 3u);

    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    // The tables being read does not release the sounds by itself in this test; this call does,
    // and it leaves nothing waiting.
    player->playHeldSounds();
    std::vector<std::string> effects;
    for (const auto& playing : AudioEngine::getInstance()->playingEffects()) effects.push_back(playing.second);
    // The effects come in the order of their channels, so the names are sorted to compare the set
    // and not the order.
    std::sort(effects.begin(), effects.end());
    EXPECT_EQ(effects, (std::vector<std::string>{"SE_6006.mp3", "SE_6015.mp3"}));
    EXPECT_EQ(music(), "BGM_103.mp3");
    EXPECT_TRUE(AudioEngine::getInstance()->isMusicLooping());
    EXPECT_EQ(player->heldSoundCount(), 0u);

    // Music by file after a waiting id is the music to hear: the id no longer waits.
    PrototypeDataManager::destoryInstance();
    PrototypeDataManager::getInstance();
    player->playBgMusic(102, true);
    // A file name needs no row. It has to cancel the waiting 102, or playHeldSounds would replace
    // this newer music with the older request.
    player->playBgMusic("BGM_101.mp3", true);
    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    player->playHeldSounds();
    EXPECT_EQ(music(), "BGM_101.mp3");
}

TEST_F(SoundPlayerTest, BlockThenAllowAndReplay) {
    // State 7 blocks music and state 8 allows it again, yet 8 starts nothing on its own. State 2
    // then plays the file remembered during the block.
    player->playSound(cmd(7));
    player->playBgMusic("BGM_201.mp3", true);
    EXPECT_TRUE(calls().empty());
    player->playSound(cmd(8));
    player->playSound(cmd(2));
    EXPECT_EQ(music(), "BGM_201.mp3");
}

TEST_F(SoundPlayerTest, StoryTrackOverridesMusic) {
    // Music is switched off here to show that the story's track from state 5 plays regardless of
    // the setting.
    GameSetDataManager::getInstance()->setIsPlayBg(false);
    player->playSound(cmd(5, 301, 0));
    EXPECT_EQ(music(), "BGM_301.mp3");
    EXPECT_FALSE(AudioEngine::getInstance()->isMusicLooping());
    // With the switch on again, the story's track is the one thing left that can hold back the new
    // music.
    GameSetDataManager::getInstance()->setIsPlayBg(true);
    // While the story's track is on, new music is remembered but the track plays.
    player->playBgMusic("BGM_101.mp3", true);
    EXPECT_EQ(music(), "BGM_301.mp3");
    // State 6 ends the override without touching what is playing; the remembered file returns with
    // the next playBgMusic call.
    player->playSound(cmd(6));
    EXPECT_EQ(music(), "BGM_301.mp3");
    player->playBgMusic();
    EXPECT_EQ(music(), "BGM_101.mp3");
}

TEST_F(SoundPlayerTest, CommandStates) {
    player->playBgMusic("BGM_101.mp3", true);
    // States 3 and 4 pause and resume, 9 starts music by id, and 1 stops it.
    player->playSound(cmd(3));
    EXPECT_TRUE(AudioEngine::getInstance()->isMusicPaused());
    player->playSound(cmd(4));
    EXPECT_FALSE(AudioEngine::getInstance()->isMusicPaused());
    player->playSound(cmd(9, 202, 0));
    EXPECT_EQ(music(), "BGM_202.mp3");
    player->playSound(cmd(1));
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    clearCalls();
    // A map without a state and a state the player does not know must both leave the engine
    // untouched.
    player->playSound({});
    player->playSound(cmd(42));
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundPlayerTest, SameEffectStopsItsPreviousChannel) {
    player->playEffectMusic(6005);
    // The player keeps one channel per file name. Starting the same effect again stops the old
    // channel and stores the new one, so a repeated sound does not pile up.
    unsigned first = player->getEffectChannels().at("SE_6005.mp3");
    player->playEffectMusic(6005);
    unsigned second = player->getEffectChannels().at("SE_6005.mp3");
    EXPECT_NE(first, second);
    const auto& playing = AudioEngine::getInstance()->playingEffects();
    EXPECT_EQ(playing.count(first), 0u);
    EXPECT_EQ(playing.count(second), 1u);
}

TEST_F(SoundPlayerTest, StopSoundNeedsLoopZero) {
    player->playSound(cmd(0, 6006));
    ASSERT_EQ(AudioEngine::getInstance()->playingEffects().size(), 1u);
    // Without a "loop" key the stop is ignored and the effect plays on. With "loop" 0 it ends, and
    // the player's channel entry goes too.
    player->stopSound(cmd(0, 6006));
    EXPECT_EQ(AudioEngine::getInstance()->playingEffects().size(), 1u);
    player->stopSound(cmd(0, 6006, 0));
    EXPECT_TRUE(AudioEngine::getInstance()->playingEffects().empty());
    EXPECT_TRUE(player->getEffectChannels().empty());
}

TEST_F(SoundPlayerTest, TransientSwitchSilencesEffects) {
    // This switch belongs to the player and covers effects by id and by file name. The stored
    // setting stays true, so the silence is not taken for the user's choice.
    player->setIsSEEnable(false);
    player->playEffectMusic(6007);
    player->playEffectMusic("SE_6007.mp3");
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(GameSetDataManager::getInstance()->getIsPlayEffect());
    player->setIsSEEnable(true);
    player->playEffectMusic(6007);
    EXPECT_EQ(calls().size(), 1u);
    // Id 0 stands for no sound, so the count stays at 1 even with effects enabled.
    player->playEffectMusic(0);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(SoundPlayerTest, ButtonPlaysItsClickSoundOnBegan) {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();
    auto* button = engine::ui::Button::create("engine_sample/button.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(engine::Vec2(200, 200));
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    button->setClickSound(6008);
    clearCalls();

    // The sound belongs to the start of the touch and the click to its end, so at this point one
    // effect plays while the click count is still 0.
    engine::host::touchBegan(1, 200, 200);
    EXPECT_EQ(AudioEngine::getInstance()->playingEffects().size(), 1u);
    EXPECT_EQ(AudioEngine::getInstance()->playingEffects().begin()->second, "SE_6008.mp3");
    EXPECT_EQ(clicks, 0);
    engine::host::touchEnded(1, 200, 200);
    EXPECT_EQ(clicks, 1);

    // Setting 0 removes the sound but not the click: the tap raises the count to 2 with an empty
    // log.
    button->setClickSound(0);
    clearCalls();
    engine::host::tap(200, 200);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(clicks, 2);
}

TEST_F(SoundPlayerTest, BridgeWithoutPlayerIsSilent) {
    // Destroying the player must also clear the delegate in the bridge, or the next call would go
    // through a dangling pointer. With none set, an effect request is dropped quietly.
    SoundPlayer::destroyInstance();
    EXPECT_EQ(SoundPlayerMedium::getInstance()->getSoundPlayerDelegate(), nullptr);
    SoundPlayerMedium::getInstance()->playEffectMusic(6015);
    EXPECT_TRUE(calls().empty());
}

}  // namespace
