/*
 * Drives the member list screen, a grid of members beside a card for the selected one, by taps and
 * posted events. The tests cover loading by pages, locked members and their purchase, leaving the
 * party for gold, using an item, and rebuilding the list while it is open. Most open the list, tap
 * a row to select its member and then press a button that acts on that selection. Results are read
 * from the widgets, the player data and the recorded events. A new game starts with members 1, the
 * hero, and 2, and the expected row counts build on these two.
 */
#include "PartyTestSupport.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Data/Player/ItemDataManager.h"
#include "View/UI/Party/BuyHunShiUILayer.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Party/RoleSkillInfoUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "engine/Particle.h"

namespace {

class RoleListTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        recorder->listen<FreeHunshiEvent>("FreeHunshiEvent", [](FreeHunshiEvent* e) {
            // An event without a member is recorded as 0 instead of being dereferenced.
            return std::to_string(e->getHunshiDM() ? e->getHunshiDM()->getUId() : 0);
        });
        recorder->listen<UseItemEvent>("UseItemEvent", [](UseItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getRoleUid());
        });
    }
    void TearDown() override {
        RoleListUILayer::destroyInstance();
        RoleSkillInfoUILayer::destroyInstance();
        // The braces deduce a single element type, so a function added here must have the same
        // signature as the others.
        for (auto destroy : {&BuyHunShiUILayer::destroyInstance, &ItemSelectUILayer::destroyInstance,
                             &RoleLevelUpUILayer::destroyInstance, &WuHunInfoUILayer::destroyInstance,
                             &RongHeUILayer::destroyInstance})
            destroy();
        PartyScreenTest::TearDown();
    }
    void open() {
        // The opener chooses the order, here 25, and the list's layer does not add itself to the
        // scene.
        engine::Director::getInstance()->getRunningScene()->addChild(RoleListUILayer::getInstance()->createUiLayer(), 25);
        settle();
    }
    // Null when the list is closed, so that asking does not create one. grid(), rows() and row()
    // pass this on and can be called after a close; widget() and the helpers built on it need an
    // open list.
    static RoleListUILayer* list() { return RoleListUILayer::isInstance() ? RoleListUILayer::getInstance() : nullptr; }
    static engine::ui::ScrollView* grid() { return list() ? list()->getItemScrollView() : nullptr; }
    static std::vector<int> rows() { return grid() ? tagsOf(grid()->getChildren()) : std::vector<int>{}; }
    static engine::Node* row(int uid) { return grid() ? grid()->getChildByTag(uid) : nullptr; }
    static engine::Node* widget(const std::string& name) { return list()->getLayer()->seekByName(name); }
    // Searches inside the card only, since the list's own widgets may share names with it.
    static engine::Node* cardWidget(const std::string& name) { return widget("info_ProjectNode")->seekByName(name); }
    static int selectedUid() { return list()->getHunShiDM() ? list()->getHunShiDM()->getUId() : 0; }
    // The cast is unchecked, so the name must belong to an existing widget.
    static bool bright(const std::string& button) { return static_cast<engine::ui::Widget*>(widget(button))->isBright(); }
    static engine::Node* confirm() { return engine::Director::getInstance()->getRunningScene()->getChildByName("LiDuiConfirmUI"); }
    // Picks the recorded lines that start with the prefix, in the order they came, so events a
    // test is not about do not disturb it.
    std::vector<std::string> posted(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(RoleListTest, TheGridBuildsNineRowsAPageAndLaysThemOutFromTheTop) {
    // The joins come on top of the two starting members: 7 make nine rows and 10 make twelve. The
    // first load count is taken before any drag, each later one after one more.
    struct Case { int joins; std::vector<int> loadsPerBounce; bool tipAtBottom; };
    const Case cases[] = {
        {7, {9, 9}, false},       // nine members: one page
        {10, {9, 12, 12}, true},  // twelve: a second page on the first bounce
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.joins; ++i) join(600004);
        open();
        ASSERT_NE(grid(), nullptr);
        EXPECT_EQ(list()->getLayer()->getLocalZOrder(), 25);
        // Reaching the bottom only shows the tip when more rows wait. The rows themselves are
        // loaded by the bounce, which the drags below cause.
        list()->listViewScrollEvent(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
        EXPECT_EQ(widget("tips_Text")->isVisible(), c.tipAtBottom) << c.joins;
        for (size_t b = 0; b < c.loadsPerBounce.size(); ++b) {
            if (b > 0) dragToBottom(grid());
            EXPECT_EQ(list()->getNextRowIndex(), c.loadsPerBounce[b]) << c.joins << " bounce " << b;
        }
        // With all rows loaded there is nothing left to announce, so the tip must be gone.
        EXPECT_FALSE(widget("tips_Text")->isVisible());
        // Three columns of 130-wide rows; every page lays the whole grid out again.
        const engine::Size inner = grid()->getInnerContainerSize();
        int j = 0;
        for (engine::Node* r : grid()->getChildren()) {
            EXPECT_FLOAT_EQ(r->getPositionX(), inner.width / 3 * float(j % 3));
            // Positions count upwards from the bottom, so rows are placed down from the inner
            // height. With twelve members the height is 520, and row index 4 lies in the second
            // line at 520 - 260 = 260.
            EXPECT_FLOAT_EQ(r->getPositionY(), inner.height - 130 * float(j / 3 + 1));
            ++j;
        }
        // Adding 2 before dividing rounds up to whole lines: 9 rows need 3 lines or 390, 12 need 4
        // or 520. The height never falls below 360.
        EXPECT_FLOAT_EQ(inner.height, std::max(360.f, 130.f * float((j + 2) / 3)));
        RoleListUILayer::destroyInstance();
        // Uids 1 and 2 belong to the starting members, so the joined ones count from 3. They are
        // removed so that the next case starts from two again.
        for (int uid = 3; uid < 3 + c.joins; ++uid) player()->removeRole(uid);
    }
}

TEST_F(RoleListTest, LockedMembersAreListedGreyButNotCounted) {
    const int ye = join(600004);
    const int qin = join(600003, false);  // not bought
    const int twin = join(600004);
    open();
    // The hero first; members of equal priority in store order.
    ASSERT_GE(rows().size(), 5u);
    EXPECT_EQ(rows().front(), 1);
    const std::vector<int> order = rows();
    // A uid that is not listed gets the index one past the end, so it would sort behind the
    // others.
    auto at = [&](int uid) { return std::find(order.begin(), order.end(), uid) - order.begin(); };
    if (member(ye)->getShowPRI() == member(twin)->getShowPRI()) EXPECT_LT(at(ye), at(twin));
    EXPECT_EQ(textOf(widget("progress_BitmapFontLabel")),
              std::to_string(player()->getRoleListCount()) + "/" + std::to_string(player()->getHunshiBagCount()));
    // The two starting members, ye and twin. The locked one has a row but takes no place in the
    // count.
    EXPECT_EQ(player()->getRoleListCount(), 4);
    EXPECT_TRUE(row(qin)->seekByName("roleLock_Image")->isVisible());
    EXPECT_FALSE(row(ye)->seekByName("roleLock_Image")->isVisible());
    EXPECT_TRUE(row(1)->seekByName("fight_Image")->isVisible());  // the hero stands on position 2
    EXPECT_FALSE(row(ye)->seekByName("fight_Image")->isVisible());
    EXPECT_TRUE(row(1)->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(selectedUid(), 1);
}

TEST_F(RoleListTest, ALockedMemberIsOfferedAndRefusesTheThreeActions) {
    const int qin = join(600003, false);
    open();
    // Tapping a locked row still selects it and fills the card, and also opens the purchase offer.
    tapAt(row(qin));
    EXPECT_EQ(selectedUid(), qin);
    EXPECT_TRUE(row(qin)->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(row(1)->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(textOf(cardWidget("name_Text")), member(qin)->getName());
    // The offer lies beside the list, which stays open.
    engine::Node* offer = engine::Director::getInstance()->getRunningScene()->getChildByName(BuyHunShiUILayer::kRootName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 25);
    EXPECT_EQ(BuyHunShiUILayer::getInstance()->getShopKid(), 501);
    // The offer covers the list; once closed, the list's buttons take the taps.
    BuyHunShiUILayer::getInstance()->destroyUiLayer();
    for (const char* button : {"ronghe_Button", "skill_Button", "useItem_Button"}) {
        EXPECT_FALSE(bright(button)) << button;
        // All three buttons give the same tip. Without removing the last one, a button that did
        // nothing would pass on its predecessor's text.
        TipsUiLayer::destroyInstance();
        ASSERT_TRUE(engine::host::tapNode(button)) << button;
        EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("roleListTip2"))) << button;
    }
    // An instance without a layer also counts as not opened, and testing isInstance first avoids
    // creating one.
    EXPECT_FALSE(RongHeUILayer::isInstance() && RongHeUILayer::getInstance()->getLayer());
    // getInstance may create the chooser here; 0 means it was shown for no member.
    EXPECT_EQ(ItemSelectUILayer::getInstance()->getShownUid(), 0);
    EXPECT_FALSE(RoleSkillInfoUILayer::isInstance());
    // Bought: the same row and card turn to the unlocked look.
    member(qin)->setOpenState(1);
    postGameEvent<BuyHunshiEvent>();
    EXPECT_FALSE(row(qin)->seekByName("roleLock_Image")->isVisible());
    EXPECT_TRUE(bright("skill_Button"));
    ASSERT_TRUE(engine::host::tapNode("skill_Button"));
    EXPECT_TRUE(RoleSkillInfoUILayer::isInstance());
}

TEST_F(RoleListTest, LeavingThePartyPaysGoldAndRebuildsTheList) {
    const int ye = join(600004);
    open();
    // The hero cannot leave.
    EXPECT_FALSE(bright("lidui_Button"));
    ASSERT_TRUE(engine::host::tapNode("lidui_Button"));
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("roleListTip1")));
    tapAt(row(ye));
    EXPECT_TRUE(bright("lidui_Button"));
    // Read now, because the member is no longer in the party when the payment is checked.
    const int star = member(ye)->getStar();
    const int gold = player()->getGold();
    // Cancelled: nothing changes.
    ASSERT_TRUE(engine::host::tapNode("lidui_Button"));
    ASSERT_NE(confirm(), nullptr);
    EXPECT_EQ(confirm()->getLocalZOrder(), 3000);
    EXPECT_EQ(textOf(confirm()->seekByName("moneyCount_BitmapFontLabel")), std::to_string(star * 100));
    // The box ignores taps until its entrance has ended.
    settle();
    ASSERT_TRUE(engine::host::tapNode("LiDuiConfirmUI/cancel_Button"));
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_TRUE(posted("FreeHunshiEvent").empty());
    // Confirmed.
    ASSERT_TRUE(engine::host::tapNode("lidui_Button"));
    settle();
    ASSERT_TRUE(engine::host::tapNode("LiDuiConfirmUI/confirm_Button"));
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_EQ(posted("FreeHunshiEvent"), std::vector<std::string>{"FreeHunshiEvent " + std::to_string(ye)});
    // The payment is 100 gold for each star, the same sum the box announced.
    EXPECT_EQ(player()->getGold(), gold + star * 100);
    EXPECT_EQ(row(ye), nullptr);
    EXPECT_EQ(rows().size(), 2u);
    // The selected member is gone, so the selection must fall back to the first row instead of
    // keeping the departed one.
    EXPECT_EQ(selectedUid(), 1);
    EXPECT_TRUE(row(1)->seekByName("selected_Image")->isVisible());
}

