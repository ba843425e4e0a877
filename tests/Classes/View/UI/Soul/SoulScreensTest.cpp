/*
 * Runs the fusion of soul spirits through its screens, then the reveal and the two detail pop-ups.
 * Level, spirit and items are set on a member first, the fusion screen is shown, its add button
 * opens the picker, and a tapped row posts a selection that the fusion screen answers with a
 * fusion or a toast. Posted events end up as lines in the recorder, so their order and number can
 * be compared. The screens are singletons, and cases that need a new one destroy the old one
 * first.
 */
#include "../Party/PartyTestSupport.h"

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "View/UI/Soul/HunLingSelectUILayer.h"
#include "View/UI/Soul/HunShouInfoUILayer.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "engine/Log.h"

namespace {

// Index of the attribute that pays for a fusion; the tests set it just below, at or above a row's
// cost.
constexpr int kSpirit = 6;

// The hero (uid 1) on the fusion screen, its first martial soul selected.
class SoulScreenTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("role");  // the monsters' skeletons
        // The payload is the picked item's id, or -1 when the picker closes.
        recorder->listen<SelectHunLingUISelectedEvent>("SelectHunLingUISelectedEvent", [](SelectHunLingUISelectedEvent* e) {
            return std::to_string(e->getHunLingItemKid());
        });
        recorder->listen<RongHeHunLingEvent>("RongHeHunLingEvent", [](RongHeHunLingEvent* e) {
            return std::to_string(e->getHunLingItemKid());
        });
        recorder->listen<RoleLevelUpActionDoneEvent>("RoleLevelUpActionDoneEvent", [](RoleLevelUpActionDoneEvent* e) {
            return std::to_string(e->getIsInBattle()) + "," + std::to_string(e->getShowState());
        });
        recorder->listen<HunLingGetEffectDoneEvent>("HunLingGetEffectDoneEvent", [](HunLingGetEffectDoneEvent* e) {
            return std::to_string(e->getHunLingItemId());
        });
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its own clean-up, so every screen is destroyed here
        // too, before the base class tears down.
        for (auto destroy : {&RongHeUILayer::destroyInstance, &HunLingSelectUILayer::destroyInstance,
                             &RoleLevelUpUILayer::destroyInstance, &HunLingGetEffectUILayer::destroyInstance,
                             &HunLingInfoUILayer::destroyInstance, &HunShouInfoUILayer::destroyInstance})
            destroy();
        PartyScreenTest::TearDown();
    }
    // Past a pop-up's entrance and its touch filter.
    static void settle() { engine::host::stepFrames(20); }
    static HunshiDataManager* hero() { return member(1); }
    // Taps by coordinates at the centre of the node's world rectangle, so the touch goes through
    // normal hit testing. A null node fails and returns from this helper only.
    static void tapMid(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Rect r = node->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    // The tag is the item id for an owned row and the spirit id for a greyed one. The picker must
    // be open, because picker() is null otherwise.
    static void tapPickerRow(int tag) { tapMid(picker()->getItemListView()->getChildByTag(tag)); }
    // The lambda holds kid and count by reference, so it has to run before giveItem returns.
    static void giveItem(int kid, int count = 1) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
            e->setItemKid(kid);
            e->setCount(count);
        });
    }
    // Level 20 holds two rings on a martial soul; the hero's first spirit holds one.
    static void openFusion(int level = 20) {
        // The level goes in before show because it decides how many rings the soul may hold, and
        // with that whether the add slot appears.
        hero()->setLevel(level);
        RongHeUILayer::getInstance()->show(hero());
        settle();
    }
    static RongHeUILayer* fusion() { return RongHeUILayer::getInstance(); }
    static HunLingSelectUILayer* picker() { return HunLingSelectUILayer::isInstance() ? HunLingSelectUILayer::getInstance() : nullptr; }
    // Tags in child order: a spirit's uid for its row and kAddSlotTag for the add slot.
    static std::vector<int> column() { return tagsOf(fusion()->getHunLingScrollView()->getChildren()); }
    // An empty result can mean a picker without rows or no picker at all.
    static std::vector<int> pickerRows() { return picker() ? tagsOf(picker()->getItemListView()->getChildren()) : std::vector<int>{}; }
    // The ring icons of a soul-spirit row: (tag, locked) pairs.
    static std::vector<std::pair<int, bool>> ringIcons(int spiritUid) {
        // Stays empty when the spirit has no row or the row has no ring list, so comparing with
        // the expected pairs also catches a missing row.
        std::vector<std::pair<int, bool>> out;
        engine::Node* row = fusion()->getHunLingScrollView()->getChildByTag(spiritUid);
        auto* list = row ? dynamic_cast<engine::ui::ListView*>(row->seekByName("hunHuan_ListView")) : nullptr;
        if (!list) return out;
        for (auto* icon : list->getItems()) out.push_back({icon->getTag(), icon->seekByName("lock_Image")->isVisible()});
        return out;
    }
    // Needs the hero to hold at least one spirit, since at(0) is read without a check.
    static int firstSpiritUid() { return hero()->getHunlingList().at(0)->getUId(); }
    // Keeps the lines that start with the prefix, in the order they were posted.
    std::vector<std::string> posted(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(SoulScreenTest, TheColumnStacksSpiritsWithTheirRingsAndTheAddSlotWhileTheSoulTakesARing) {
    // Level 20 allows two rings and one is held, so the slot shows. Level 10 allows one, already
    // taken, and 9 / 10 is 0 in whole numbers. The spirit's row stays in all three cases.
    struct Case { int level; bool addSlot; };
    // The hero's martial soul holds one ring of its own; level / 10 rings are allowed.
    const Case cases[] = {{20, true}, {10, false}, {9, false}};
    for (const auto& c : cases) {
        openFusion(c.level);
        const int spirit = firstSpiritUid();
        std::vector<int> expected = {spirit};
        if (c.addSlot) expected.push_back(RongHeUILayer::kAddSlotTag);
        EXPECT_EQ(column(), expected) << c.level;
        // Stacked from the top of the inner container, each row below the one before.
        auto rows = fusion()->getHunLingScrollView()->getChildren();
        float top = fusion()->getHunLingScrollView()->getInnerContainerSize().height;
        for (auto* r : rows) {
            // The height is taken off before the comparison because a row is placed by its lower
            // edge: in a container 400 high, two rows of 100 would sit at 300 and 200.
            top -= r->getContentSize().height;
            EXPECT_FLOAT_EQ(r->getPositionY(), top) << c.level;
        }
        RongHeUILayer::destroyInstance();
    }
}

TEST_F(SoulScreenTest, LockedPlaceholdersFillTheSpiritsYearLevelUpToItsRingCount) {
    // The hero's spirit owns no ring; "HunlingLevel" gives one ring at year level 2, three at 5.
    struct Case { int year; int yearLevel; size_t locked; };
    const Case cases[] = {{100, 2, 1}, {200000, 5, 3}};
    for (const auto& c : cases) {
        HunlingDataManager* spirit = hero()->getHunlingList().at(0);
        // Year and year level are set one by one, so both have to be given values that agree, and
        // both before the screen is built.
        spirit->setYear(c.year);
        spirit->setYearLevel(c.yearLevel);
        openFusion();
        // The count constructor repeats one pair: year level 5 with three locked rings gives
        // (400005, true) three times. The placeholder's tag thus carries the year level.
        const std::vector<std::pair<int, bool>> expected(c.locked, {400000 + c.yearLevel, true});
        EXPECT_EQ(ringIcons(spirit->getUId()), expected) << c.year;
        RongHeUILayer::destroyInstance();
    }
}

TEST_F(SoulScreenTest, ThePickerListsOwnedItemsByYearThenTheGreyedSpiritsNotOwned) {
    // Years 5000, 50 and 100 of soul spirit 300001; 140002 belongs to another martial soul.
    giveItem(140004);
    // The items arrive neither by id nor by year, so the expected 140003, 140001, 140004, with 50,
    // 100 and 5000 years, has to come from sorting.
    giveItem(140001);
    giveItem(140003);
    giveItem(140002);
    openFusion();
    ASSERT_TRUE(engine::host::tapNode("add_Button"));
    settle();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->getLayer()->getLocalZOrder(), HunLingSelectUILayer::kZOrder);
    // 300001 is owned, so no greyed row remains for this martial soul.
    EXPECT_EQ(pickerRows(), (std::vector<int>{140003, 140001, 140004}));
    EXPECT_FALSE(picker()->getLayer()->seekByName("noneTip_Text")->isVisible());
    struct Row { int kid; const char* cost; size_t rings; };
    // Cost and ring count both grow with the years: 50 years cost 5 and bring one ring, 5000 years
    // cost 15 and bring two.
    const Row rows[] = {{140003, "5", 1}, {140001, "10", 1}, {140004, "15", 2}};
    for (const auto& r : rows) {
        engine::Node* row = picker()->getItemListView()->getChildByTag(r.kid);
        EXPECT_EQ(textOf(row->seekByName("jingShen_BitmapFontLabel")), r.cost) << r.kid;
        auto* rings = dynamic_cast<engine::ui::ListView*>(row->seekByName("hunHuan_ListView"));
        EXPECT_EQ(rings->getItems().size(), r.rings) << r.kid;
    }
}

