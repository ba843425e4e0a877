// The task book on the booted field scene: opened from the display's task
// button, read tab by tab, and the daily tab's submit by the task's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Task/DailyTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "ServiceTaps.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the task book on the field scene and reads its lists back as plain text, so a whole tab
// can be compared in one line. It also records the key of each toast raised through the
// showTipsByKey hook, which is how a refused submit is noticed.
class TaskBookTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        // The game's own toast, each key noted first.
        tipsByKey = std::make_unique<servicetest::ScopedTap<void(const std::string&, float)>>(
            eventhooks::showTipsByKey, [this](const std::string& key, float) { tips.push_back(key); });
    }
    // The tap's callback holds this fixture and writes to tips, so it is removed first, before the
    // screen and the scene are taken down.
    void TearDown() override {
        tipsByKey.reset();
        TaskUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static TaskUILayer* book() { return TaskUILayer::getInstance(); }
    static void open(int tab) {
        VillageScene::getInstance()->showTaskUILayerByType(1, tab);
        frames(20);
    }
    // The ASSERT ends only this helper, not the calling test, which carries on after the failure
    // is recorded. No frames are run after the tap, so the callers' checks expect an immediate
    // effect.
    static void tapNamed(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        ASSERT_NE(n, nullptr) << name;
        engine::Rect r = n->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
        if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) return l->getString();
        return "<none>";
    }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        return n && n->isVisible();
    }
    // "label name" per task row.
    static Lines rows() {
        Lines out;
        for (engine::ui::Widget* row : book()->getItemListView()->getItems())
            out.push_back(textOf(row, "id_BitmapFontLabel") + " " + textOf(row, "itemName_Text"));
        return out;
    }
    // "id count" per reward row.
    static Lines rewards() {
        // A reward whose count label is hidden reads as "-", which keeps it apart from one that
        // shows an empty or zero count.
        Lines out;
        for (engine::ui::Widget* row : book()->getRewardListView()->getItems())
            out.push_back(std::to_string(row->getTag()) + " " +
                          (shown(row, "count_BitmapFontLabel") ? textOf(row, "count_BitmapFontLabel") : "-"));
        return out;
    }
    static int progressLines() {
        // Only direct children of the panel named progressInfo1 to progressInfo4 are looked for,
        // so the result lies between 0 and 4.
        int n = 0;
        engine::Node* panel = book()->getLayer()->seekByName("progressText_Panel");
        for (int k = 1; k <= 4; ++k) n += panel->getChildByName("progressInfo" + std::to_string(k)) ? 1 : 0;
        return n;
    }
    // The words of a rich text, without its colour marks.
    static std::string words(engine::ui::RichText* rich) {
        // Null gives an empty string, the same as a text without words. Elements that are not text
        // are skipped, and the type check is what makes the static_cast valid.
        std::string all;
        if (rich)
            for (engine::ui::RichElement* e : rich->getElements())
                if (e->getType() == engine::ui::RichElement::Type::TEXT)
                    all += static_cast<engine::ui::RichElementText*>(e)->getText();
        return all;
    }
    // Cast to Widget because the tests ask for touch and brightness as well as visibility.
    static engine::ui::Widget* submit() {
        return dynamic_cast<engine::ui::Widget*>(book()->getLayer()->seekByName("submit_Button"));
    }
    std::vector<std::string> tips;
    // Declared after tips, so even without TearDown it would be destroyed first and its callback
    // could not reach a dead vector.
    std::unique_ptr<servicetest::ScopedTap<void(const std::string&, float)>> tipsByKey;
};

// An id of 0 is an empty place: it is dropped together with the count at the same index, and later
// pairs do not shift. In the second case the 7 disappears with its 0 and 111002 still gets 2. An
// id beyond the end of the counts gets 0, and a count without an id is ignored.
TEST(TaskBookRewards, EachIdTakesTheCountAtItsOwnPlace) {
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case { std::vector<int> ids, counts; Pairs shown; } cases[] = {
        {{0, 100001}, {5, 9}, {{100001, 9}}},
        {{900001, 0, 111002}, {500, 7, 2}, {{900001, 500}, {111002, 2}}},
        {{900001, 111002, 900004}, {500}, {{900001, 500}, {111002, 0}, {900004, 0}}},
        {{0, 0}, {1, 2}, {}},
        {{}, {3}, {}}};
    for (const auto& c : cases) EXPECT_EQ(TaskUILayer::rewardPairs(c.ids, c.counts), c.shown) << c.ids.size();
}