TEST_F(RoleListTest, TheLastFighterLeavingPutsTheHeroBackOnPositionTwo) {
    // Emptying position 2 leaves member 2 as the only fighter, so its leaving would leave nobody
    // to fight.
    player()->setRoleFight(2, nullptr);  // the hero rests; only 苏月 on 5 fights
    open();
    tapAt(row(2));
    ASSERT_TRUE(engine::host::tapNode("lidui_Button"));
    settle();
    ASSERT_TRUE(engine::host::tapNode("LiDuiConfirmUI/confirm_Button"));
    EXPECT_EQ(member(1)->getFightPosition(), 2);
    EXPECT_EQ(rows(), std::vector<int>{1});
}

TEST_F(RoleListTest, AnItemChosenForTheMemberIsUsedWithItsTip) {
    open();
    tapAt(row(2));
    ASSERT_TRUE(engine::host::tapNode("useItem_Button"));
    EXPECT_EQ(ItemSelectUILayer::getInstance()->getShownUid(), 2);
    // -1 is what the chooser announces on closing, so it must not be used as an item.
    postGameEvent<SelectItemUISelectedEvent>([](SelectItemUISelectedEvent* e) { e->setItemKid(-1); });
    EXPECT_TRUE(posted("UseItemEvent").empty());
    struct Case { int kid; std::string tip; bool levelUp; };
    const std::string name = member(2)->getName();
    // The order matters: the second item opens the level-up screen for member 2, which stays open,
    // so the item expecting no such screen has to come first.
    const Case cases[] = {
        {111002, "“" + name + "”使用了“回血丹”", false},
        {111001, "“" + name + "”使用了“魂力丹”", true},
    };
    for (const auto& c : cases) {
        // A unit is added for each use, so the result does not depend on the starting stock.
        player()->addItem(c.kid, 1);
        recorder->clear();
        postGameEvent<SelectItemUISelectedEvent>([&](SelectItemUISelectedEvent* e) { e->setItemKid(c.kid); });
        EXPECT_EQ(posted("UseItemEvent"), std::vector<std::string>{"UseItemEvent " + std::to_string(c.kid) + ",2"});
        EXPECT_TRUE(toastSays(c.tip)) << c.kid;
        EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), c.levelUp ? 2 : 0) << c.kid;
    }
    // A member item whose thousands digit is 2 names the allowance left; digit 1 the plain tip.
    struct Growth { int kid; std::string tip; };
    // For 112001 the thousands digit is 2, for 111006 it is 1. The allowance is remembered between
    // uses, so the first two rows must run in this order to read 99 and then 98.
    const Growth growth[] = {
        {112001, "“" + name + "”领悟了“悟性丹”，还可以领悟99次"},
        {112001, "“" + name + "”领悟了“悟性丹”，还可以领悟98次"},
        {111006, "“" + name + "”使用了“力量丹”"},
    };
    for (const auto& g : growth) {
        player()->addItem(g.kid, 1);
        postGameEvent<SelectItemUISelectedEvent>([&](SelectItemUISelectedEvent* e) { e->setItemKid(g.kid); });
        EXPECT_TRUE(toastSays(g.tip)) << g.tip;
    }
}