TEST_F(SoulScreenTest, AGreyedSpiritOnlyTipsAndClosingPostsMinusOneOnce) {
    // Member 600003's martial soul allows 300002, of which nothing is owned.
    const int qin = join(600003);
    // Level 30 allows three rings, which leaves room for the add slot this test taps.
    member(qin)->setLevel(30);
    RongHeUILayer::getInstance()->show(member(qin));
    settle();
    ASSERT_TRUE(engine::host::tapNode("add_Button"));
    settle();
    // The one row carries the spirit's id, not an item's, because no item of that spirit is owned.
    ASSERT_EQ(pickerRows(), (std::vector<int>{300002}));
    tapPickerRow(300002);
    EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("rongheTip")));
    tapMid(picker()->getLayer()->seekByName("close_Button"));
    engine::host::stepFrames(2);
    EXPECT_EQ(picker(), nullptr);
    // The greyed row posted nothing when tapped, so the single line comes from the close button.
    // The fusion screen must not take -1 for an item, which the next check confirms.
    EXPECT_EQ(posted("SelectHunLingUISelectedEvent"), (std::vector<std::string>{"SelectHunLingUISelectedEvent -1"}));
    EXPECT_TRUE(posted("RongHeHunLingEvent").empty());
}

// A tap anywhere on a picker row acts as the row, on its ring icons too: an owned item is picked, a
// greyed spirit tips.
TEST_F(SoulScreenTest, EveryPointOfAPickerRowActsAsTheRow) {
    // A hunshiId of 0 means the hero and a giveKid of 0 means that no item is given. picks chooses
    // between expecting a selection event and expecting the tip.
    struct Case { const char* what; int hunshiId; int level; int giveKid; int rowTag; bool picks; };
    const Case cases[] = {{"owned item with two rings", 0, 20, 140004, 140004, true},
                          {"spirit not owned", 600003, 30, 0, 300002, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HunshiDataManager* who = c.hunshiId ? member(join(c.hunshiId)) : hero();
        who->setLevel(c.level);
        if (c.giveKid) giveItem(c.giveKid);
        who->setAttribute_cur(kSpirit, 0);  // below every cost: a pick leaves the picker open
        RongHeUILayer::getInstance()->show(who);
        settle();
        ASSERT_TRUE(engine::host::tapNode("add_Button"));
        settle();
        ASSERT_NE(picker(), nullptr);
        engine::Node* row = picker()->getItemListView()->getChildByTag(c.rowTag);
        ASSERT_NE(row, nullptr);
        auto* rings = dynamic_cast<engine::ui::ListView*>(row->seekByName("hunHuan_ListView"));
        const std::vector<engine::Vec2> points = gridOver(row, picker()->getItemListView(), 12, 4);
        // Without any points the loop below would pass without a single tap.
        ASSERT_FALSE(points.empty());
        int onRings = 0;
        for (const engine::Vec2& p : points) {
            // Each point is judged alone, so the events and the toast of the previous tap are
            // removed first.
            recorder->clear();
            TipsUiLayer::destroyInstance();
            engine::host::tap(p.x, p.y);
            engine::host::stepFrames(2);
            if (onItemOf(rings, p)) ++onRings;
            if (c.picks)
                EXPECT_EQ(posted("SelectHunLingUISelectedEvent"),
                          std::vector<std::string>{"SelectHunLingUISelectedEvent " + std::to_string(c.rowTag)})
                    << "at " << p.x << "," << p.y;
            else
                EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("rongheTip"))) << "at " << p.x << "," << p.y;
            // The picker has to survive every tap; if it closed, the next point would land on the
            // screen behind it.
            ASSERT_NE(picker(), nullptr);
        }
        // Guards the test itself: unless some point lay on a ring icon, nothing would show that
        // the icons act as the row.
        if (c.picks) EXPECT_GT(onRings, 0);
        HunLingSelectUILayer::destroyInstance();
        RongHeUILayer::destroyInstance();
    }
}

