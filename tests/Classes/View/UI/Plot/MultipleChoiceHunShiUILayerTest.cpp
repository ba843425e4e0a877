/*
 * Drives the member-choice screen with real taps on a scene over a new game, and checks what it
 * lists, what it answers and what the cost command then takes. The fixture starts a script run by
 * hand, opens the choice for a list of costs and turns two event streams into strings: the
 * screen's own answer (status and chosen uids) and the reply sent back to the script. Taps count
 * only once the entrance has run, so an opening is followed by some frames of settling. The last
 * test ends the run started by hand and lets the event manager play a script file, so that the
 * payment itself can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/Scramble.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/MultipleChoiceHunShiUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace {

// The current main task, paying its costs as the table row would say.
class CostlyTask : public MainTaskItem {
public:
    // The ids and counts are parallel lists: {200003, 111002} with {1, 1} asks one member of soul
    // 200003 and one item 111002. The task comes back autoreleased, so a caller has to hand it on
    // to an owner before the pool drains.
    static CostlyTask* make(std::vector<int> ids, std::vector<int> counts) {
        auto* t = new CostlyTask();
        t->autorelease();
        TaskRow row;
        row.keyId = 1;
        row.name = "献魂";
        row.conditionType = 2;
        row.conditions = {1, 111002};
        row.counts = {1};
        row.costIds = std::move(ids);
        row.costCounts = std::move(counts);
        t->initWithRow(row, TaskState_Ongoing);
        return t;
    }
};

// A new game of the sample tables whose party also holds 叶宁 (martial soul
// 200003), 白鹤 (200003 and 200001) and 秦风 (200002); the lead carries 200001.
class HunShiChoiceTest : public HubTest {
protected:
    // The joins run in the order ye, bai, qin, and the expected lists of the tests rely on that
    // party order.
    void SetUp() override {
        HubTest::SetUp();
        newGameOnScene();
        ye = join(600004);
        bai = join(600005);
        qin = join(600003);
        layer = PlotEventUILayer::getInstance();
        // The layer has to exist before this goes out, because the event is what makes it put up
        // the tree that the choice hangs on.
        running(true);
        GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), this, [this](engine::EventCustom* e) {
            auto* p = static_cast<PlotEventProcessEvent*>(e);
            // The choice screen's entrance answers as every pop-up does; the cost command ignores it.
            if (p->getType() == "openui" || p->getType() == "wait") return;
            // The type and its parameters are joined by blanks, so a "costtaskitem" reply with the
            // parameter 0 is recorded as "costtaskitem 0".
            std::string line = p->getType();
            for (int n : p->getParameters()) line += " " + std::to_string(n);
            replies.push_back(line);
        });
        GameEvent::addGameEventListener(typeid(MultipleChoiceHunShiSelectedEvent), this, [this](engine::EventCustom* e) {
            auto* s = static_cast<MultipleChoiceHunShiSelectedEvent*>(e);
            // The status comes first and the uids follow in the order the event holds them. A
            // close with nobody given reads "0", a confirm with two members "1 a b".
            std::string line = std::to_string(s->getEventStatus());
            for (int uid : s->getHunShiUidList()) line += " " + std::to_string(uid);
            answers.push_back(line);
        });
    }
    // The listeners capture this fixture and go first, so no event sent during the rest of the
    // teardown can reach them. The screens are destroyed before the base takes down the hub they
    // read from.
    void TearDown() override {
        GameEvent::removeAllGameEventListener(this);
        PlotEventUILayer::destroyInstance();
        MultipleChoiceHunShiUILayer::destroyInstance();
        TipsUiLayer::destroyInstance();
        HubTest::TearDown();
    }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    // Adds the member through the event and returns its uid, not the table id. Joining 600004
    // twice gives two members with the same soul and different uids.
    static int join(int hunshiId) {
        HunshiDataManager* member = DataManager::buildHunshi(hunshiId);
        member->setOpenState(1);  // bought
        postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
        return member->getUId();
    }
    static void running(bool on) {
        postGameEvent<PlotEventRunningEvent>([on](PlotEventRunningEvent* e) { e->setIsRunning(on); });
    }
    // Each pair is an id and a count. The tests write the count of a soul cost as a negative
    // number: -2 asks for two members.
    static engine::Vector<DropItemDataManager*> costs(const std::vector<std::pair<int, int>>& list) {
        engine::Vector<DropItemDataManager*> drops;
        for (const auto& [id, n] : list) drops.pushBack(DropItemDataManager::create(id, n));
        return drops;
    }
    // Opens the choice and lets its entrance end: touches wait for it.
    void open(const engine::Vector<DropItemDataManager*>& drops) {
        layer->showChoiceHunShiUi(drops);
        settle();
    }
    static void settle() { engine::host::stepFrames(12); }
    // Looked up anew on each call, because the node goes away with a close or a confirm. Null is
    // how the tests see that no choice is open, and it also covers a layer that has no tree.
    engine::Node* choice() const { return layer->getLayer() ? layer->getLayer()->getChildByName("choiceUi") : nullptr; }
    engine::ui::ListView* list() const {
        return choice() ? dynamic_cast<engine::ui::ListView*>(choice()->seekByName("item_ListView")) : nullptr;
    }
    // Gives the uids from top to bottom. The result is empty both for a list without rows and for
    // no choice at all, so an empty result alone does not show that the screen is up.
    std::vector<int> listed() const {
        std::vector<int> uids;
        if (auto* l = list())
            for (auto* row : l->getItems()) uids.push_back(row->getTag());
        return uids;
    }
    // The tag of a row holds the uid of its member, which is what ties a row on the screen to the
    // party.
    engine::ui::Widget* row(int uid) const {
        if (auto* l = list())
            for (auto* r : l->getItems())
                if (r->getTag() == uid) return r;
        return nullptr;
    }
    // Also false for a member without a row, so a false result says nothing about whether the
    // member is listed.
    bool marked(int uid) const { return row(uid) && row(uid)->seekByName("done_Image")->isVisible(); }
    // The assertion leaves only this helper, not the calling test. The point (20, 20) lies in the
    // row's own space and is converted because the tap takes screen coordinates.
    void tapRow(int uid) {
        ASSERT_NE(row(uid), nullptr) << uid;
        engine::Vec2 p = row(uid)->convertToWorldSpace(engine::Vec2(20, 20));
        engine::host::tap(p.x, p.y);
    }
    // Needs an open choice: unlike the lookups above, it follows the pointer without a check.
    std::string title() const { return static_cast<engine::ui::Text*>(choice()->seekByName("title_Text"))->getString(); }
    // The closing quote is part of the search, so the whole text has to match and not just the
    // start of a longer one.
    static bool toastSays(const std::string& text) {
        return engine::host::dump().find("text=\"" + text + "\"") != std::string::npos;
    }

    PlotEventUILayer* layer = nullptr;
    int ye = 0, bai = 0, qin = 0;
    std::vector<std::string> replies, answers;
};

TEST_F(HunShiChoiceTest, TheListShowsTheEligibleMembersOfTheParty) {
    // A row with leaves set marks 叶宁 as gone before its choice opens. The mark stays for the rows
    // after it, so the rows that still expect 叶宁 have to come first.
    struct Row { int wuhun; bool leaves; std::vector<int> uids; };
    const Row rows[] = {
        {200003, false, {ye, bai}},  // party order
        {200001, false, {bai}},      // never the lead
        {200003, true, {bai}},       // 叶宁 has left the party
        {200002, true, {qin}},
    };
    for (const auto& r : rows) {
        if (r.leaves) static_cast<HunshiDataManager*>(player()->getRoleWithUId(ye))->setLeaveState(1);
        open(costs({{r.wuhun, -1}}));
        ASSERT_NE(choice(), nullptr) << r.wuhun;
        EXPECT_EQ(choice()->getLocalZOrder(), 106);
        EXPECT_EQ(listed(), r.uids) << r.wuhun;
        EXPECT_FALSE(choice()->seekByName("noneTip_Text")->isVisible());
        EXPECT_EQ(title(), "请再选择1名魂师");
        // Each pass closes its own choice, so the next one opens on a tree without an old list.
        ASSERT_TRUE(engine::host::tapNode("choiceUi/close_Button"));
        EXPECT_EQ(choice(), nullptr);
    }
    // What a row shows; an empty HP in red.
    auto* member = player()->getRoleWithUId(bai);
    // Only the current value of attribute 1 drops to 0 while its maximum stays, so the two labels
    // must differ. It is set before the opening because the row is read right after it.
    member->setAttribute_cur(1, 0);
    open(costs({{200001, -1}}));
    engine::Node* r = row(bai);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(static_cast<engine::ui::Text*>(r->seekByName("name_Text"))->getString(), "白鹤");
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(r->seekByName("lv_BitmapFontLabel"))->getString(),
              std::to_string(member->getLevel()));
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(r->seekByName("hpMax_BitmapFontLabel"))->getString(),
              std::to_string(member->getAttribute(1)));
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(r->seekByName("hpHave_BitmapFontLabel"))->getString(), "0");
    EXPECT_EQ(r->seekByName("hpHave_BitmapFontLabel")->getColor(), engine::Color3B(196, 40, 40));
    // The second pair of labels was not emptied and serves as the comparison: both keep one
    // colour, so the red belongs to the empty value alone.
    EXPECT_EQ(r->seekByName("hunliHave_BitmapFontLabel")->getColor(), r->seekByName("hunliMax_BitmapFontLabel")->getColor());
    EXPECT_FALSE(marked(bai));
}

TEST_F(HunShiChoiceTest, NobodyToGiveLeavesOnlyTheClose) {
    open(costs({{200002, -2}}));  // 秦风 alone, two asked
    EXPECT_EQ(listed(), std::vector<int>{qin});
    // With one candidate for two places the confirm can never succeed. It shows how many are still
    // needed, sends no answer and leaves the screen open, so the close is the only way out.
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    EXPECT_TRUE(toastSays("请再选择2名魂师"));
    EXPECT_NE(choice(), nullptr);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(engine::host::tapNode("choiceUi/close_Button"));
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 0"});

    replies.clear();
    open(costs({{200009, -1}}));  // a soul nobody carries
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(choice()->seekByName("noneTip_Text")->isVisible());
    ASSERT_TRUE(engine::host::tapNode("choiceUi/close_Button"));
    // The answers are not cleared between the two halves of the test, so only the newest entry is
    // looked at.
    EXPECT_EQ(answers.back(), "0");
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 0"});
}

TEST_F(HunShiChoiceTest, PickingTheNeededNumberLetsTheConfirmAnswer) {
    // A third carrier of soul 200003, one more than the cost asks, so that the list can be
    // overfilled below.
    const int ye2 = join(600004);
    // Kept in a variable because the confirm writes the chosen uids into these same objects, which
    // are read at the end.
    auto drops = costs({{200003, -2}});
    open(drops);
    EXPECT_EQ(listed(), (std::vector<int>{ye, bai, ye2}));
    tapRow(ye);
    EXPECT_EQ(title(), "请再选择1名魂师");
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));  // one short
    EXPECT_TRUE(answers.empty());
    tapRow(ye);  // unmarks
    EXPECT_FALSE(marked(ye));
    EXPECT_EQ(title(), "请再选择2名魂师");
    tapRow(ye);
    tapRow(bai);
    // With two needed, the marks go from {ye, bai} to {bai, ye2}. The title stays at 0 left, since
    // one mark goes as another comes.
    tapRow(ye2);  // one too many: the oldest gives way
    EXPECT_FALSE(marked(ye));
    EXPECT_TRUE(marked(bai));
    EXPECT_TRUE(marked(ye2));
    EXPECT_EQ(title(), "请再选择0名魂师");
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    EXPECT_EQ(answers, std::vector<std::string>{"1 " + std::to_string(bai) + " " + std::to_string(ye2)});
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 1"});
    EXPECT_EQ(choice(), nullptr);
    // The screen's single instance is gone along with its node, so a later cost starts without old
    // marks.
    EXPECT_FALSE(MultipleChoiceHunShiUILayer::isInstance());
    // The drop itself carries the picked uids, which is how the paying side can tell the chosen
    // members from others with the same soul.
    EXPECT_EQ(drops.at(0)->getHunshiUIdList(), (std::vector<int>{bai, ye2}));
}

TEST_F(HunShiChoiceTest, AFighterIsListedButCannotBeGiven) {
    // 白鹤 now stands in fight slot 3. The row stays in the list, but a tap on it gives a toast
    // instead of a mark, so the number still needed remains 1.
    player()->setRoleFight(3, player()->getRoleWithUId(bai));
    open(costs({{200003, -1}}));
    EXPECT_EQ(listed(), (std::vector<int>{ye, bai}));
    tapRow(bai);
    EXPECT_FALSE(marked(bai));
    EXPECT_TRUE(toastSays("出战中的魂师不能交出"));
    EXPECT_EQ(title(), "请再选择1名魂师");
}

// Fault: a member carrying both souls of a two-soul cost paid only once.
TEST_F(HunShiChoiceTest, EachCostTakesItsOwnMembers) {
    // Two soul costs are asked one after the other, each with a choice of its own. 白鹤 carries both
    // souls, so giving him for the first leaves nobody for the second.
    auto drops = costs({{200003, -1}, {200001, -1}});
    open(drops);
    tapRow(bai);
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    // The script hears nothing between the two choices. One reply stands for the whole cost and
    // comes after the last choice, or at a close.
    EXPECT_TRUE(replies.empty());
    settle();
    ASSERT_NE(choice(), nullptr);  // the second soul's choice
    EXPECT_TRUE(listed().empty());  // 白鹤 is given already
    ASSERT_TRUE(engine::host::tapNode("choiceUi/close_Button"));
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 0"});

    replies.clear();
    // New drops, so that the pick from the first half is not carried into this one.
    drops = costs({{200003, -1}, {200001, -1}});
    open(drops);
    tapRow(ye);
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    settle();
    // 叶宁 pays the first soul this time, which leaves 白鹤 free for the second.
    EXPECT_EQ(listed(), std::vector<int>{bai});
    tapRow(bai);
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 1"});
    // Each drop holds only the member picked in its own choice, in the order of the costs.
    EXPECT_EQ(drops.at(0)->getHunshiUIdList(), std::vector<int>{ye});
    EXPECT_EQ(drops.at(1)->getHunshiUIdList(), std::vector<int>{bai});
}

TEST_F(HunShiChoiceTest, TheScriptsEndTakesAnOpenChoiceAlong) {
    open(costs({{200003, -1}}));
    tapRow(ye);
    // The end of the run removes the open screen, the mark on 叶宁 included, without an answer or a
    // reply: there is no script left to hear one.
    running(false);
    EXPECT_FALSE(MultipleChoiceHunShiUILayer::isInstance());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(replies.empty());
    // A stray answer later changes nothing.
    MultipleChoiceHunShiUILayer::sendMultipleChoiceHunShiSelectedEvent(1, {ye});
    // The late answer names a real member with status 1, yet no reply follows, because the choice
    // it would belong to is over.
    EXPECT_TRUE(replies.empty());
}

// The story's cost command with the real layer: the close pays nothing, the confirm pays.
TEST_F(HunShiChoiceTest, TheCostIsPaidOnlyWithTheChosenMembers) {
    // Ends the run that the set-up started by hand. From here on the event manager starts and ends
    // the script.
    running(false);
    // One member and one item in the same cost, so the test can see that both kinds are taken
    // together or not at all.
    auto* task = CostlyTask::make({200003, 111002}, {1, 1});
    TaskManager::getInstance()->setMainTaskItem(task);
    // The file name carries the event id 9001 that is given to runEvent below.
    testenv::writeFile(writable() + "pEvent9001.json",
                       scrambleText(R"([{"id":1,"type":"costtaskitem","parameters":{"mtask":1}}])"));
    // The count is remembered so that the checks compare against it and do not depend on what a
    // new game hands out.
    const int pills = player()->getItemCount(111002);
    auto* events = PlotEventManager::getInstance();

    ASSERT_TRUE(events->runEvent(9001, 0, 0));
    engine::host::step();  // the script begins
    settle();
    ASSERT_NE(choice(), nullptr);
    EXPECT_FALSE(layer->getSkipButton()->isVisible());
    // The member is marked before the close, so the checks below prove that a mark alone pays
    // nothing.
    tapRow(ye);
    ASSERT_TRUE(engine::host::tapNode("choiceUi/close_Button"));
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 0"});
    EXPECT_FALSE(events->getIsEventRunning());
    EXPECT_NE(player()->getRoleWithUId(ye), nullptr);
    EXPECT_EQ(player()->getItemCount(111002), pills);
    EXPECT_FALSE(task->getCostsPaid());

    replies.clear();
    // The refusal ended the script and left the costs unpaid, so the same event can run again on
    // the same task.
    ASSERT_TRUE(events->runEvent(9001, 0, 0));
    engine::host::step();  // the script begins
    settle();
    tapRow(ye);
    ASSERT_TRUE(engine::host::tapNode("choiceUi/confirm_Button"));
    EXPECT_EQ(replies, std::vector<std::string>{"costtaskitem 1"});
    // Paying takes the chosen member out of the party. 白鹤, who carries the same soul but was not
    // picked, stays.
    EXPECT_EQ(player()->getRoleWithUId(ye), nullptr);
    EXPECT_NE(player()->getRoleWithUId(bai), nullptr);
    EXPECT_EQ(player()->getItemCount(111002), pills - 1);
    EXPECT_TRUE(task->getCostsPaid());
    // The paid costs as toasts, then the command ends.
    engine::host::stepFrames(121);
    // Two costs give two toasts of 60 frames each, 120 in all, and the extra frame lets the run
    // end. The 1 reported the choice, the 2 reports that the toasts are done. The list was not
    // cleared in between, so it holds both.
    EXPECT_EQ(replies, (std::vector<std::string>{"costtaskitem 1", "costtaskitem 2"}));
    EXPECT_FALSE(events->getIsEventRunning());
}

}  // namespace