TEST_F(RoleListTest, TheCardShowsTheSelectedMember) {
    open();
    HunshiDataManager* hero = member(1);
    EXPECT_EQ(textOf(cardWidget("name_Text")), hero->getName());
    EXPECT_EQ(textOf(cardWidget("lv_BitmapFontLabel")), std::to_string(hero->getLevel()));
    EXPECT_EQ(textOf(cardWidget("shengming_BitmapFontLabel")),
              std::to_string(hero->getAttribute_cur(1)) + "/" + std::to_string(hero->getAttribute(1)));
    EXPECT_EQ(textOf(cardWidget("liliang_BitmapFontLabel")), std::to_string(hero->getAttribute(3)));
    auto* souls = static_cast<engine::ui::ListView*>(cardWidget("wuhun_ListView"));
    ASSERT_EQ(souls->getItems().size(), 1u);
    EXPECT_TRUE(souls->getItems().at(0)->seekByName("selected_Image")->isVisible());
    // The soul row's tag is the soul's uid, which finds the spirits and rings belonging to the
    // selected soul.
    EXPECT_EQ(static_cast<engine::ui::ListView*>(cardWidget("hunling_ListView"))->getItems().size(),
              size_t(hero->getHunLingListByWuHunUid(souls->getItems().at(0)->getTag()).size()));
    EXPECT_EQ(static_cast<engine::ui::ListView*>(cardWidget("hunhuan_ListView"))->getItems().size(),
              size_t(hero->getHunHuanListByWuHunUid(souls->getItems().at(0)->getTag()).size()));
    tapAt(souls->getItems().at(0));
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getShownKid(), 200001);

    // The soul-power bar is capped at 100; the fusion hint follows the rings.
    struct Case { int hunli; float percent; };
    const int need = hero->getHunli_levelUpNeed();
    const Case cases[] = {{need / 2, 50.f}, {need, 100.f}, {need * 3, 100.f}};
    for (const auto& c : cases) {
        hero->setHunli(c.hunli);
        // Changing the record does not redraw the card by itself here; the posted event makes it
        // read the member again.
        postGameEvent<HunShiLevelUpEvent>();
        // The expected fill is worked out from the real value, since halving an odd need drops a
        // half. Three times the need would be 300 and is held at 100.
        EXPECT_NEAR(static_cast<engine::ui::LoadingBar*>(cardWidget("exp_LoadingBar"))->getPercent(),
                    std::min(100.0, c.hunli * 100.0 / need), 0.01) << c.hunli;
    }
    auto* particle = static_cast<engine::ParticleSystem*>(widget("ronghe_Particle"));
    EXPECT_EQ(particle->isVisible(), hero->isCanRonghe());
    // At level 40 a member may carry 40 / 10 = 4 rings, so one ring leaves room for a fusion.
    hero->setLevel(40);  // one ring, fewer than level / 10
    postGameEvent<HunShiLevelUpEvent>();
    EXPECT_TRUE(hero->isCanRonghe());
    EXPECT_TRUE(particle->isVisible());
    // The event has been posted four times by now. Repeated refreshes must not stack further
    // actions on the particle.
    EXPECT_EQ(particle->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(row(1)->seekByName("canRongHe_Image")->isVisible());
}