TEST_F(SoulScreenTest, APickIsFusedOnlyWhenTheSpiritAffordsItsCost) {
    // The limit is inclusive: with a cost of 10, a spirit value of 9 is refused and 10 is enough.
    struct Case { const char* what; int spirit; bool fused; };
    // Item 140001 (100 years, year level 2) costs 10.
    const Case cases[] = {{"below the cost", 9, false}, {"exactly the cost", 10, true}, {"above", 30, true}};
    for (const auto& c : cases) {
        giveItem(140001);
        // Room on the soul for every case's ring.
        openFusion(60);
        hero()->setAttribute_cur(kSpirit, float(c.spirit));
        // Cleared after the set-up, so the exact comparisons below see only what the pick posts.
        recorder->clear();
        TipsUiLayer::destroyInstance();
        ASSERT_TRUE(engine::host::tapNode("add_Button"));
        settle();
        tapPickerRow(140001);
        engine::host::stepFrames(2);
        if (c.fused) {
            // The fusion, then the picker's closing, which the screen ignores.
            EXPECT_EQ(posted("RongHeHunLingEvent"), std::vector<std::string>{"RongHeHunLingEvent 140001"}) << c.what;
            EXPECT_EQ(posted("SelectHunLingUISelectedEvent"),
                      (std::vector<std::string>{"SelectHunLingUISelectedEvent 140001", "SelectHunLingUISelectedEvent -1"}))
                << c.what;
            EXPECT_EQ(picker(), nullptr) << c.what;
            // A fusion also opens the level-up screen, here for the hero, whose uid is 1.
            EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), 1) << c.what;
        } else {
            EXPECT_TRUE(posted("RongHeHunLingEvent").empty()) << c.what;
            EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("jingShenBuZu"))) << c.what;
            EXPECT_NE(picker(), nullptr) << c.what;
        }
        // A refused pick leaves the picker open and a fused one leaves the level-up open, so both
        // go along with the fusion screen before the next case.
        HunLingSelectUILayer::destroyInstance();
        RongHeUILayer::destroyInstance();
        RoleLevelUpUILayer::destroyInstance();
    }
}

