// The sample main chain played through the hub from a new game to its end,
// saved and loaded between the steps; the task rows read back as written.
#include <algorithm>

#include "Base/Util/TextUtil.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Hub/DataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/PaymentManager.h"
#include "TaskTestSupport.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/MainThread.h"
#include "engine/Random.h"

namespace {

// Plays the sample data through the hub's singletons and checks that tasks, achievements and owned
// items carry on unchanged over a save and a new login. SetUp sets the worker mode and the random
// seed before logIn loads the prototypes and starts the session, and TearDown undoes this after
// logOut. The reload helper joins the two logins and compares the text of the stored rows on both
// sides. The accessors look their singleton up on each call, so they give the current object after
// a reload, whereas a pointer kept by a test has to be fetched again.
class SampleChainTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // Both settings come before logIn, so they hold for everything the login starts; the fixed
        // seed makes random results repeat from run to run.
        engine::setWorkerMode(engine::WorkerMode::Inline);
        engine::seedRandom(25);
        logIn();
    }
    void TearDown() override {
        logOut();
        // The isInstance checks keep teardown from touching singletons that do not exist, for
        // instance when SetUp stopped early.
        if (PaymentManager::isInstance()) PaymentManager::destroyInstance();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        eventhooks::reset();
        engine::setWorkerMode(engine::WorkerMode::Threaded);
        testenv::EngineTest::TearDown();
    }
    static DataManager* hub() { return DataManager::getInstance(); }
    static TaskManager* tasks() { return TaskManager::getInstance(); }
    static MainTaskItem* mainTask() { return tasks()->getMainTaskItem(); }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    // The session starts only after the prototype data has reported itself ready. The assertions
    // return from this helper alone: a failure inside SetUp keeps the test body from running, but
    // one inside reload does not stop the test that called it.
    static void logIn() {
        PaymentManager::getInstance()->setUserName("tester");
        hub()->initPrototypeData();
        ASSERT_TRUE(engine::host::runUntil([] { return hub()->getIsPrototypeDataInited(); }, 10));
        GameSession::getInstance()->startGame();
        ASSERT_TRUE(hub()->getIsDataInited());
    }
    // The save manager goes first, then the session; the single step afterwards lets the host's
    // main loop run once more.
    static void logOut() {
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        GameSession::end();
        engine::host::step();
    }
    // Every task and achievement row of the save store, as text.
    static std::string taskRows() {
        std::string all;
        for (const char* table : {"MainTask", "BranchTask", "ForgingTask", "DailyTask", "Achievement"}) {
            std::vector<int> ids;
            SaveManager::getInstance()->getSaveDataTableKeyIds(table, ids);
            // Sorted so that the text does not depend on the order in which the store lists its
            // ids; reload compares two such texts.
            std::sort(ids.begin(), ids.end());
            for (int id : ids)
                all += std::string(table) + " " + std::to_string(id) + " " + tasktest::TaskTest_rowText(table, id) + "\n";
        }
        return all;
    }
    // Saves, logs out and in again; the rows read back must write the same text.
    void reload() {
        std::string before = taskRows();
        // Saving has to come before logOut, which destroys the save manager.
        ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        logOut();
        logIn();
        // Shows that the login picked up the saved game. A fresh start would fail here before its
        // rows are compared.
        ASSERT_FALSE(hub()->getIsNewGame());
        EXPECT_EQ(taskRows(), before);
    }
    static void notice(TaskConditionType type, const std::vector<int>& params = {}) { postTaskProcess(type, params); }
};

TEST_F(SampleChainTest, PlayedFromAcceptingToTheEndAcrossReloads) {
    ASSERT_TRUE(hub()->getIsNewGame());
    ASSERT_NE(mainTask(), nullptr);
    EXPECT_EQ(mainTask()->getKeyId(), 1);
    notice(TaskConditionType_ToMap, {20003});
    // Submitting task 1 makes task 2 the current one and also opens branch task 2001, as the next
    // check and the one after the reload show.
    ASSERT_TRUE(tasks()->submitMainTask(true));
    EXPECT_EQ(tasks()->getBranchTaskItem(2001)->getTaskState(), TaskState_Acceptable);
    reload();

    // The restored task is held by the store and the manager alone; its own
    // submission hands it over and must outlive that.
    ASSERT_EQ(mainTask()->getKeyId(), 2);
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Ongoing);
    // The two fights differ only in the third place, and both count towards task 2.
    notice(TaskConditionType_Fight, {1, 1, 7, 20003, 1});
    notice(TaskConditionType_Fight, {1, 1, 8, 20003, 1});
    // Kept because mainTask() returns task 3 once the submission is through, while the hook below
    // has to read the state of task 2.
    MainTaskItem* submitted = mainTask();
    int stateAtToast = 0;
    auto toast = eventhooks::showTips;
    // The hook holds references to local variables, so the previous one must be put back before
    // this test returns.
    servicetest::tap(eventhooks::showTips,
                     [&](const std::string&, float) { stateAtToast = submitted->getTaskState(); });
    // The result is stored and checked only after the hook is restored, because a failing
    // assertion would return from the test at once.
    bool submittedMain = tasks()->submitMainTask(true);
    eventhooks::showTips = toast;
    ASSERT_TRUE(submittedMain);
    EXPECT_EQ(stateAtToast, TaskState_Submitted);
    ASSERT_EQ(mainTask()->getKeyId(), 3);

    player()->addItem(150010, 2);
    notice(TaskConditionType_Collect);
    ASSERT_EQ(mainTask()->getTaskState(), TaskState_Reached);
    // Paying takes both pieces, leaving 0 owned. From here on the reached state rests on the paid
    // mark, not on the possessions.
    mainTask()->costTaskItem(true);
    EXPECT_EQ(player()->getItemCount(150010), 0);
    reload();
    // The costs stay paid over the reload: no recount asks for the materials again.
    EXPECT_EQ(mainTask()->getKeyId(), 3);
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Reached);
    EXPECT_TRUE(mainTask()->getCostsPaid());
    ASSERT_TRUE(tasks()->submitMainTask(true));

    ASSERT_EQ(mainTask()->getKeyId(), 4);
    notice(TaskConditionType_ToArea, {1});
    // No task follows number 4, so it stays the current one in the submitted state, and the reload
    // below must keep it that way.
    ASSERT_TRUE(tasks()->submitMainTask(true));
    EXPECT_EQ(mainTask()->getKeyId(), 4);  // the end of the chain
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Submitted);
    reload();
    EXPECT_EQ(mainTask()->getKeyId(), 4);
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Submitted);
}

