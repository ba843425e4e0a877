/*
 * Posts game events, from item use and settings to lucky draws, the forging mini-game and saves,
 * and checks what they leave behind in the trace, the player and the stores. A test fills in an
 * event, lets it happen and compares the recorder's lines, whose order counts. The save tests have
 * a second stage: the event posts its first notices at once, while the outcome of the write
 * arrives only when settle() has run the workers and their completions. Their set-up also
 * registers the player with the save manager, so that a reload can find it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Role/WuhunDataManager.h"
#include "Data/Save/RecordSaveClasses.h"
#include "Data/Save/SaveFileUtil.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

using eventtest::post;
using Lines = std::vector<std::string>;

namespace {

class ActionEventsTest : public eventtest::ActionTest {};

const Lines kUseNotices111002 = {"PlotEventTriggerEvent useitem(111002)", "TaskProcessEvent 2(1,111002,-1)",
                                 "AchievementProcessEvent 2()", "AchievementProcessEvent 6(111002)",
                                 "analytics 使用道具 回血丹"};

// In the bag, on a member, and in battle (no member): the same notices; the
// stack loses one each time.
TEST_F(ActionEventsTest, UsingAnItemPostsTheSameNoticesWithOrWithoutAMember) {
    int uid = addMember(600001);
    player->addItem(111002, 3);
    // Uid 0 stands for no member. From 3 items the two passes leave 2 and then 1, so the count is
    // read anew in each.
    for (int roleUid : {uid, 0}) {
        SCOPED_TRACE(roleUid);
        recorder->clear();
        int before = player->getItemCount(111002);
        post<UseItemEvent>([roleUid](UseItemEvent* e) {
            e->setItemKid(111002);
            e->setRoleUid(roleUid);
        });
        EXPECT_EQ(recorder->lines, kUseNotices111002);
        EXPECT_EQ(player->getItemCount(111002), before - 1);
    }
}

// Both sides hold two of the item, so a use charged to the wrong side would show: the enemy ends
// at 1 and the player stays at 2.
TEST_F(ActionEventsTest, AnEnemyUsesItsOwnItemsSilently) {
    auto* enemy = PlayerDataManager::create();
    enemy->setPlayerType(PLAYER_TYPE_NPC);
    enemy->addItem(111002, 2);
    player->addItem(111002, 2);
    post<NpcUseItemEvent>([enemy](NpcUseItemEvent* e) {
        e->setItemKid(111002);
        e->setPlayerDataManager(enemy);
    });
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(enemy->getItemCount(111002), 1);
    EXPECT_EQ(player->getItemCount(111002), 2);
}

// One step of a run, not a case of its own: the expected values are the whole state after it,
// including what earlier steps left.
struct SettingCase {
    const char* name;
    std::function<void()> postIt;
    bool playBg, playEffect;
    int controlType;
};

// Each setting is kept and written to the settings store at once.
TEST_F(ActionEventsTest, SettingsAreStoredAtOnce) {
    auto* settings = GameSetDataManager::getInstance();
    // The order of the rows matters. Tap to move changes neither switch, yet expects both off,
    // since the two rows before it turned them off; music comes back with 7, as a value other than
    // 0 counts as on.
    const std::vector<SettingCase> cases = {
        {"music off", [] { post<ChangeIsPlayBgEvent>([](ChangeIsPlayBgEvent* e) { e->setisPlayBg(0); }); }, false,
         true, 1},
        {"sound effects off", [] { post<ChangeIsPlayEffectEvent>([](ChangeIsPlayEffectEvent* e) { e->setIsPlayEffect(0); }); },
         false, false, 1},
        {"tap to move", [] { post<ChangeControlTypeEvent>([](ChangeControlTypeEvent* e) { e->setControlType(0); }); },
         false, false, 0},
        {"music on, any non-zero", [] { post<ChangeIsPlayBgEvent>([](ChangeIsPlayBgEvent* e) { e->setisPlayBg(7); }); },
         true, false, 0},
        {"sound effects on", [] { post<ChangeIsPlayEffectEvent>([](ChangeIsPlayEffectEvent* e) { e->setIsPlayEffect(1); }); },
         true, true, 0},
    };
    settings->setIsPlayBg(true);
    settings->setIsPlayEffect(true);
    settings->setControlType(1);
    auto* store = engine::UserDefault::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.postIt();
        EXPECT_EQ(settings->getIsPlayBg(), c.playBg);
        EXPECT_EQ(settings->getIsPlayEffect(), c.playEffect);
        EXPECT_EQ(settings->getControlType(), c.controlType);
        // The store is asked as well as the manager, so a value kept in memory but not written
        // fails here.
        EXPECT_EQ(store->getBoolForKey("playBg"), c.playBg);
        EXPECT_EQ(store->getBoolForKey("playEffect"), c.playEffect);
        EXPECT_EQ(store->getIntegerForKey("controlType"), c.controlType);
    }
}

// Music off stops the track at once; on again, the track it had comes back.
TEST_F(ActionEventsTest, MusicFollowsItsSwitch) {
    GameSetDataManager::getInstance()->setIsPlayBg(true);
    SoundPlayer::getInstance()->playBgMusic("BGM_101.mp3", true);
    auto* audio = engine::audio::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    post<ChangeIsPlayBgEvent>([](ChangeIsPlayBgEvent* e) { e->setisPlayBg(0); });
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    post<ChangeIsPlayBgEvent>([](ChangeIsPlayBgEvent* e) { e->setisPlayBg(1); });
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // No track is named when the music is switched on, so the name must have been kept while it
    // was off.
    EXPECT_EQ(audio->currentMusic(), "BGM_101.mp3");
}

TEST_F(ActionEventsTest, FunctionStatesGoToTheWorldFlags) {
    post<FunctionStateChangeEvent>([](FunctionStateChangeEvent* e) {
        e->setFunctionTypeId(10);
        e->setState(1);
    });
    EXPECT_EQ(player->getFunctionState(10), 1);
    // No state is set here: the event's own start value of 0 clears the flag.
    post<FunctionStateChangeEvent>([](FunctionStateChangeEvent* e) { e->setFunctionTypeId(10); });
    EXPECT_EQ(player->getFunctionState(10), 0);
}

// Soul-spirit draws: one or three items in draw order before the task notice;
// other ids draw nothing but still count.
TEST_F(ActionEventsTest, SoulSpiritDrawsGiveItemsBeforeTheirTaskNotice) {
    struct DrawCase {
        int id;
        size_t drawn;
    };
    // 204 and 0 are the ids that draw nothing; they still expect both closing notices.
    for (DrawCase c : {DrawCase{201, 1}, DrawCase{203, 3}, DrawCase{204, 0}, DrawCase{0, 0}}) {
        SCOPED_TRACE(c.id);
        recorder->clear();
        auto* e = new LuckyDrawEvent();
        e->autorelease();
        e->setLuckyDrawId(c.id);
        e->happen();
        std::vector<int> ids = e->getHunLingItemIds();
        ASSERT_EQ(ids.size(), c.drawn);
        // The first of a three-draw comes from the rare pool, which holds only 140002.
        if (c.drawn == 3) {
            EXPECT_EQ(ids[0], 140002);
        }
        Lines expected;
        for (int id : ids) {
            expected.insert(expected.end(), {"TaskProcessEvent 2()", "AchievementProcessEvent 2()",
                                             "AddItemEvent " + std::to_string(id) + ",1"});
        }
        // The first number is the id without its last two digits: 203 / 100 gives 11(2,203), and
        // id 0 gives 11(0,0).
        expected.push_back("TaskProcessEvent 11(" + std::to_string(c.id / 100) + "," + std::to_string(c.id) + ")");
        expected.push_back("LuckyDrawEvent " + std::to_string(c.id));
        EXPECT_EQ(recorder->lines, expected);
        EXPECT_TRUE(e->getHunshiDatas().empty());
    }
}

TEST_F(ActionEventsTest, AThreeDrawOfMembersAddsThreeBeforeTheTaskNotice) {
    auto* e = new LuckyDrawEvent();
    e->autorelease();
    e->setLuckyDrawId(103);
    e->happen();
    EXPECT_EQ(e->getHunshiDatas().size(), 3u);
    EXPECT_EQ(player->getAllRoles().size(), 3u);
    int adds = 0;
    // A missing task line leaves task at 0, which can't be above lastAdd once three adds are
    // found, so the last check catches that too.
    size_t lastAdd = 0, task = 0;
    for (size_t i = 0; i < recorder->lines.size(); ++i) {
        if (recorder->lines[i].rfind("AddHunshiEvent", 0) == 0) ++adds, lastAdd = i;
        if (recorder->lines[i] == "TaskProcessEvent 11(1,103)") task = i;
    }
    EXPECT_EQ(adds, 3);
    EXPECT_GT(task, lastAdd);
}

// The rare pool of draw 103 lacks martial soul 200001: the first of a three-draw never has it.
TEST_F(ActionEventsTest, OnlyTheFirstOfAThreeDrawIsRare) {
    // Gathered over all the seeds, since one three-draw may well miss 200001. Without it the test
    // would also pass if no pool held that soul.
    bool laterPlain = false;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        auto* e = new LuckyDrawEvent();
        e->autorelease();
        e->setLuckyDrawId(103);
        e->happen();
        engine::Vector<HunshiDataManager*> drawn = e->getHunshiDatas();
        ASSERT_EQ(drawn.size(), 3u);
        // A member without martial souls counts as 0, which keeps at(0) off an empty list.
        auto soulOf = [](HunshiDataManager* m) { return m->getWuhunList().empty() ? 0 : m->getWuhunList().at(0)->getKeyId(); };
        EXPECT_NE(soulOf(drawn.at(0)), 200001) << seed;
        laterPlain = laterPlain || soulOf(drawn.at(1)) == 200001 || soulOf(drawn.at(2)) == 200001;
    }
    EXPECT_TRUE(laterPlain);
}

TEST_F(ActionEventsTest, TheMiniGameReportsItsQualityWord) {
    auto& lines = recorder->lines;
    // The hooks write to the same trace as the events, so the end of the mini-game can be checked
    // to come before the task notice.
    servicetest::ScopedTap begin(eventhooks::miniGame1Begin, [&lines](int id, int teach) {
        lines.push_back("mini-game " + std::to_string(id) + " teach " + std::to_string(teach));
    });
    servicetest::ScopedTap end(eventhooks::miniGame1End, [&lines] { lines.push_back("mini-game ends"); });
    post<MiniGame1BeginEvent>([](MiniGame1BeginEvent* e) {
        e->setKeyId(2);
        e->setTeach_Duanzao(1);
    });
    EXPECT_EQ(lines, Lines{"mini-game 2 teach 1"});
    // Grades start at -1 for giving up and 0 for a failure, with the steps above them; 7 has no
    // word, and the report still goes out with an empty one.
    const std::vector<std::pair<int, std::string>> grades = {
        {-1, "放弃"}, {0, "失败"}, {1, "一阶"}, {5, "五阶"}, {7, ""}};
    for (const auto& [pinJie, word] : grades) {
        SCOPED_TRACE(pinJie);
        recorder->clear();
        // The copy in the capture is needed: before C++20 a lambda can't capture a structured
        // binding by name.
        post<MiniGame1DoneEvent>([pinJie = pinJie](MiniGame1DoneEvent* e) {
            e->setDuanZaoKid(2);
            e->setPinJie(pinJie);
        });
        EXPECT_EQ(lines, (Lines{"mini-game ends", "TaskProcessEvent 10(2)", "analytics 锻造小游戏 " + word + "=2精金锤"}));
    }
}

TEST_F(ActionEventsTest, OpenRequestsCarryTheirParameters) {
    auto* e = new OpenUiEvent();
    e->autorelease();
    e->setType(1);
    e->setUiId(18);
    e->addParameter(19203);
    e->happen();
    EXPECT_EQ(e->getParameter(0), 19203);
    EXPECT_EQ(e->getParameters(), std::vector<int>{19203});
}

// ---- saving ----

class SaveGameEventTest : public eventtest::ActionTest {
protected:
    // The base set-up comes first because it provides the player that is registered last. The user
    // name provider set here is taken away again by the fixture's tear-down.
    void SetUp() override {
        ActionTest::SetUp();
        registerRecordSaveClasses();
        SaveManager::setUserNameProvider([] { return std::string("actions"); });
        SaveManager::getInstance()->loadSaveData();
        SaveManager::getInstance()->addSaveDataTarget("Player", PlayerDataManager::kSaveKeyId, player);
    }
    void saveAndSettle(bool autoSave, bool showTip) {
        post<SaveGameEvent>([=](SaveGameEvent* e) {
            e->setIsAutoSave(autoSave);
            e->setIsShowTip(showTip);
        });
        settle();
    }
};

TEST_F(SaveGameEventTest, TheTipFollowsTheWrittenSave) {
    struct SaveCase {
        const char* name;
        bool autoSave, showTip;
        Lines afterWrite;
    };
    // The tip depends on showTip alone; autoSave picks which text it shows and leaves out the
    // sound.
    const std::vector<SaveCase> cases = {
        {"a manual save: tip 1 with its sound", false, true,
         {"tip " + text("saveTip1") + " 20", "sound 6018"}},
        {"an automatic save: tip 2, no sound", true, true, {"tip " + text("saveTip2") + " 20"}},
        {"a silent save", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        post<SaveGameEvent>([&](SaveGameEvent* e) {
            e->setIsAutoSave(c.autoSave);
            e->setIsShowTip(c.showTip);
        });
        // Nothing is told before the write has reported back.
        EXPECT_EQ(recorder->lines, (Lines{"AchievementProcessEvent 23()", "map position stored",
                                          "SaveGameEvent " + eventtest::joined({c.autoSave, c.showTip})}));
        recorder->clear();
        // An order journalled while the save is on its way is not in it.
        const int rendered = eventhooks::orderJournalGeneration();
        // The generation was read just before this order, so the line expected below names the
        // state the save was made from and leaves 19202 out of it.
        eventhooks::journalOrder(19202);
        Lines afterWrite{"journal 19202", "journal saved to " + std::to_string(rendered)};
        afterWrite.insert(afterWrite.end(), c.afterWrite.begin(), c.afterWrite.end());
        settle();
        EXPECT_EQ(recorder->lines, afterWrite);
    }
    // The count of saves on their way has to be back at 0, after the silent one as well.
    EXPECT_EQ(SaveGameEvent::pendingSaves(), 0);
    EXPECT_FALSE(text("saveTip1").empty());
}

// A save that cannot be written keeps the journal and says so.
TEST_F(SaveGameEventTest, AFailedWriteKeepsTheJournalAndShowsTheFailureTip) {
    // A folder where the file should be: the write fails, the old save is untouched.
    std::string path = writable() + SaveManager::getInstance()->getGameFileName();
    engine::FileUtils::getInstance()->createDirectory(path);
    saveAndSettle(false, true);
    // No "journal saved to" line is expected, which is how the kept journal shows. The first three
    // lines are the same as for a save that works, as they come before the write.
    EXPECT_EQ(recorder->lines, (Lines{"AchievementProcessEvent 23()", "map position stored", "SaveGameEvent 0,1",
                                      "tip " + text("saveTip3") + " 20"}));
    EXPECT_FALSE(text("saveTip3").empty());
}

// What the events changed comes back with the game.
TEST_F(SaveGameEventTest, SavedEffectsComeBackAfterALoad) {
    addMember(600001);
    player->addMoney(900001, 1000);
    post<BuyItemEvent>([](BuyItemEvent* e) {
        e->setItemKid(101);
        e->setCount(2);
    });
    post<FunctionStateChangeEvent>([](FunctionStateChangeEvent* e) {
        e->setFunctionTypeId(3);
        e->setState(1);
    });
    postBuyStoreGoods(19202, BuyStoreGoodsEvent::Type_Purchase, false);
    // The test body posts no SaveGameEvent, so the write that is read back below comes out of the
    // steps above; it has to be finished before the manager is destroyed.
    settle();
    ASSERT_EQ(player->getItemCount(111002), 7);
    // 1000 less 240 plus 500 is the 1260 asked for after the load.
    ASSERT_EQ(player->getGold(), 1000 - 240 + 500);

    // Dropping the manager makes the next getInstance() build a new one, so what it holds has to
    // come from the file.
    SaveManager::destroyInstance();
    ASSERT_TRUE(SaveManager::getInstance()->loadSaveData());
    // Looked up by the same name and key as in the set-up. The checks below ask loaded and not
    // player, which could know the values without a save.
    auto* loaded = dynamic_cast<PlayerDataManager*>(
        SaveManager::getInstance()->getSaveDataTarget("Player", PlayerDataManager::kSaveKeyId));
    ASSERT_NE(loaded, nullptr);
    loaded->initRoles();
    loaded->initItems();
    loaded->initMoneys();
    EXPECT_EQ(loaded->getItemCount(111002), 7);
    EXPECT_EQ(loaded->getGold(), 1260);
    EXPECT_EQ(loaded->getFunctionState(3), 1);
    EXPECT_TRUE(loaded->isStoreIdBuyed(19202));
    EXPECT_EQ(loaded->getAllRoles().size(), 1u);
}

}  // namespace