TEST_F(SoulScreenTest, AfterAFusionTheSameSoulShowsTheNewSpiritAndTheSlotGoesAtCapacity) {
    giveItem(140001);
    openFusion();
    // 50 covers the item's cost of 10, so the pick goes through.
    hero()->setAttribute_cur(kSpirit, 50);
    // Kept as a uid from before the fusion, to show that the screen selects the same soul once it
    // has been refreshed.
    const int soul = fusion()->getSelectedWuHunDM()->getUId();
    ASSERT_TRUE(engine::host::tapNode("add_Button"));
    settle();
    tapPickerRow(140001);
    engine::host::stepFrames(2);
    EXPECT_EQ(fusion()->getSelectedWuHunDM()->getUId(), soul);
    // Level 20: two rings on the soul, the second taken by the new spirit, so no slot.
    ASSERT_EQ(hero()->getHunLingListByWuHunUid(soul).size(), 2u);
    // The new spirit joins the list behind the first one, so index 1 finds it, and the column is
    // expected in the same order.
    const int added = hero()->getHunLingListByWuHunUid(soul).at(1)->getUId();
    EXPECT_EQ(column(), (std::vector<int>{firstSpiritUid(), added}));
    // Unlike the locked placeholders, the new spirit brings a ring of its own: one icon, with its
    // lock hidden.
    EXPECT_EQ(ringIcons(added).size(), 1u);
    EXPECT_FALSE(ringIcons(added).at(0).second);
    // The soul's ring list counts its own ring and the new spirit's, which is the limit at level
    // 20. The one item given has been used up.
    EXPECT_EQ(fusion()->getHunHuanListView()->getItems().size(), 2u);
    EXPECT_EQ(player()->getItemCount(140001), 0);
}