TEST_F(TaskBookTest, TheDisplaysTaskButtonOpensTheMainTabOnTheCurrentTask) {
    // Opens the book through the real button, where the other tests call the scene directly.
    ASSERT_TRUE(engine::host::tapNode("task_Button"));
    frames(20);
    ASSERT_TRUE(TaskUILayer::isInstance());
    engine::Node* root = book()->getLayer();
    EXPECT_EQ(root->getParent(), VillageScene::getInstance());
    EXPECT_EQ(root->getLocalZOrder(), VillageScene::kScreenZOrder);
    EXPECT_EQ(book()->getCurrentTab(), 1);
    MainTaskItem* main = TaskManager::getInstance()->getMainTaskItem();
    ASSERT_NE(main, nullptr);
    const int kid = main->getMainTaskData()->getKeyId();
    // The main tab lists a single row, the current task, labelled with its full key id.
    EXPECT_EQ(rows(), (Lines{std::to_string(kid) + ". " + main->getMainTaskData()->getName()}));
    EXPECT_EQ(book()->getSelectedRow(), 0);
    EXPECT_TRUE(shown(book()->getItemListView()->getItem(0), "selected_Image"));
    EXPECT_NE(root->seekByName("mainTaskItem_" + std::to_string(kid)), nullptr);
    EXPECT_EQ(words(book()->getInfoText()), main->getMainTaskData()->getDes());
    // The panel has room for four progress lines, so a task with more descriptions shows only the
    // first four at most.
    EXPECT_EQ(progressLines(), int(std::min<size_t>(4, main->getProgressDescription().size())));
    EXPECT_EQ(textOf(root, "progress_BitmapFontLabel"), std::to_string(kid) + "/4");
    // A main task is not handed in from this book, so the button stays hidden on this tab.
    EXPECT_FALSE(submit()->isVisible());
    EXPECT_FALSE(shown(root, "noneTip_Text"));
    // The listed rewards belong to task 1 only. The check is skipped if the booted scene stands at
    // another main task, while the checks above hold for whichever one is current.
    if (kid == 1) EXPECT_EQ(rewards(), (Lines{"900001 +500", "111002 +2", "900004 +5"}));
    tapNamed(root, "close_Button");
    EXPECT_FALSE(TaskUILayer::isInstance());
}

TEST_F(TaskBookTest, WithoutAMainTaskTheMainTabIsEmpty) {
    // Cleared before the book opens, so the tab is built without a task and no null item may be
    // read on the way.
    TaskManager::getInstance()->setMainTaskItem(nullptr);
    open(1);
    engine::Node* root = book()->getLayer();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(rewards().empty());
    EXPECT_EQ(words(book()->getInfoText()), "");
    EXPECT_EQ(progressLines(), 0);
    // Only the current number drops to 0; the total of 4 does not depend on having a task.
    EXPECT_EQ(textOf(root, "progress_BitmapFontLabel"), "0/4");
    EXPECT_TRUE(shown(root, "noneTip_Text"));
    EXPECT_FALSE(shown(root, "reward_Panel"));
}

TEST_F(TaskBookTest, EachTabListsItsKindWithItsLabelsAndCounter) {
    TaskManager* tasks = TaskManager::getInstance();
    // Two branch tasks of two chains under way, one forging task reached.
    for (int kid : {2001, 2201}) tasks->getBranchTaskItem(kid)->setTaskState(TaskState_Ongoing);
    // Set before the book opens, so the lists are built with this state. The mark it produces on
    // the forging row is checked at the very end.
    tasks->getForgingTaskItem(4001)->setTaskState(TaskState_Reached);
    open(1);
    engine::Node* root = book()->getLayer();
    // Branch rows are labelled with the key id divided by 100, so 2001 reads "20" and 2201 reads
    // "22", while forging and daily rows carry the full id. The daily tab alone has no counter.
    // Tab 2 comes back after tab 4 to show that returning rebuilds the same list.
    struct Case { int tab; Lines rows; bool counter; Lines firstRewards; } cases[] = {
        {2, {"20. 拜访陈夫子", "22. 猎人的口信"}, true, {"111001 +1"}},
        {3, {"4001. 玄铁委托"}, true, {"900001 +800"}},
        {4, {"3001. 采购", "3002. 每日历练", "3003. 问候"}, false, {"900001 +300"}},
        {2, {"20. 拜访陈夫子", "22. 猎人的口信"}, true, {"111001 +1"}},
        {2, {"20. 拜访陈夫子", "22. 猎人的口信"}, true, {"111001 +1"}}};  // the selected tab again
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tapNamed(root, "tag_" + std::to_string(c.tab) + "_Button");
        EXPECT_EQ(book()->getCurrentTab(), c.tab);
        // Each tab button has two pictures and exactly one of them shows: selected_Image on the
        // current tab, select_Image on the other three.
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(shown(root, "selected_Image_" + std::to_string(n)), n == c.tab) << n;
            EXPECT_EQ(shown(root, "select_Image_" + std::to_string(n)), n != c.tab) << n;
        }
        EXPECT_EQ(rows(), c.rows);
        // Pressing a tab goes back to its first row. The last case proves it for the tab already
        // open, since the case before it left the second row selected.
        EXPECT_EQ(book()->getSelectedRow(), 0);
        EXPECT_EQ(rewards(), c.firstRewards);
        EXPECT_FALSE(shown(root, "noneTip_Text"));
        EXPECT_EQ(shown(root, "progress_BitmapFontLabel"), c.counter);
        if (c.tab == 2)
            EXPECT_EQ(textOf(root, "progress_BitmapFontLabel"), std::to_string(tasks->getBranchTaskDoneCount()) + "/" +
                                                                    std::to_string(tasks->getBranchTaskMaxCount()));
        // The second row's touch selects it and shows its own rewards.
        if (c.rows.size() > 1) {
            // Done after the checks on the first row, because it moves the selection. Row indexes
            // count from 0, and the old row must lose its mark when the new one gains it.
            book()->itemTouchedRespond(1);
            EXPECT_TRUE(shown(book()->getItemListView()->getItem(1), "selected_Image"));
            EXPECT_FALSE(shown(book()->getItemListView()->getItem(0), "selected_Image"));
        }
    }
    // The reached forging task carries its mark; the branch tasks under way none.
    EXPECT_FALSE(shown(book()->getItemListView()->getItem(0), "finish_Image"));
    // The loop ended on tab 2, so the check just above looked at a branch task. The forging list
    // has to be opened before its mark can be read.
    tapNamed(root, "tag_3_Button");
    EXPECT_TRUE(shown(book()->getItemListView()->getItem(0), "finish_Image"));
}

