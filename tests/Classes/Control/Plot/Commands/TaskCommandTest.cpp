/*
 * Runs single story commands that give items, change the party or move tasks along, and checks
 * what each one leaves behind. SetUp loads the task tables, installs a player and listens for item
 * and team events; a test then calls run with one JSON command, feeds the answers a player would
 * give, and compares drops(), calls() and at(). In these tests at() stays 1 while the command
 * still waits and becomes 2, or a jump target, once it is over. Several commands are run again
 * with the skip, to show that the game result stays while the display is cut short.
 */
#include <gtest/gtest.h>

#include "../../Task/TaskTestSupport.h"
#include "CommandTestSupport.h"
#include "ServiceTaps.h"
#include "Base/Event/PartyEvents.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/MainTaskItem.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

// The task tables of the task tests, with branch task 2301 paid with a soul
// master of martial soul 200001 besides an item.
std::string taskTables() {
    // The new row goes in as plain text in front of the 2201 row, so the base table must contain
    // that exact text: otherwise find returns npos and insert throws std::out_of_range.
    std::string t = tasktest::kTaskTables;
    const std::string before = R"("2201": [2201,)";
    t.insert(t.find(before), R"("2301": [2301,"献魂",2,"1,150010","1",0,1,"200001,150010","1,1","900001","10","0","0","0","0","0","0","0"],
  )");
    return t;
}

class TaskCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        testenv::loadTableText(taskTables().c_str(), "tasks.data");
        player = PlayerDataManager::create();
        player->setPlayerType(PLAYER_TYPE_SELF);
        DataManager::getInstance()->setPlayerDataManager(player);
        TaskManager::getInstance()->newGame();
        // A branch task is added only if newGame has not already put it in, so each of the three
        // is there whatever the tables start with.
        for (int id : {2001, 2101, 2301})
            if (!tasks()->getBranchTaskItem(id)) tasks()->addBranchTaskItem(id);
        recorder->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
            return commandtest::dropsText(e->getDropItemList());
        });
        // The game's own toast, each text noted first.
        services = std::make_unique<servicetest::GameServices>();
        servicetest::tap(eventhooks::showTips, [this](const std::string& t, float) { toasts.push_back(t); });
        // Team changes go into a vector of the fixture instead of the recorder's lines. Clearing
        // the recorder leaves that vector alone, so it gathers the changes of a whole test.
        recorder->listen<TeamChangeEvent>("TeamChangeEvent", [this](TeamChangeEvent* e) {
            for (auto& kv : e->getTeamChangeMap())
                teamChanges.push_back(std::to_string(kv.first) + "=" + std::to_string(kv.second));
            return std::string();
        });
    }
    // The game services go first, while the managers they were set up beside still exist. The
    // hooks are reset before the fixture dies, because the tap on showTips captures this fixture
    // and writes to its toasts.
    void TearDown() override {
        services.reset();
        CommandTest::TearDown();
        TaskManager::destroyInstance();
        AchievementManager::destroyInstance();
        GameSession::end();
        eventhooks::reset();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
    }
    TaskManager* tasks() { return TaskManager::getInstance(); }
    // Reading also empties the whole recorder, so a second call returns only what was posted since
    // the first, and an empty string when nothing was.
    std::string drops() {
        std::string s = commandtest::joinedLines(recorded("AddDropItemsEvent"));
        recorder->clear();
        return s;
    }
    PlayerDataManager* player = nullptr;
    std::unique_ptr<servicetest::GameServices> services;
    std::vector<std::string> toasts, teamChanges;
};

