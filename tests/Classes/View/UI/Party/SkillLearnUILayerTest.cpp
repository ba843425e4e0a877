// The skill shop and its confirmation on the booted field scene, opened by
// the scene's screen-4 request as a story opens it, played by taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameIds.h"
#include "Base/Event/PartyEvents.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Party/SkillLearnConfirmUILayer.h"
#include "View/UI/Party/SkillLearnUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;
constexpr int kEntangle = 301, kHeal = 302;  // "HunjiShop" rows: 1000 and 3000 gold
// The shop ids above are the tags of the rows in the skill list, while these are the ids a member
// is asked about with hasHuiJiByKid. Row 301 teaches 510002 and row 302 teaches 510003; the two
// kinds are not interchangeable in the helpers below.
constexpr int kEntangleSkill = 510002, kHealSkill = 510003;

// The tests drive the shop through posted events and taps, then compare three views of the same
// state: what the rows draw, what the member and player data hold, and which replies the recorder
// caught.
class SkillLearnUILayerTest : public flowtest::FlowTest {
protected:
    // The recorder is made after the field is entered, so the events of the arrival are not among
    // its lines.
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        recorder = std::make_unique<eventtest::EventRecorder>();
    }
    // The recorder goes first and so does not record the closing of the windows. These follow from
    // the topmost to the shop, each destroyed whether or not the test opened it.
    void TearDown() override {
        recorder.reset();
        MoneyNotEnoughUILayer::destroyInstance();
        SkillLearnConfirmUILayer::destroyInstance();
        SkillLearnUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    // A nullptr doubles as the sign that the shop is closed. The row helpers below dereference the
    // result unchecked, so a test has to assert that the shop is open before using them.
    static SkillLearnUILayer* shop() { return SkillLearnUILayer::isInstance() ? SkillLearnUILayer::getInstance() : nullptr; }
    static void request(int type) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(4);
        });
        frames(20);
    }
    // The tap goes to the middle of the node's world rectangle through the host's touch input, not
    // to a callback. The assertion on null ends this helper only; the calling test runs on with
    // the failure recorded.
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Rect r = node->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
        frames(20);
    }
    static engine::ui::Widget* memberRow(int index) { return shop()->getRoleListView()->getItem(index); }
    // Rows are found by their tag, the shop id, so the result does not depend on their order. An
    // id that is not on offer gives nullptr, which status() turns into a question mark.
    static engine::Node* skillRow(int shopKid) {
        for (auto* row : shop()->getSkillListView()->getItems())
            if (row->getTag() == shopKid) return row;
        return nullptr;
    }
    // "known" or "learnable" as the row draws it.
    static std::string status(int shopKid) {
        engine::Node* row = skillRow(shopKid);
        if (!row) return "?";
        // The two nodes exclude each other. With both visible or both hidden the result is
        // "mixed", which no test expects, so a half-updated row fails the comparison.
        const bool already = row->seekByName("already_Image")->isVisible();
        const bool learn = row->seekByName("learn_Button")->isVisible();
        return already && !learn ? "known" : !already && learn ? "learnable" : "mixed";
    }
    static std::string goldShown() {
        auto* l = dynamic_cast<engine::ui::TextBMFont*>(shop()->getLayer()->seekByName("goldCount_BitmapFontLabel"));
        return l ? l->getString() : "?";
    }
    // Gold can be changed by an amount but not set here, so the difference is added: from 500 to
    // 3000 adds 2500, and from 3500 to 2999 adds -501.
    static void setGold(int n) { player()->addMoney(MoneyTypeKid_Gold, n - player()->getGold()); }
    // The row of a member who does not know the skill yet.
    static int rowWithout(int skill) {
        auto items = shop()->getRoleListView()->getItems();
        for (int i = 0; i < int(items.size()); ++i) {
            // A row's tag is the member's unique id. A row whose member is no longer with the
            // player, or is not a HunshiDataManager, gives null in the cast and is passed over;
            // with no match left the result is -1.
            auto* m = dynamic_cast<HunshiDataManager*>(player()->getRoleWithUId(items.at(i)->getTag()));
            if (m && !m->hasHuiJiByKid(skill)) return i;
        }
        return -1;
    }
    // The event name has 21 letters and a space follows, so cutting 22 characters turns
    // "PlotEventProcessEvent closeui(0)" into "closeui(0)". Lines of other events are left out.
    Lines replies() const {
        Lines out;
        for (const auto& l : recorder->lines)
            if (l.rfind("PlotEventProcessEvent", 0) == 0) out.push_back(l.substr(22));
        return out;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(SkillLearnUILayerTest, OpensOnTheFirstMemberWithEveryRowAndFollowsTheChoice) {
    request(1);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getLayer()->getParent(), VillageScene::getInstance());
    EXPECT_EQ(shop()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
    // This has to be fatal, because memberRow(1) is read below and the loop reaches the other row
    // as 1 - index.
    ASSERT_EQ(shop()->getRoleListView()->getItems().size(), 2u);
    ASSERT_NE(shop()->getChosenMember(), nullptr);
    EXPECT_EQ(shop()->getChosenMember()->getUId(), memberRow(0)->getTag());
    EXPECT_TRUE(memberRow(0)->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(memberRow(1)->seekByName("selected_Image")->isVisible());
    std::vector<int> rows;
    for (auto* row : shop()->getSkillListView()->getItems()) rows.push_back(row->getTag());
    EXPECT_EQ(rows, (std::vector<int>{kEntangle, kHeal}));

    // The lead knows the entangling skill already; the other member knows none.
    for (int index : {0, 1}) {
        tapNode(memberRow(index));
        auto* m = shop()->getChosenMember();
        ASSERT_EQ(m->getUId(), memberRow(index)->getTag());
        EXPECT_TRUE(memberRow(index)->seekByName("selected_Image")->isVisible());
        EXPECT_FALSE(memberRow(1 - index)->seekByName("selected_Image")->isVisible());
        // The expected text comes from the member's own data and not from the index, so the check
        // holds whichever of the two members stands in the first row.
        EXPECT_EQ(status(kEntangle), m->hasHuiJiByKid(kEntangleSkill) ? "known" : "learnable") << index;
        EXPECT_EQ(status(kHeal), "learnable") << index;
    }
}

TEST_F(SkillLearnUILayerTest, TheConfirmationLearnsForThePriceOrOpensTheShortagePrompt) {
    // The price is 3000. Exactly 3000 is enough and leaves 0, 2999 is one short and stays
    // untouched, and 3500 leaves 500, which shows that the price is deducted and the purse not
    // simply emptied.
    struct Case {
        int gold;
        bool learns;
        int goldAfter;
    } cases[] = {{3000, true, 0}, {2999, false, 2999}, {3500, true, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        setGold(c.gold);
        request(1);
        ASSERT_NE(shop(), nullptr);
        // Each learning member is taught once: the next case finds another.
        const int index = rowWithout(kHealSkill);
        ASSERT_GE(index, 0);
        tapNode(memberRow(index));
        HunshiDataManager* learner = shop()->getChosenMember();
        tapNode(skillRow(kHeal)->seekByName("learn_Button"));
        ASSERT_TRUE(SkillLearnConfirmUILayer::isInstance());
        // This node belongs to the confirmation. After a successful purchase the window is gone,
        // so the code below uses it again only in the branch where nothing was learned.
        engine::Node* confirm = SkillLearnConfirmUILayer::getInstance()->getLayer();
        EXPECT_EQ(confirm->getParent(), shop()->getLayer()->getParent());
        EXPECT_EQ(confirm->getLocalZOrder(), shop()->getLayer()->getLocalZOrder());
        // The labels are of two widget types, so both casts are tried. A missing node gives null
        // in either cast and ends as a question mark, which fails the comparison without a crash.
        auto text = [confirm](const char* name) {
            engine::Node* n = confirm->seekByName(name);
            if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
            if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(n)) return b->getString();
            return std::string("?");
        };
        EXPECT_EQ(text("skillName_Text"), "治愈");
        EXPECT_EQ(text("info_Text"), "治愈同伴。");
        EXPECT_EQ(text("cost_BitmapFontLabel"), "3000");
        EXPECT_EQ(text("hunShiName_Text"), learner->getName());
        tapNode(confirm->seekByName("confirm_Button"));
        EXPECT_EQ(learner->hasHuiJiByKid(kHealSkill), c.learns);
        EXPECT_EQ(player()->getGold(), c.goldAfter);
        // Success closes the confirmation and opens no prompt; a shortage keeps the confirmation
        // open and puts the prompt beside it. Both windows are therefore expected to exist exactly
        // when nothing was learned.
        EXPECT_EQ(SkillLearnConfirmUILayer::isInstance(), !c.learns);
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance(), !c.learns);
        EXPECT_EQ(status(kHeal), c.learns ? "known" : "learnable");
        EXPECT_EQ(goldShown(), std::to_string(c.goldAfter));
        if (!c.learns) {
            MoneyNotEnoughUILayer::destroyInstance();
            tapNode(confirm->seekByName("close_Button"));
            EXPECT_FALSE(SkillLearnConfirmUILayer::isInstance());
            EXPECT_NE(shop(), nullptr);
        }
        // Opening the shop leaves replies of its own. Clearing them here lets the comparison
        // demand closeui(0) as the single reply to the closing.
        recorder->clear();
        tapNode(shop()->getLayer()->seekByName("close_Button"));
        EXPECT_EQ(shop(), nullptr);
        EXPECT_EQ(replies(), Lines{"closeui(0)"});
    }
}

TEST_F(SkillLearnUILayerTest, TheChosenMemberOutlivesItsLeavingWhileTheShopIsOpen) {
    request(1);
    ASSERT_NE(shop(), nullptr);
    const int index = rowWithout(kEntangleSkill);
    ASSERT_GE(index, 0);
    tapNode(memberRow(index));
    HunshiDataManager* leaving = shop()->getChosenMember();
    // The name is copied before the member leaves, so the later comparison does not draw both of
    // its sides from the member after the event.
    const std::string name = leaving->getName();
    postGameEvent<FreeHunshiEvent>([leaving](FreeHunshiEvent* e) { e->setHunshiDM(leaving); });
    frames(2);
    // The row still carries the member's id while the player no longer finds anyone under it. This
    // proves that the member has really left before the shop is asked to go on with it.
    ASSERT_EQ(player()->getRoleWithUId(memberRow(index)->getTag()), nullptr);
    // The shop and the confirmation still read the member they hold.
    tapNode(skillRow(kEntangle)->seekByName("learn_Button"));
    ASSERT_TRUE(SkillLearnConfirmUILayer::isInstance());
    EXPECT_EQ(SkillLearnConfirmUILayer::getInstance()->getMember()->getName(), name);
    tapNode(SkillLearnConfirmUILayer::getInstance()->getLayer()->seekByName("close_Button"));
}

TEST_F(SkillLearnUILayerTest, HoldingTheInfoButtonShowsTheSkillsDescriptionBesideIt) {
    request(1);
    ASSERT_NE(shop(), nullptr);
    engine::Node* button = skillRow(kHeal)->seekByName("skillInfo_Button");
    engine::Rect r = button->getWorldRect();
    // A touch that begins and is not yet ended is the hold. The matching touchEnded below uses the
    // same touch id and the same point, so it ends this very touch.
    engine::host::touchBegan(1, r.getMidX(), r.getMidY());
    frames(1);
    engine::Node* bubble = shop()->getLayer()->getChildByName(SkillLearnUILayer::kInfoName);
    ASSERT_NE(bubble, nullptr);
    auto* info = dynamic_cast<engine::ui::Text*>(bubble->seekByName("info_Text"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getString(), "治愈。");
    // The button sits right of the centre: the description lies to its left.
    EXPECT_GT(r.getMidX(), 640);
    EXPECT_LT(bubble->getPositionX(), r.getMidX());
    engine::host::touchEnded(1, r.getMidX(), r.getMidY());
    frames(1);
    // The description lives only as long as the touch, so bubble and info must not be used after
    // the release.
    EXPECT_EQ(shop()->getLayer()->getChildByName(SkillLearnUILayer::kInfoName), nullptr);
}

}  // namespace