TEST_F(SoulScreenTest, AnItemWhoseCostTheTablesCannotGiveIsRefusedWithOneLine) {
    // A "HunlingItem" row whose soul spirit has no row: no cost can be read.
    giveItem(140001);
    openFusion();
    engine::logSink().clear();
    // Posted straight to the fusion screen, since the picker lists owned items and would have no
    // row to tap for 149999.
    postGameEvent<SelectHunLingUISelectedEvent>([](SelectHunLingUISelectedEvent* e) { e->setHunLingItemKid(149999); });
    // A cost that cannot be read takes the same way as one that cannot be paid: no fusion and the
    // same toast, with a log line naming the id as the only difference.
    EXPECT_TRUE(posted("RongHeHunLingEvent").empty());
    EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("jingShenBuZu")));
    EXPECT_TRUE(engine::logSink().contains("RongHeUILayer: no \"HunlingItem\" row 149999"));
}

TEST_F(SoulScreenTest, TheRevealOpensItsConfirmOnlyAtItsInfoFrameAndASecondShowReplacesTheFirst) {
    HunLingGetEffectUILayer::getInstance()->show(140001);
    // Five frames end before the info frame and the sixty further down pass it, so the confirm
    // button is checked on both sides of its opening.
    engine::host::stepFrames(5);
    auto* confirm = HunLingGetEffectUILayer::getInstance()->getConfirmButton();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isVisible());
    // The result goes unchecked because the button is still hidden; what counts is that the reveal
    // stays and posts nothing.
    engine::host::tapNode("confirm_Button");
    EXPECT_TRUE(HunLingGetEffectUILayer::isInstance());
    EXPECT_TRUE(posted("HunLingGetEffectDoneEvent").empty());
    // A second item before the first is confirmed: only it is shown, only it is reported.
    HunLingGetEffectUILayer::getInstance()->show(140002);
    engine::host::stepFrames(60);
    auto* scene = engine::Director::getInstance()->getRunningScene();
    int reveals = 0;
    // Each comparison adds 1 or 0, so this counts the reveal's roots in the scene. Two would mean
    // that the second show left the first layer behind.
    for (auto* child : scene->getChildren()) reveals += child->getName() == "HunLingGetEffectUI";
    EXPECT_EQ(reveals, 1);
    auto* name = dynamic_cast<engine::ui::Text*>(HunLingGetEffectUILayer::getInstance()->getLayer()->seekByName("name_Text"));
    EXPECT_EQ(name->getString(), "幽影灵(千年)");
    ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
    EXPECT_FALSE(HunLingGetEffectUILayer::isInstance());
    // Item 140001 was shown first but never confirmed, so the one report names 140002.
    EXPECT_EQ(posted("HunLingGetEffectDoneEvent"), std::vector<std::string>{"HunLingGetEffectDoneEvent 140002"});
}

TEST_F(SoulScreenTest, TheSpiritDetailShowsItsStarsAndASecondShowReplacesIt) {
    struct Case { int kid; size_t stars; };
    const Case cases[] = {{300001, 2}, {300002, 3}};
    for (const auto& c : cases) {
        // The pop-up is left open between the cases, so the second show runs over the first; the
        // count by name after the loop depends on that.
        HunLingInfoUILayer::getInstance()->show(c.kid);
        settle();
        engine::Node* root = HunLingInfoUILayer::getInstance()->getLayer();
        EXPECT_EQ(root->getLocalZOrder(), HunLingInfoUILayer::kZOrder);
        size_t shown = 0;
        // Visible stars are counted rather than children, because the panel may also hold hidden
        // ones.
        for (auto* star : root->seekByName("star_Panel")->getChildren()) shown += star->isVisible();
        EXPECT_EQ(shown, c.stars) << c.kid;
    }
    int popups = 0;
    for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        popups += child->getName() == "HunLingInfoUI";
    EXPECT_EQ(popups, 1);
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(HunLingInfoUILayer::isInstance());
}

