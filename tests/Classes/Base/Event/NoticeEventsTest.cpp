/*
 * Checks the notice events against the exact text and order an EventRecorder takes down. A post
 * may set off further posts from the event's own handler, and those appear in the record before
 * the event itself. The other tests look at single events without posting them, for default
 * values, copies and names, or register listeners in the middle of a delivery to pin down which
 * posts a newcomer hears. Listeners are keyed by their owner's address, so each local owner
 * removes its own on destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "TestEnv.h"

using eventtest::EventRecorder;
using eventtest::post;
using Lines = std::vector<std::string>;

namespace {

// The recorder is made after the base SetUp and destroyed before the base TearDown, so it listens
// only while the test environment is up.
class NoticeEventsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        recorder = std::make_unique<EventRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        testenv::EngineTest::TearDown();
    }
    std::unique_ptr<EventRecorder> recorder;
};

// act does the posting, and expected is the complete record it leaves, so one extra or missing
// line fails the case as well.
struct NoticeCase {
    const char* name;
    std::function<void()> act;
    Lines expected;
};

// Every notice heard once, after whatever its own handler posted.
TEST_F(NoticeEventsTest, EachNoticeReachesListenersAfterItsFollowUps) {
    // An obstacle notice sends its type on to the story, the task and the achievement. Only the
    // achievement line also carries the map id, which reads 0 when it was left unset, as in
    // 12(4,0) against 12(7,30102).
    const std::vector<NoticeCase> cases = {
        {"obstacle of type 4, map left unset",
         [] { post<VillageDestroyObsEvent>([](VillageDestroyObsEvent* e) { e->setObsType(4); }); },
         {"PlotEventTriggerEvent destroyobs(4)", "TaskProcessEvent 6(4)", "AchievementProcessEvent 12(4,0)",
          "VillageDestroyObsEvent 4,0"}},
        {"obstacle with a map id",
         [] {
             post<VillageDestroyObsEvent>([](VillageDestroyObsEvent* e) {
                 e->setObsType(7);
                 e->setMapId(30102);
             });
         },
         {"PlotEventTriggerEvent destroyobs(7)", "TaskProcessEvent 6(7)", "AchievementProcessEvent 12(7,30102)",
          "VillageDestroyObsEvent 7,30102"}},
        {"branch task becomes ongoing: only its type reaches the story",
         [] {
             // The trigger holds just the task type, 2, while the notice itself records type, id
             // and state: 2,2005,3.
             post<TaskStateChangedEvent>([](TaskStateChangedEvent* e) {
                 e->setTaskType(TaskType_Branch);
                 e->setTaskId(2005);
                 e->setTaskState(TaskState_Ongoing);
             });
         },
         {"PlotEventTriggerEvent changetaskstate(2)", "TaskStateChangedEvent 2,2005,3"}},
        {"two branch tasks change: two triggers with the same parameter",
         [] {
             // Posts with equal parameters are not merged: ids 2001 and 2002 give the same trigger
             // text twice, each right before its own notice.
             for (int id : {2001, 2002})
                 post<TaskStateChangedEvent>([id](TaskStateChangedEvent* e) {
                     e->setTaskType(TaskType_Branch);
                     e->setTaskId(id);
                     e->setTaskState(TaskState_Acceptable);
                 });
         },
         {"PlotEventTriggerEvent changetaskstate(2)", "TaskStateChangedEvent 2,2001,2",
          "PlotEventTriggerEvent changetaskstate(2)", "TaskStateChangedEvent 2,2002,2"}},
        {"daily task submitted",
         [] {
             post<TaskStateChangedEvent>([](TaskStateChangedEvent* e) {
                 e->setTaskType(TaskType_Daily);
                 e->setTaskId(4001);
                 e->setTaskState(TaskState_Submitted);
             });
         },
         {"PlotEventTriggerEvent changetaskstate(4)", "TaskStateChangedEvent 4,4001,5"}},
        {"plain notices post nothing further",
         [] {
             // Ten posts and ten expected lines, so a follow-up from one of these handlers would
             // lengthen the record and fail the case.
             post<VillagePauseEvent>([](VillagePauseEvent* e) { e->setState(1); });
             post<VillagePlayerMoveToExit>([](VillagePlayerMoveToExit* e) { e->setExitId(1010102); });
             post<VillageChangeSpriteVisibleEvent>([](VillageChangeSpriteVisibleEvent* e) {
                 e->setSpriteType(SpriteType_Npc);
                 e->setSpriteId(201003);
                 e->setVisible(1);
             });
             post<VillageSpriteTileRemoveCollideEvent>(
                 [](VillageSpriteTileRemoveCollideEvent* e) { e->setCollideTileIndex({12, 13, 40}); });
             post<VillageCreateTaskIconEvent>();
             post<VillageCreateMainTaskGuideIcon>();
             post<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
             post<PlotEventSkipEvent>();
             post<AchievementStateChangedEvent>(
                 [](AchievementStateChangedEvent* e) { e->setAchievementState(AchievementState_Reached); });
             post<DailyTaskRefreshEvent>();
         },
         {"VillagePauseEvent 1", "VillagePlayerMoveToExit 1010102", "VillageChangeSpriteVisibleEvent 2,201003,1",
          "VillageSpriteTileRemoveCollideEvent 12,13,40", "VillageCreateTaskIconEvent",
          "VillageCreateMainTaskGuideIcon", "PlotEventRunningEvent true", "PlotEventSkipEvent",
          "AchievementStateChangedEvent 2", "DailyTaskRefreshEvent"}},
        {"a talk, as the field map posts it",
         [] {
             // These three are independent posts, so their order in the record is simply the order
             // of the calls. The achievement goes out without parameters and shows as 13().
             postPlotEventTrigger("talk", {201003});
             postTaskProcess(TaskConditionType_Talk, {201003});
             postAchievementProcess(AchievementConditionType_Talk);
         },
         {"PlotEventTriggerEvent talk(201003)", "TaskProcessEvent 4(201003)", "AchievementProcessEvent 13()"}},
        {"a reply with two parameters",
         [] { postPlotEventProcess("toplace", {SpriteType_Npc, 17}); },
         {"PlotEventProcessEvent toplace(2,17)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lines of earlier cases would stay in front of the ones compared here.
        recorder->clear();
        c.act();
        EXPECT_EQ(recorder->lines, c.expected);
    }
}

TEST_F(NoticeEventsTest, FreshEventsHoldTheirDefaultsAndHandOutCopies) {
    // The events in this test are plain locals that are never posted, so nothing but their
    // constructors, setters and getters takes part.
    TaskProcessEvent task;
    EXPECT_EQ(task.getTaskConditionType(), 0);
    EXPECT_TRUE(task.getParameters().empty());
    task.addParameter(5);
    // The copy ends as {1, 9} while the event still holds {5}, so a caller can't change an event
    // through its getter.
    auto copy = task.getParameters();
    copy.push_back(9);
    copy[0] = 1;
    EXPECT_EQ(task.getParameters(), (std::vector<int>{5}));

    PlotEventTriggerEvent trigger;
    EXPECT_EQ(trigger.getType(), "");
    EXPECT_TRUE(trigger.getParameters().empty());
    PlotEventRunningEvent running;
    EXPECT_FALSE(running.getIsRunning());
    VillageDestroyObsEvent obs;
    EXPECT_EQ(obs.getMapId(), 0);

    VillageSpriteTileRemoveCollideEvent tiles;
    // Covers both directions: the 5 added to given after the setter call must not reach the event,
    // and clearing the returned list must not empty it.
    std::vector<int> given{3, 4};
    tiles.setCollideTileIndex(given);
    given.push_back(5);
    auto out = tiles.getCollideTileIndex();
    out.clear();
    EXPECT_EQ(tiles.getCollideTileIndex(), (std::vector<int>{3, 4}));
}

TEST_F(NoticeEventsTest, EachClassHasItsOwnName) {
    std::vector<std::string> names = {
        TaskProcessEvent().getEventName(),      AchievementProcessEvent().getEventName(),
        PlotEventTriggerEvent().getEventName(), PlotEventProcessEvent().getEventName(),
        VillageChangeMapEvent().getEventName(), VillagePlayerMoveToExit().getEventName(),
    };
    // Compares each pair once, which is 6 * 5 / 2 = 15 comparisons for the six names.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

// Must outlive the deliveries it listens to, because its lambdas write into heard through this.
struct LateOwner {
    Lines heard;
    ~LateOwner() { GameEvent::removeAllGameEventListener(this); }
    void listen(const std::type_info& type, const std::string& tag) {
        GameEvent::addGameEventListener(type, this, [this, tag](engine::EventCustom*) { heard.push_back(tag); });
    }
};

// A listener registered while a post is being delivered misses that post and
// any post nested in the delivery; the next post after it reaches it.
TEST_F(NoticeEventsTest, ListenerAddedDuringDeliveryMissesIt) {
    LateOwner late;
    bool added = false;
    // Holds no data and serves only as the key of one registration. It is declared after late and
    // so destroyed first, which removes the lambda that refers to late while late still exists.
    struct Adder {
        ~Adder() { GameEvent::removeAllGameEventListener(this); }
    } adder;
    GameEvent::addGameEventListener(typeid(VillagePauseEvent), &adder, [&](engine::EventCustom*) {
        // The second pause post must not register late again or post another exit. With the early
        // return, the only thing that post can add to heard is "pause".
        if (added) return;
        added = true;
        late.listen(typeid(VillagePauseEvent), "pause");
        late.listen(typeid(VillagePlayerMoveToExit), "exit");
        post<VillagePlayerMoveToExit>([](VillagePlayerMoveToExit* e) { e->setExitId(5); });
    });
    // Inside this post late is registered for both classes and the exit notice is fired at once,
    // yet heard stays empty: the exit post is nested in the delivery that late joined too late.
    post<VillagePauseEvent>([](VillagePauseEvent* e) { e->setState(1); });
    EXPECT_TRUE(late.heard.empty());
    // The recorder was registered first, so it hears the outer post first.
    EXPECT_EQ(recorder->lines, (Lines{"VillagePauseEvent 1", "VillagePlayerMoveToExit 5"}));

    post<VillagePauseEvent>();
    EXPECT_EQ(late.heard, (Lines{"pause"}));
}

// The follow-ups of a handler are separate posts: a listener that one of them
// registers hears the later follow-ups of the same handler.
TEST_F(NoticeEventsTest, ListenerAddedByAFollowUpHearsTheNextFollowUp) {
    LateOwner late;
    struct Adder {
        ~Adder() { GameEvent::removeAllGameEventListener(this); }
    } adder;
    // The obstacle's handler posts the story trigger, then the task, then the achievement.
    // Registration happens during the task post, so "task" misses the one being delivered, while
    // the achievement post starts afterwards and is heard. That leaves exactly one entry.
    GameEvent::addGameEventListener(typeid(TaskProcessEvent), &adder, [&](engine::EventCustom*) {
        late.listen(typeid(AchievementProcessEvent), "achievement");
        late.listen(typeid(TaskProcessEvent), "task");
    });
    post<VillageDestroyObsEvent>([](VillageDestroyObsEvent* e) { e->setObsType(4); });
    EXPECT_EQ(late.heard, (Lines{"achievement"}));
}

}  // namespace