TEST_F(TaskBookTest, TheDailyTabSubmitsOnlyAReachedTask) {
    TaskManager* tasks = TaskManager::getInstance();
    // Must hold before front() is called, which is undefined on an empty list. The first task of
    // this list is the one the book shows in row 0.
    ASSERT_FALSE(tasks->getShowDailyTaskItemList().empty());
    DailyTaskItem* daily = tasks->getShowDailyTaskItemList().front();
    const int kid = daily->getDailyTaskData()->getKeyId();
    // An ongoing task keeps a dimmed button that still takes touches, so a tap can explain the
    // refusal with a tip and change nothing. A reached one has a bright button, and the tap turns
    // it to submitted without a tip. A submitted one has no button, so no tap is made.
    struct Case { int state; bool button, bright; int after; bool finish, done; Lines tips; } cases[] = {
        {TaskState_Ongoing, true, false, TaskState_Ongoing, false, false, {"DuanZaoTaskTips1"}},
        {TaskState_Reached, true, true, TaskState_Submitted, false, true, {}},
        {TaskState_Submitted, false, false, TaskState_Submitted, false, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        tips.clear();
        // The state is forced before opening, so each case starts from a book built for that
        // state, whatever the previous case left behind.
        daily->setTaskState(c.state);
        open(4);
        ASSERT_EQ(book()->getSelectedRow(), 0);
        EXPECT_EQ(book()->getItemListView()->getItem(0)->getTag(), kid);
        EXPECT_EQ(submit()->isVisible(), c.button);
        EXPECT_EQ(submit()->isTouchEnabled(), c.button);
        EXPECT_EQ(submit()->isBright(), c.bright);
        EXPECT_EQ(rewards().size(), daily->getDailyTaskData()->getRewardIds().size());
        // Read before the tap, because submitting pays the reward at once.
        const int gold = DataManager::getInstance()->getPlayerDataManager()->getGold();
        if (c.button) tapNamed(book()->getLayer(), "submit_Button");
        EXPECT_EQ(daily->getTaskState(), c.after);
        EXPECT_EQ(tips, c.tips);
        // The notice of the change came back to the open tab.
        engine::Node* row = book()->getItemListView()->getItem(0);
        // The row is read after the tap. In the reached case it therefore already shows the done
        // mark, not the finish mark, which is why finish is false in all three cases.
        EXPECT_EQ(shown(row, "finish_Image"), c.finish);
        EXPECT_EQ(shown(row, "done_Image"), c.done);
        // The button follows the state after the tap: it disappears once the task is submitted and
        // stays after a refusal.
        EXPECT_EQ(submit()->isVisible(), c.after != TaskState_Submitted);
        // The gold is compared only for task 3001, whose reward is 300 of item 900001; another
        // first task would pay something else.
        if (c.state == TaskState_Reached && kid == 3001)
            EXPECT_EQ(DataManager::getInstance()->getPlayerDataManager()->getGold(), gold + 300);
        // A first argument of 0 closes the book. Each case has to do this so that the next open
        // builds the rows afresh.
        VillageScene::getInstance()->showTaskUILayerByType(0, 4);
        EXPECT_FALSE(TaskUILayer::isInstance());
    }
}

}  // namespace