TEST_F(TaskCommandTest, RewardsAndParty) {
    // Each row starts one command, plain or with the skip, and then feeds its replies. The first
    // row feeds none and so stays at 1 with its tip open; the second gets its giveitem answer and
    // moves to 2. The third is skipped: the items still arrive, but no tip is shown and no answer
    // is needed.
    const struct {
        const char* command;
        bool skipped;
        std::vector<Reply> replies;
        const char* drops;
        const char* calls;
        int at;
    } cases[] = {
        {R"({"id":1,"type":"giveitem","parameters":[{"itemid":111002,"itemcount":2},{"itemid":900001,"itemcount":50}]})",
         false, {}, "AddDropItemsEvent 111002x2,900001x50", "skip on;tips 1 111002x2,900001x50", 1},
        {R"({"id":1,"type":"giveitem","parameters":{"itemid":111002,"itemcount":1}})", false, {{"giveitem", {}}},
         "AddDropItemsEvent 111002x1", "skip on;tips 1 111002x1", 2},
        {R"({"id":1,"type":"giveitem","parameters":{"itemid":111002,"itemcount":1}})", true, {},
         "AddDropItemsEvent 111002x1", "", 2},
        {R"({"id":1,"type":"team","parameters":[{"roleid":600005,"state":1},{"roleid":600005}]})", false, {{"team", {}}},
         "", "skip on;team tips 600005=1", 2},
        {R"({"id":1,"type":"team","parameters":{"roleid":600005,"state":1}})", true, {}, "", "", 2},
        {R"({"id":1,"type":"skill","parameters":{"roleid":600005,"skillid":500001,"year":10}})", false, {{"skill", {}}},
         "", "skill tips 1", 2},
        {R"({"id":1,"type":"level","parameters":{"roleid":600005,"level":3}})", false, {}, "", "", 2},
        {R"({"id":1,"type":"fullstate","parameters":{"roleid":600005}})", true, {}, "", "", 2},
        {R"({"id":1,"type":"lockfightrole","parameters":[{"posid":1,"roleid":600005},{"posid":4,"roleid":600006}]})",
         false, {}, "", "skip on", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder->clear();
        run(c.command, c.skipped);
        feed(c.replies);
        EXPECT_EQ(drops(), c.drops);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(at(), c.at);
    }
    // Two entries, one from the plain team row and one from the skipped row, so a skip changes the
    // party as the played command does. The plain row names role 600005 twice, and its second
    // entry, which has no state, neither overwrites the 1 nor adds a change.
    EXPECT_EQ(teamChanges, (std::vector<std::string>{"600005=1", "600005=1"}));  // the first state of a role stays
    // The locks are keyed by posid with the role as the value, and positions 2 and 3, which the
    // command does not name, get no entry.
    EXPECT_EQ(player->getFightRoleLocks(), (std::map<int, int>{{1, 600005}, {4, 600006}}));
    // A running reward tip is taken down by the skip.
    run(R"({"id":1,"type":"giveitem","parameters":{"itemid":111002,"itemcount":1}})");
    // No reply was fed, so the command is still waiting on its tip when the skip arrives. The skip
    // itself must end that wait, or the script would stay at 1.
    postGameEvent<PlotEventSkipEvent>();
    EXPECT_EQ(calls(), "skip on;tips 1 111002x1;hide tips");
    EXPECT_EQ(at(), 2);
}

TEST_F(TaskCommandTest, AcceptingABranchTask) {
    tasks()->changeBranchTaskState(2001, TaskState_Acceptable);
    // Answer 1 jumps to the command id under "yes", here 10, and answer 0 to the one under "no",
    // here 20. The refusal comes first, while the task is still only acceptable; the second row
    // then leaves it ongoing.
    const struct {
        int answer;
        int at;
        bool accepted;
    } cases[] = {{0, 20, false}, {1, 10, true}};
    for (const auto& c : cases) {
        run(R"({"id":1,"type":"accepttask","parameters":{"btask":2001,"yes":10,"no":20}})");
        EXPECT_EQ(calls(), "offer 2001;skip off");
        feed({{"accepttask", {c.answer}}});
        EXPECT_EQ(at(), c.at);
        EXPECT_EQ(tasks()->getBranchTaskItem(2001)->isOnGoing(), c.accepted);
    }
    // A task that does not exist can never be offered: the command ends.
    run(R"({"id":1,"type":"accepttask","parameters":{"btask":9999,"yes":10,"no":20}})");
    EXPECT_EQ(calls(), "");
    // 2 and not 20: a missing task does not count as a refusal, the script just goes on to the
    // next command.
    EXPECT_EQ(at(), 2);
    // The skip stops at an offer and makes it.
    run(R"({"id":1,"type":"accepttask","parameters":{"btask":2001,"yes":10,"no":20}})", true);
    EXPECT_EQ(calls(), "offer 2001;skip off");
}

TEST_F(TaskCommandTest, PayingTaskCosts) {
    // Five are enough for both payments of two made below, 2 + 2 = 4.
    player->addItem(150010, 5);
    tasks()->changeBranchTaskState(2101, TaskState_Ongoing);
    run(R"({"id":1,"type":"costtaskitem","parameters":{"btask":2101}})");
    // A cost travels in the same event as a reward, with a negative count.
    EXPECT_EQ(drops(), "AddDropItemsEvent 150010x-2");
    EXPECT_EQ(calls(), "skip on;tips 3 150010x-2");
    feed({{"costtaskitem", {2}}});
    EXPECT_EQ(at(), 2);
    // Skipped before it began: paid at once, no tips.
    run(R"({"id":1,"type":"costtaskitem","parameters":{"btask":2101}})", true);
    EXPECT_EQ(drops(), "AddDropItemsEvent 150010x-2");
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(at(), 2);
    // No task, or one not under way: nothing to pay, the command ends.
    for (const char* c : {R"({"id":1,"type":"costtaskitem"})", R"({"id":1,"type":"costtaskitem","parameters":{"btask":2001}})",
                          R"({"id":1,"type":"costtaskitem","parameters":{"btask":9999}})"}) {
        SCOPED_TRACE(c);
        run(c);
        // Each of the three must leave the list of payments empty; task 2001 exists but was never
        // set ongoing in this test.
        EXPECT_EQ(drops(), "");
        EXPECT_EQ(at(), 2);
    }
}

TEST_F(TaskCommandTest, SoulMasterCostsAreChosenNeverWaived) {
    // The answer's number tells the stages of this command apart: 0 closes the choice, 1 says that
    // all are picked, and 2 closes the cost tips that follow.
    tasks()->changeBranchTaskState(2301, TaskState_Ongoing);
    ASSERT_TRUE(tasks()->getBranchTaskItem(2301));
    const char* command = R"({"id":1,"type":"costtaskitem","parameters":{"btask":2301}})";
    // The choice closed: the script ends, nothing paid.
    run(command);
    // Only the soul master is put up for choice. The plain item 150010 of the same cost is not
    // listed here, yet it is paid together with it later.
    EXPECT_EQ(calls(), "skip on;skip off;choose 200001x-1");
    feed({{"costtaskitem", {0}}});
    // Closing the choice ends the whole script instead of moving to the next command, so nothing
    // that follows can run as if the cost had been paid.
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_EQ(drops(), "");
    // All picked: paid, then the cost tips.
    run(command);
    feed({{"costtaskitem", {1}}});
    // Both costs leave in one event, and only after the choice is answered.
    EXPECT_EQ(drops(), "AddDropItemsEvent 200001x-1,150010x-1");
    EXPECT_EQ(calls(), "skip on;skip off;choose 200001x-1;tips 3 200001x-1,150010x-1");
    feed({{"costtaskitem", {2}}});
    EXPECT_EQ(at(), 2);
    // Skipped before it began: the skip stops and the choice is made.
    run(command, true);
    EXPECT_EQ(drops(), "");
    EXPECT_EQ(calls(), "skip on;skip off;choose 200001x-1");
    // Still on the command: the skip must not get past a payment the player has to decide on.
    EXPECT_EQ(at(), 1);
    // Skipped while choosing: refused, the choice still answers.
    postGameEvent<PlotEventSkipEvent>();
    EXPECT_TRUE(manager()->getIsEventRunning());
    EXPECT_EQ(at(), 1);
    EXPECT_EQ(drops(), "");
    feed({{"costtaskitem", {1}}});
    EXPECT_EQ(drops(), "AddDropItemsEvent 200001x-1,150010x-1");
}

TEST_F(TaskCommandTest, HandingInATask) {
    const char* command = R"({"id":1,"type":"submittask","parameters":{"mtask":1}})";
    // Not reached yet: nothing granted, the command ends rather than waiting for ever.
    run(command);
    EXPECT_EQ(drops(), "");
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(engine::logSink().contains("任务未达成"));
    postTaskProcess(TaskConditionType_ToMap, {20003});
    // The rest of the test hands this task in, so it stops here if the arrival on map 20003 did
    // not complete it.
    ASSERT_EQ(tasks()->getMainTaskItem()->getTaskState(), TaskState_Reached);
    run(command);
    EXPECT_EQ(drops(), "AddDropItemsEvent 900001x100");
    EXPECT_EQ(calls(), "tips 2 900001x100");
    // The next main task takes over at the hand-in itself, before the tip is answered.
    EXPECT_EQ(tasks()->getMainTaskItem()->getKeyId(), 2);
    feed({{"submittask", {}}});
    EXPECT_EQ(at(), 2);
    // Skipped before it began: handed in without tips.
    tasks()->changeMainTaskState(2, TaskState_Reached);
    // The 1 in mtask selects the main task and is not its key: the current task has key 2 here,
    // and it is the one handed in, which brings up key 3.
    run(R"({"id":1,"type":"submittask","parameters":{"mtask":1}})", true);
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(tasks()->getMainTaskItem()->getKeyId(), 3);
    EXPECT_EQ(at(), 2);
    run(R"({"id":1,"type":"submittask"})");
    // With no task named at all the command still ends instead of holding up the script.
    EXPECT_EQ(at(), 2);
}

TEST_F(TaskCommandTest, TaskStates) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        // Locked again at the start of each round, so the skipped round has a change of its own to
        // show.
        tasks()->changeBranchTaskState(2001, TaskState_Locked);
        run(R"({"id":1,"type":"taskstate","parameters":[{"mtask":1,"state":4},{"btask":2001,"state":2}]})", skipped);
        EXPECT_EQ(tasks()->getMainTaskItem()->getTaskState(), TaskState_Reached);
        EXPECT_EQ(tasks()->getBranchTaskItem(2001)->getTaskState(), TaskState_Acceptable);
        EXPECT_EQ(at(), 2);
        // Puts the main task back from reached to ongoing; otherwise the second round would find
        // the expected state already there and prove nothing.
        tasks()->changeMainTaskState(1, TaskState_Ongoing);
    }
}

}  // namespace