TEST_F(SampleChainTest, AchievementsWaitForTheirFunctionThenCountClaimAndScore) {
    auto* achievements = AchievementManager::getInstance();
    ASSERT_FALSE(achievements->getAchievementList().empty());
    int max = 0;
    // The maximum is the sum over the listed achievements, so the test holds for other sample data
    // too.
    for (auto* a : achievements->getAchievementList()) max += a->getAchievementData()->getScore();
    EXPECT_EQ(achievements->getAchievementMaxScore(), max);
    postAchievementProcess(AchievementConditionType_Fight, {1, 1, 20003, 1});
    EXPECT_EQ(achievements->getAchievementItem(1)->getReachCount(), 0);  // function 5 locked

    // Unlocks the function the manager waits for. The notice sent before this is not made up for:
    // the count starts from 0.
    player()->functionState()[AchievementManager::kFunctionType] = 1;
    postAchievementProcess(AchievementConditionType_Fight, {1, 1, 20003, 1});
    EXPECT_EQ(achievements->getAchievementItem(1)->getAchievementState(), AchievementState_Reached);
    EXPECT_EQ(achievements->getReachedCount(), 1);
    EXPECT_EQ(achievements->getCompletedCountAchievement(), 1);
    reload();
    // Fetched again after the login, together with the item. The final check does the same after
    // the second reload.
    achievements = AchievementManager::getInstance();
    AchievementItem* first = achievements->getAchievementItem(1);
    ASSERT_EQ(first->getAchievementState(), AchievementState_Reached);
    // Read before the claim, because the claim adds to the player's total and only the difference
    // is known.
    int score = player()->getAchievementScore();
    ASSERT_TRUE(first->submitAchievement());
    EXPECT_EQ(player()->getAchievementScore(), score + first->getAchievementData()->getScore());
    EXPECT_EQ(achievements->getCompletedCountAchievement(), 0);
    EXPECT_EQ(achievements->getAchievementCompletedScore(), first->getAchievementData()->getScore());
    EXPECT_FALSE(first->submitAchievement());
    reload();
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementItem(1)->getAchievementState(), AchievementState_Rewarded);
}

TEST_F(SampleChainTest, PartyMembersCountForCollectRowsAndMemberAchievements) {
    // The new game's party: 600001 holding martial soul 200001, and 600002.
    struct {
        int kind, id, owned;
    } drops[] = {{6, 600001, 1}, {6, 600003, 0}, {2, 200001, 1}, {1, 111002, 5}, {9, 900001, 1000}, {3, 300001, 0}};
    // Members count as 1 or 0, and soul 200001 counts although a member holds it. The items and
    // the money come with the new game too.
    for (auto& d : drops)
        EXPECT_EQ(taskrules::getDropItemCount(player(), d.kind, d.id), d.owned) << d.kind << " " << d.id;

    struct {
        const char* conditions;
        int reach;
    } cases[] = {{"-1,-1,-1", 2}, {"600001,-1,-1", 1}, {"-1,200001,-1", 1}, {"-1,-1,99", 0}, {"600002,200001,-1", 0}};
    // Every place must fit the same member, with -1 for any. The wildcards count both members,
    // 200001 finds its one holder, and 600002 with 200001 gives 0 because the soul belongs to
    // 600001.
    for (auto& c : cases) {
        PrototypeRow row;
        row["keyId"] = engine::Value(901);
        row["conditionType"] = engine::Value(int(AchievementConditionType_CollectHunshi));
        row["conditions"] = engine::Value(c.conditions);
        row["count"] = engine::Value(99);
        auto* data = new AchievementData(row);
        AchievementItem* a = AchievementItem::newInstance(data);
        a->init(data);
        a->process(AchievementConditionType_CollectHunshi, {});
        EXPECT_EQ(a->getReachCount(), c.reach) << c.conditions;
        // The item goes before the record it was initialised from.
        a->release();
        data->release();
    }
}

}  // namespace