TEST_F(SoulScreenTest, TheBeastDetailStandsItsMonsterAndASecondShowReplacesIt) {
    struct Case { int kid; const char* name; size_t stars; };
    const Case cases[] = {{700001, "风狼", 1}, {700003, "鬼面蛛", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kid);
        // The first beast is still on screen when the second is shown, so the checks for a single
        // figure and a single pop-up also cover the replacement.
        HunShouInfoUILayer::getInstance()->show(c.kid);
        settle();
        engine::Node* root = HunShouInfoUILayer::getInstance()->getLayer();
        EXPECT_EQ(root->getLocalZOrder(), HunShouInfoUILayer::kZOrder);
        auto* name = dynamic_cast<engine::ui::Text*>(root->seekByName("name_Text"));
        EXPECT_EQ(name->getString(), c.name);
        size_t shown = 0;
        for (auto* star : root->seekByName("star_Panel")->getChildren()) shown += star->isVisible();
        EXPECT_EQ(shown, c.stars);
        // One monster on its place, in the row's skin, standing, unmirrored at its own size.
        EXPECT_EQ(root->seekByName(HunShouInfoUILayer::kFigurePlace)->getChildrenCount(), 1u);
        RoleSprite* figure = HunShouInfoUILayer::getInstance()->getFigure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getSkeleton()->getSkin(), "pi_1");
        // getCurrent returns null when nothing plays on the track, so this is asserted before the
        // animation's name is read.
        ASSERT_NE(figure->getSkeleton()->getCurrent(0), nullptr);
        EXPECT_EQ(figure->getSkeleton()->getCurrent(0)->getAnimationName(), "stand");
        // Mirroring would turn the x scale negative, so 1 rules out both a flip and a resize.
        EXPECT_FLOAT_EQ(figure->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(figure->getScaleY(), 1.0f);
    }
    int popups = 0;
    for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        popups += child->getName() == "HunShouInfoUI";
    EXPECT_EQ(popups, 1);
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(HunShouInfoUILayer::isInstance());
}

// A key id without its row: one line, no monster, the layout's texts, and the pop-up still closes.
TEST_F(SoulScreenTest, ABeastDetailWithoutItsRowSaysSoAndStillCloses) {
    engine::logSink().clear();
    HunShouInfoUILayer::getInstance()->show(799999);
    settle();
    int lines = 0;
    // Matches are counted instead of asking whether the line is there, so a message logged twice
    // would fail.
    for (const auto& l : engine::logSink().lines()) lines += l.find("HunShouInfoUILayer: no \"Hunshou\" row 799999") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Without a row both getters return null while the pop-up is open, so code that uses them has
    // to allow for that.
    EXPECT_EQ(HunShouInfoUILayer::getInstance()->getHunShouData(), nullptr);
    EXPECT_EQ(HunShouInfoUILayer::getInstance()->getFigure(), nullptr);
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(HunShouInfoUILayer::isInstance());
}

TEST_F(SoulScreenTest, DetailStarsAreChildrenShownInChildOrderBelowTheStarValue) {
    struct Case { int star; std::vector<bool> shown; };
    // A star shows when its index is below the value: for 2, indexes 0 and 1 show and 2 does not.
    // Values outside the range need no special treatment, as 9 lights all three and -1 none.
    const Case cases[] = {{0, {false, false, false}}, {2, {true, true, false}}, {3, {true, true, true}},
                          {9, {true, true, true}}, {-1, {false, false, false}}};
    for (const auto& c : cases) {
        // Plain nodes are enough here, since the function works on a panel's children and needs no
        // loaded layout.
        engine::Node* panel = engine::Node::create();
        // Names out of order: the rule goes by child order, not by name.
        for (const char* n : {"star_3_Image", "star_1_Image", "star_2_Image"}) {
            engine::Node* star = engine::Node::create();
            star->setName(n);
            panel->addChild(star);
        }
        soulrows::showStarsInChildOrder(panel, c.star);
        std::vector<bool> shown;
        for (auto* star : panel->getChildren()) shown.push_back(star->isVisible());
        EXPECT_EQ(shown, c.shown) << c.star;
    }
}

}  // namespace
