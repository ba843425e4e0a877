/*
 * Drives the member chooser through its singleton layer, and checks which members it lists, how
 * rows are built in pages, what a row displays and what a pick sends out. A test prepares the
 * player's members, fight positions and bag, opens the chooser for one purpose, then taps or
 * scrolls it. Results come back two ways: from the node tree, where a row's tag is the member's
 * uid, and from the recorder, which turns selection and item-use events into text lines. The
 * recorder and any listener a test adds outlive a single chooser, so loops clear them between
 * cases.
 */
#include "PartyTestSupport.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"

namespace {

class RoleSelectTest : public PartyScreenTest {
protected:
    // The base SetUp has to run first, because the listeners are added to the recorder that this
    // fixture inherits. A pick of member 2 for purpose 1 is then recorded as
    // "SelectRoleUISelectedEvent 2,1".
    void SetUp() override {
        PartyScreenTest::SetUp();
        recorder->listen<SelectRoleUISelectedEvent>("SelectRoleUISelectedEvent", [](SelectRoleUISelectedEvent* e) {
            return std::to_string(e->getUid()) + "," + std::to_string(e->getUiType());
        });
        recorder->listen<UseItemEvent>("UseItemEvent", [](UseItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getRoleUid());
        });
    }
    // The three layers are singletons, so one left standing would carry its rows or pop-up into
    // the next test. They go before the base class takes down what it set up.
    void TearDown() override {
        RoleSelectUILayer::destroyInstance();
        WuHunInfoUILayer::destroyInstance();
        HunLingInfoUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    // Settles before returning, so that callers can read rows and tap nodes at once.
    void open(SelectUIType type, int item = 0) {
        RoleSelectUILayer::getInstance()->show(type, item, 0);
        settle();
    }
    // Asks isInstance() before getInstance(), so a closed chooser reads as nullptr and the tests
    // can check that it is gone. view(), rows() and row() build on this and tolerate a closed
    // chooser.
    static RoleSelectUILayer* chooser() { return RoleSelectUILayer::isInstance() ? RoleSelectUILayer::getInstance() : nullptr; }
    static engine::ui::ScrollView* view() { return chooser() ? chooser()->getItemScrollView() : nullptr; }
    // An empty list can mean a closed chooser as well as one without rows; check chooser() as well
    // where the difference matters.
    static std::vector<int> rows() { return view() ? tagsOf(view()->getChildren()) : std::vector<int>{}; }
    static engine::Node* row(int uid) { return view() ? view()->getChildByTag(uid) : nullptr; }
    // Needs an open chooser: unlike the helpers above, it does not test for nullptr.
    static bool moreTipShown() { return chooser()->getLayer()->seekByName("tips_Text")->isVisible(); }
    // Keeps the order in which the events arrived, which lets a test check that the selection came
    // before the item use. rfind with position 0 matches only at the start of the line, so it is a
    // prefix test.
    std::vector<std::string> picks() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("SelectRoleUISelectedEvent", 0) == 0 || l.rfind("UseItemEvent", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(RoleSelectTest, RowsComeFourAPageOnEachBounceAtTheBottom) {
    for (int i = 0; i < 7; ++i) join(600004);  // nine members in all
    open(SelectUIType_AnyRole);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(chooser()->getLayer()->getLocalZOrder(), RoleSelectUILayer::kZOrder);
    // Entry 0 is the count on opening and the later entries follow one bounce each: 4, then 4 + 4
    // = 8, then the single row left for 9, then nothing more to add.
    const std::vector<int> expectedLoads = {4, 8, 9, 9};
    EXPECT_EQ(chooser()->getLoadedCount(), 4);
    EXPECT_FALSE(moreTipShown());
    for (size_t page = 1; page < expectedLoads.size(); ++page) {
        dragToBottom(view());
        EXPECT_EQ(chooser()->getLoadedCount(), expectedLoads[page]) << "after bounce " << page;
    }
    // Laid out again from the top, one row under the other, and named by build number.
    const float height = view()->getInnerContainerSize().height;
    int j = 0;
    for (engine::Node* r : view()->getChildren()) {
        // The 5 is the gap between rows. With rows 100 high and a container of 945, the first row
        // sits at 945 - 105 = 840 and the ninth at 945 - 9 * 105 = 0. This relies on the children
        // being in build order.
        EXPECT_FLOAT_EQ(r->getPositionY(), height - (r->getContentSize().height + 5) * float(j + 1));
        EXPECT_EQ(r->getName(), "roleSelectItem_" + std::to_string(j + 1));
        ++j;
    }
    EXPECT_EQ(j, 9);
    // With every row built the bottom no longer promises more.
    chooser()->listViewScrollEvent(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
    EXPECT_FALSE(moreTipShown());
}

// Feeds the scroll events straight to the handler to separate their effects: reaching the bottom
// only shows the tip, while the bounce hides it and builds the next page, from 4 rows to 8 of the
// 9.
TEST_F(RoleSelectTest, TheMoreTipShowsAtTheBottomWhileRowsRemain) {
    for (int i = 0; i < 7; ++i) join(600004);
    open(SelectUIType_AnyRole);
    chooser()->listViewScrollEvent(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
    EXPECT_TRUE(moreTipShown());
    chooser()->listViewScrollEvent(engine::ui::ScrollView::EventType::BOUNCE_BOTTOM);
    EXPECT_FALSE(moreTipShown());
    EXPECT_EQ(chooser()->getLoadedCount(), 8);
}

TEST_F(RoleSelectTest, EachPurposeListsItsMembersByDisplayPriority) {
    // The uids are kept because the expectations below are written in uids, while join() takes the
    // number of the role to add.
    const int ye = join(600004), bai = join(600005), qin = join(600003);
    join(600003, false);  // locked: never listed
    // The hero (uid 1) first; a member on position 1 above one on 8; 9 ranks like a resting one.
    player()->setRoleFight(2, nullptr);
    player()->setRoleFight(5, nullptr);
    player()->setRoleFight(1, member(qin));
    player()->setRoleFight(8, member(ye));
    player()->setRoleFight(9, member(bai));
    // Position 9 adds nothing: bai and 2 rest, ranked by star and level alone.
    std::vector<int> resting = {2, bai};
    // On equal priority the expected order stays 2 before bai; the swap happens only when bai
    // ranks strictly higher.
    if (member(bai)->getShowPRI() > member(2)->getShowPRI()) resting = {bai, 2};
    EXPECT_EQ(member(bai)->getShowPRI(), member(bai)->getLevel() + 1000 * member(bai)->getStar());
    struct Case { SelectUIType type; std::vector<int> uids; };
    const Case cases[] = {
        {SelectUIType_BagItem, {qin, ye, resting[0], resting[1]}},
        {SelectUIType_AnyRole, {qin, ye, resting[0], resting[1]}},
        {SelectUIType_FightPosition, {2}},  // only the resting ones, bai standing on 9
    };
    // With the hero on a position he is not resting either, which leaves member 2 as the sole
    // candidate for SelectUIType_FightPosition.
    player()->setRoleFight(3, member(1));
    for (const auto& c : cases) {
        open(c.type);
        std::vector<int> expected = c.uids;
        // The hero leads the list for the other purposes whatever his priority, so he is added
        // here and not repeated in the table.
        if (c.type != SelectUIType_FightPosition) expected.insert(expected.begin(), 1);
        std::vector<int> listed;
        // Reads the member list and not the rows: two of the cases expect five members, but only
        // four rows are built on opening.
        for (auto* m : chooser()->getMembers()) listed.push_back(m->getUId());
        EXPECT_EQ(listed, expected) << c.type;
        RoleSelectUILayer::destroyInstance();
    }
    // Taking out level and star leaves what the position itself is worth: 80000 for position 1
    // against 0 for position 9. If qin had star 2 and level 10 and bai star 1 and level 5, the gap
    // would be 80000 + 5 + 1000 = 81005.
    EXPECT_EQ(member(qin)->getShowPRI() - member(bai)->getShowPRI(),
              80000 + member(qin)->getLevel() - member(bai)->getLevel() +
                  1000 * (member(qin)->getStar() - member(bai)->getStar()));
}

TEST_F(RoleSelectTest, NobodyResting) {
    player()->setRoleFight(3, member(2));
    open(SelectUIType_FightPosition);
    EXPECT_TRUE(rows().empty());
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    // Closing without a choice still sends the event, with uid -1 and the purpose (3 here), so
    // listeners must tell -1 from a real member.
    EXPECT_EQ(picks(), std::vector<std::string>{"SelectRoleUISelectedEvent -1,3"});
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(RoleSelectTest, ARowShowsTheMemberWithAnEmptyHpInRed) {
    member(2)->setAttribute_cur(1, 0);
    open(SelectUIType_AnyRole);
    engine::Node* r = row(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(textOf(r->seekByName("name_Text")), member(2)->getName());
    EXPECT_EQ(textOf(r->seekByName("lv_BitmapFontLabel")), std::to_string(member(2)->getLevel()));
    EXPECT_EQ(textOf(r->seekByName("hpHave_BitmapFontLabel")), "0");
    EXPECT_EQ(r->seekByName("hpHave_BitmapFontLabel")->getColor(), engine::Color3B(196, 40, 40));
    EXPECT_EQ(textOf(r->seekByName("hunliMax_BitmapFontLabel")), std::to_string(member(2)->getAttribute(2)));
    // Only HP was emptied, so the current hunli value must keep the same colour as its maximum;
    // the red belongs to the empty value alone.
    EXPECT_EQ(r->seekByName("hunliHave_BitmapFontLabel")->getColor(), r->seekByName("hunliMax_BitmapFontLabel")->getColor());
    EXPECT_FALSE(r->seekByName("selected_Image")->isVisible());
    // The hero's one martial soul, marked; its icon opens the soul's pop-up.
    auto* souls = dynamic_cast<engine::ui::ListView*>(row(1)->seekByName("wuhun_ListView"));
    ASSERT_NE(souls, nullptr);
    ASSERT_EQ(souls->getItems().size(), 1u);
    EXPECT_TRUE(souls->getItems().at(0)->seekByName("selected_Image")->isVisible());
    tapAt(souls->getItems().at(0));
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getShownKid(), 200001);
}

// Item 111002 heals HP: refused on a member at full HP, allowed on a hurt one.
TEST_F(RoleSelectTest, AnItemPickIsCheckedAndTheFieldChooserStaysOpen) {
    player()->removeItem(111002);
    // The count must be exactly one: the first accepted pick uses it up, and the later pick has to
    // find none.
    player()->addItem(111002, 1);
    member(2)->setAttribute_cur(1, 1);
    // The bag's part: a pick uses the item on the member.
    GameEvent::addGameEventListener(typeid(SelectRoleUISelectedEvent), this, [](engine::EventCustom* e) {
        auto* s = static_cast<SelectRoleUISelectedEvent*>(e);
        // Ignores the -1 that a close without a choice reports; no item may be used for it.
        if (s->getUid() > 0)
            postGameEvent<UseItemEvent>([s](UseItemEvent* u) { u->setItemKid(111002); u->setRoleUid(s->getUid()); });
    });
    open(SelectUIType_BagItem, 111002);
    tapAt(row(1));
    // The refusal comes before any event is sent, so the listener above never sees this pick and
    // the item stays in the bag.
    EXPECT_TRUE(picks().empty());
    EXPECT_TRUE(toastSays("“" + member(1)->getName() + "”无需使用"));
    tapAt(row(2));
    EXPECT_EQ(picks(), (std::vector<std::string>{"SelectRoleUISelectedEvent 2,1", "UseItemEvent 111002,2"}));
    ASSERT_NE(chooser(), nullptr);
    // The row's HP text must follow the heal while the chooser stays open, without reopening it.
    EXPECT_EQ(textOf(row(2)->seekByName("hpHave_BitmapFontLabel")), std::to_string(member(2)->getAttribute_cur(1)));
    // None left.
    member(2)->setAttribute_cur(1, 1);
    // HP is down to 1 again, so a refusal here can only be due to the missing item and not to full
    // HP. The recorder is not cleared, hence the two lines below are still those of the earlier
    // pick.
    tapAt(row(2));
    EXPECT_EQ(picks().size(), 2u);
    EXPECT_TRUE(toastSays("“回血丹”" + TextUtil::getInstance()->getText("useItemTips4")));
    GameEvent::removeAllGameEventListener(this);
}

// A tap anywhere on a row picks its member; only its martial-soul and soul-spirit icons, which open
// their details, take their own.
TEST_F(RoleSelectTest, EveryPointOfARowPicksTheMemberButItsIconsOpenTheirDetails) {
    player()->addItem(113001, 1);  // no member item: a pick leaves the chooser open
    open(SelectUIType_BagItem, 113001);
    engine::Node* r = row(1);
    ASSERT_NE(r, nullptr);
    auto* souls = dynamic_cast<engine::ui::ListView*>(r->seekByName("wuhun_ListView"));
    auto* spirits = dynamic_cast<engine::ui::ListView*>(r->seekByName("hunling_ListView"));
    ASSERT_TRUE(souls && !souls->getItems().empty());
    ASSERT_TRUE(spirits && !spirits->getItems().empty());
    int onIcons = 0, onRow = 0;
    for (const engine::Vec2& p : gridOver(r, view(), 12, 4)) {
        // Each point starts clean: an old pick or a pop-up still open from the point before would
        // be read as this tap's result.
        recorder->clear();
        WuHunInfoUILayer::destroyInstance();
        HunLingInfoUILayer::destroyInstance();
        engine::host::tap(p.x, p.y);
        engine::host::stepFrames(2);
        // Worked out from geometry alone, independent of what the tap did.
        const std::string expected = onItemOf(souls, p) ? "soul" : onItemOf(spirits, p) ? "spirit" : "row";
        // "row" requires that no pop-up opened and that exactly one selection was sent; a doubled
        // event would give "nothing".
        const std::string got = WuHunInfoUILayer::isInstance()     ? "soul"
                                : HunLingInfoUILayer::isInstance() ? "spirit"
                                : picks() == std::vector<std::string>{"SelectRoleUISelectedEvent 1,1"} ? "row"
                                                                                                       : "nothing";
        EXPECT_EQ(got, expected) << "at " << p.x << "," << p.y;
        ++(expected == "row" ? onRow : onIcons);
        // Stops at once if the chooser closed, since r, souls and spirits point into its node
        // tree.
        ASSERT_NE(chooser(), nullptr);
    }
    // Without these two checks the loop could pass with a grid that never touched an icon, or
    // never touched the bare row.
    EXPECT_GT(onIcons, 0);
    EXPECT_GT(onRow, 0);
}

TEST_F(RoleSelectTest, WhichPurposesCloseOnAPick) {
    player()->addItem(111002, 1);
    player()->addItem(113001, 1);
    // Hurt, so that the healing item is not refused. No listener here uses the item, so the one
    // 111002 and the low HP last for all the cases.
    member(2)->setAttribute_cur(1, 1);
    struct Case { SelectUIType type; int item; bool closes; };
    const Case cases[] = {
        {SelectUIType_BagItem, 111002, false},
        {SelectUIType_BattleBagItem, 111002, true},  // a member item: gone, then told
        {SelectUIType_BattleBagItem, 113001, false},
        {SelectUIType_AnyRole, 0, true},
    };
    for (const auto& c : cases) {
        recorder->clear();
        bool openWhenTold = false;
        // Notes whether the chooser still exists at the moment the event arrives, which shows the
        // order of closing and telling. The lambda refers to a variable of this loop pass, so it
        // has to be removed before the pass ends.
        GameEvent::addGameEventListener(typeid(SelectRoleUISelectedEvent), this, [&](engine::EventCustom*) {
            openWhenTold = RoleSelectUILayer::isInstance();
        });
        open(c.type, c.item);
        tapAt(row(2));
        EXPECT_EQ(picks(), std::vector<std::string>{"SelectRoleUISelectedEvent 2," + std::to_string(c.type)}) << c.type;
        EXPECT_EQ(openWhenTold, !c.closes) << c.type << " " << c.item;
        EXPECT_EQ(chooser() == nullptr, c.closes);
        GameEvent::removeAllGameEventListener(this);
        RoleSelectUILayer::destroyInstance();
    }
}

TEST_F(RoleSelectTest, RefreshDropsTheRowsOfMembersGone) {
    const int ye = join(600004);
    open(SelectUIType_BagItem, 111002);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, ye}));  // 2 stands on a fight position
    player()->removeRole(2);
    // An item-use event makes the open chooser refresh; removing the role is not enough for this
    // check. Item number 0 keeps any real item out of it.
    postGameEvent<UseItemEvent>([](UseItemEvent* e) { e->setItemKid(0); });
    EXPECT_EQ(rows(), (std::vector<int>{1, ye}));
    // ye was third and is now the second child, yet it still sits three row steps below the top: a
    // refresh removes rows without closing the gap.
    EXPECT_FLOAT_EQ(row(ye)->getPositionY(), view()->getInnerContainerSize().height - 3 * (row(ye)->getContentSize().height + 5));  // keeps its place
    EXPECT_FALSE(chooser()->getLayer()->seekByName("noneTip_Text")->isVisible());
}

}  // namespace