// Another opener answering a touch on the open list builds it again while the
// touch is still passing through the old tree: that tree outlives the pass.
TEST_F(RoleListTest, ASecondOpenDuringATouchOnTheListKeepsTheOldTreeToTheEndOfThePass) {
    const int ye = join(600004);
    open();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::ui::ScrollView* oldGrid = grid();
    size_t oldRowsSeen = 0;
    auto* touched = static_cast<engine::ui::Widget*>(row(ye));
    // The listener sits on a row of the old tree and rebuilds the list from inside that row's own
    // touch.
    touched->addClickEventListener([&](engine::Ref*) {
        scene->addChild(list()->createUiLayer(), 25);
        oldRowsSeen = oldGrid->getChildrenCount();  // freed here if the old tree went at once
    });
    tapAt(touched);
    // The hero, member 2 and ye: the old grid must still hold its rows after the rebuild.
    EXPECT_EQ(oldRowsSeen, 3u);
    settle();
    int lists = 0;
    for (auto* child : scene->getChildren()) lists += child->getName() == "RoleListUI";
    // Once the touch is over the old layer must have left the scene, or two lists would lie on top
    // of each other.
    EXPECT_EQ(lists, 1);
    // The new tree: the first member selected, its fusion button the tutorial's, its rows answering.
    EXPECT_EQ(selectedUid(), 1);
    // The tutorial looks nodes up by name, so its entry must follow the rebuild and not point into
    // the old tree.
    EXPECT_EQ(TeachManager::getInstance()->getTeachNode("ronghe_Button"), widget("ronghe_Button"));
    tapAt(row(ye));
    EXPECT_EQ(selectedUid(), ye);
    // A leaving confirm names the member it was opened for: a rebuild closes it.
    ASSERT_TRUE(engine::host::tapNode("lidui_Button"));
    ASSERT_NE(confirm(), nullptr);
    scene->addChild(list()->createUiLayer(), 25);
    // The box closes without an answer, so nobody leaves the party, as the missing event below
    // confirms.
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_TRUE(posted("FreeHunshiEvent").empty());
}

TEST_F(RoleListTest, ClosingResumesTheFieldAndAnswersTheStory) {
    // Listening starts before open(), so the pause posted on opening is recorded too.
    recorder->listen<VillagePauseEvent>("VillagePauseEvent",
                                        [](VillagePauseEvent* e) { return std::to_string(e->getState()); });
    open();
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(RoleListUILayer::isInstance());
    std::vector<std::string> trace;
    for (const auto& l : recorder->lines)
        if (l.rfind("VillagePauseEvent", 0) == 0 || l.rfind("PlotEventProcessEvent closeui", 0) == 0) trace.push_back(l);
    // The order is part of the rule: state 1 on opening, state 0 on closing, and the story is
    // answered only after that.
    EXPECT_EQ(trace, (std::vector<std::string>{"VillagePauseEvent 1", "VillagePauseEvent 0",
                                                "PlotEventProcessEvent closeui(0)"}));
}

}  // namespace
