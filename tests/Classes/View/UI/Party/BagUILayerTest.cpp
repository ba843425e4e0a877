#include "PartyTestSupport.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/RecordTables.h"
#include "View/UI/Party/BagUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/RoleSelectUILayer.h"

namespace {

class BagTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        recorder->listen<UseItemEvent>("UseItemEvent", [](UseItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getRoleUid());
        });
        recorder->listen<HunLingHeChengEvent>("HunLingHeChengEvent",
                                              [](HunLingHeChengEvent* e) { return std::to_string(e->getItemKid()); });
        recorder->listen<VillagePauseEvent>("VillagePauseEvent",
                                            [](VillagePauseEvent* e) { return std::to_string(e->getState()); });
        player()->removeItem(111002);
    }
    void TearDown() override {
        BagUILayer::destroyInstance();
        RoleSelectUILayer::destroyInstance();
        RoleLevelUpUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    void open(BagType type = BagType_Village) {
        engine::Director::getInstance()->getRunningScene()->addChild(BagUILayer::getInstance()->createUiLayer(type), 22);
        settle();
    }
    static BagUILayer* bag() { return BagUILayer::isInstance() ? BagUILayer::getInstance() : nullptr; }
    static std::vector<int> rows() {
        std::vector<int> kids;
        for (auto* r : bag()->getItemListView()->getItems()) kids.push_back(r->getTag());
        return kids;
    }
    static engine::ui::Widget* row(int kid) {
        for (auto* r : bag()->getItemListView()->getItems())
            if (r->getTag() == kid) return r;
        return nullptr;
    }
    static engine::Node* widget(const std::string& name) { return bag()->getLayer()->seekByName(name); }
    static bool shown(const std::string& button) {
        auto* b = static_cast<engine::ui::Widget*>(widget(button));
        return b->isVisible() && b->isTouchEnabled();
    }
    static bool bright(const std::string& button) { return static_cast<engine::ui::Widget*>(widget(button))->isBright(); }
    static void tab(int n) { ASSERT_TRUE(engine::host::tapNode("tag_" + std::to_string(n) + "_Button")); }
    static void pick(int kid) { tapAt(row(kid)); }
    static engine::Node* chooserRow(int uid) {
        auto* view = RoleSelectUILayer::isInstance() ? RoleSelectUILayer::getInstance()->getItemScrollView() : nullptr;
        return view ? view->getChildByTag(uid) : nullptr;
    }
    // Plays the level-up presentation a use opened to its end (it covers the
    // bag meanwhile), confirming a level risen.
    static void finishLevelUp() {
        ASSERT_TRUE(engine::host::runUntil(
            [] {
                if (!RoleLevelUpUILayer::isInstance()) return true;
                engine::Node* root = RoleLevelUpUILayer::getInstance()->getLayer();
                engine::Node* gains = root ? root->seekByName(RoleLevelUpUILayer::kGainsPanel) : nullptr;
                if (gains && gains->isVisible()) tapAt(root->seekByName(RoleLevelUpUILayer::kConfirmButton));
                return false;
            },
            600));
    }
    std::vector<std::string> posted() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("UseItemEvent", 0) == 0 || l.rfind("HunLingHeChengEvent", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(BagTest, EachTabListsItsKindsInKeyIdOrderWithTheTutorialsItemFirst) {
    for (int kid : {111003, 111002, 110002, 110001, 113001, 130001, 140001, 150010, 120100}) player()->addItem(kid, 2);
    TeachManager::getInstance()->setTeachKeyId(111003);
    open();
    struct Case { int tab; std::vector<int> kids; };
    const Case cases[] = {
        {1, {111003, 110001, 110002, 111002}},  // the tutorial's item first, once
        {2, {113001, 120100}},
        {3, {130001}},
        {4, {140001}},
        {5, {150010}},
        {1, {110001, 110002, 111002, 111003}},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) tab(c.tab);
        first = false;
        EXPECT_EQ(bag()->getCurrentTab(), c.tab);
        EXPECT_EQ(rows(), c.kids) << c.tab;
        EXPECT_EQ(bag()->getItemListView()->getItems().at(0)->getName(), "chooseItem_" + std::to_string(c.kids[0]));
        for (int i = 1; i <= 5; ++i) {
            engine::Node* button = widget("tag_" + std::to_string(i) + "_Button");
            EXPECT_EQ(button->getChildByName("selected_Sprite_" + std::to_string(i))->isVisible(), i == c.tab);
            EXPECT_EQ(button->getChildByName("select_Sprite_" + std::to_string(i))->isVisible(), i != c.tab);
            EXPECT_EQ(static_cast<engine::ui::Widget*>(button)->isBright(), i == c.tab);
        }
    }
    // The chosen tab above the frame, the others behind; the same tab again leaves them.
    const int frameZ = widget("bg_ProjectNode")->getLocalZOrder();
    EXPECT_EQ(widget("tag_1_Button")->getLocalZOrder(), frameZ + 1);
    EXPECT_EQ(widget("tag_2_Button")->getLocalZOrder(), frameZ - 1);
    widget("tag_2_Button")->setLocalZOrder(frameZ + 7);
    tab(1);
    EXPECT_EQ(widget("tag_2_Button")->getLocalZOrder(), frameZ + 7);
}

TEST_F(BagTest, TheButtonsFollowTheSelectedItem) {
    for (int kid : {111001, 111010, 110001, 120001, 113001}) player()->addItem(kid, 1);
    player()->addItem(130001, 3);
    open();
    struct Case { int tab; int kid; bool use; bool heCheng; };
    const Case cases[] = {
        {1, 111001, true, false},   // use type 2: the field bag only
        {1, 111010, false, false},  // use type 3: battle only
        {1, 110001, true, false},
        {2, 113001, false, false},
        {2, 120001, false, false},  // use type 0
        {3, 130001, false, true},
    };
    for (const auto& c : cases) {
        if (bag()->getCurrentTab() != c.tab) tab(c.tab);
        pick(c.kid);
        EXPECT_EQ(bag()->getSelectedKeyId(), c.kid);
        EXPECT_TRUE(row(c.kid)->seekByName("selected_Image")->isVisible());
        EXPECT_EQ(shown("use_Button"), c.use) << c.kid;
        EXPECT_EQ(shown("heCheng_Button"), c.heCheng) << c.kid;
        EXPECT_EQ(textOf(widget("info_Text")), recordRow<ItemData>("Item", c.kid)->getDes());
    }
    // Three fragments of ten: red, and the synthesis button dimmed with its tip.
    EXPECT_EQ(textOf(row(130001)->seekByName("itemCount_BitmapFontLabel")), "3/10");
    EXPECT_EQ(row(130001)->seekByName("itemCount_BitmapFontLabel")->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(bright("heCheng_Button"));
    ASSERT_TRUE(engine::host::tapNode("heCheng_Button"));
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText("useItemTips11")));
}

TEST_F(BagTest, AnEmptyTabOffersNothing) {
    open();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(widget("noneTip_Text")->isVisible());
    EXPECT_EQ(textOf(widget("info_Text")), "");
    EXPECT_FALSE(shown("use_Button"));
    EXPECT_FALSE(shown("heCheng_Button"));
    EXPECT_EQ(textOf(widget("goldCount_BitmapFontLabel")), std::to_string(player()->getGold()));
    postGameEvent<AddMoneyEvent>([](AddMoneyEvent* e) { e->setMoneyType(MoneyTypeKid(900001)); e->setCount(250000); }, Origin_Other);
    EXPECT_EQ(textOf(widget("goldCount_BitmapFontLabel")), formatMoney(player()->getGold()));
    // An item gained for the tab shown is appended.
    player()->addItem(111003, 1);
    postGameEvent<AddItemEvent>([](AddItemEvent* e) { e->setItemKid(111003); e->setCount(1); });
    EXPECT_EQ(rows(), std::vector<int>{111003});
    EXPECT_FALSE(widget("noneTip_Text")->isVisible());
}

TEST_F(BagTest, AMemberItemGoesThroughTheChooserAndSaysSo) {
    player()->addItem(111001, 2);
    player()->addItem(111003, 1);
    open();
    pick(111001);
    ASSERT_TRUE(engine::host::tapNode("use_Button"));
    ASSERT_TRUE(RoleSelectUILayer::isInstance());
    EXPECT_EQ(RoleSelectUILayer::getInstance()->getLayer()->getLocalZOrder(), 22);
    EXPECT_EQ(RoleSelectUILayer::getInstance()->getType(), SelectUIType_BagItem);
    settle();
    tapAt(chooserRow(2));
    const std::string name = member(2)->getName();
    EXPECT_EQ(posted(), std::vector<std::string>{"UseItemEvent 111001,2"});
    EXPECT_TRUE(toastSays("“" + name + "”使用了“魂力丹”"));
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), 2);
    EXPECT_EQ(textOf(row(111001)->seekByName("itemCount_BitmapFontLabel")), "1");
    finishLevelUp();
    // The last unit: its row goes, the frame moves to the row now at its place,
    // and the selected key id keeps the item until the chooser closes.
    tapAt(chooserRow(2));
    EXPECT_EQ(rows(), std::vector<int>{111003});
    EXPECT_TRUE(row(111003)->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(bag()->getSelectedKeyId(), 111001);
    finishLevelUp();
    tapAt(chooserRow(2));  // none left: the chooser refuses
    EXPECT_EQ(posted().size(), 2u);
    ASSERT_TRUE(engine::host::tapNode("RoleSelectUI/close_Button"));
    EXPECT_EQ(bag()->getSelectedKeyId(), 111003);
}

TEST_F(BagTest, ChestsFunctionItemsAndFragmentsActAtOnce) {
    player()->addItem(110001, 1);
    player()->addItem(110002, 1);
    player()->addItem(130001, 12);
    open();
    pick(110001);
    ASSERT_TRUE(engine::host::tapNode("use_Button"));
    pick(110002);
    ASSERT_TRUE(engine::host::tapNode("use_Button"));
    EXPECT_FALSE(RoleSelectUILayer::isInstance());
    tab(3);
    EXPECT_TRUE(bright("heCheng_Button"));
    EXPECT_EQ(row(130001)->seekByName("itemCount_BitmapFontLabel")->getColor(),
              engine::Color3B(255, 240, 200));  // the template's colour
    ASSERT_TRUE(engine::host::tapNode("heCheng_Button"));
    EXPECT_EQ(posted(), (std::vector<std::string>{"UseItemEvent 110001,0", "UseItemEvent 110002,0",
                                                   "HunLingHeChengEvent 130001"}));
    EXPECT_EQ(player()->getItemCount(130001), 2);
    EXPECT_EQ(player()->getItemCount(140001), 1);  // the soul spirit
    EXPECT_EQ(textOf(row(130001)->seekByName("itemCount_BitmapFontLabel")), "2/10");
    EXPECT_EQ(player()->getItemCount(110001), 0);
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), 0);
}

// Fault: a use the bag did not start named a member it never chose.
TEST_F(BagTest, AUseFromElsewhereStaysSilent) {
    player()->addItem(111001, 3);
    open();
    postGameEvent<UseItemEvent>([](UseItemEvent* e) { e->setItemKid(111001); e->setRoleUid(2); });
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), 0);
    EXPECT_FALSE(toastSays("“" + member(2)->getName() + "”使用了“魂力丹”"));
    EXPECT_EQ(textOf(row(111001)->seekByName("itemCount_BitmapFontLabel")), "2");  // the rows still follow
}

TEST_F(BagTest, TheBattleBagShowsOneTabOfBattleItems) {
    for (int kid : {111001, 111002, 111010, 110002}) player()->addItem(kid, 1);
    open(BagType_Battle);
    EXPECT_EQ(rows(), (std::vector<int>{111002, 111010}));
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(shown("tag_" + std::to_string(i) + "_Button")) << i;
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    std::vector<std::string> pauses;
    for (const auto& l : recorder->lines)
        if (l.rfind("VillagePauseEvent", 0) == 0) pauses.push_back(l);
    EXPECT_TRUE(pauses.empty());

    recorder->clear();
    open();
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(BagUILayer::isInstance());
    for (const auto& l : recorder->lines)
        if (l.rfind("VillagePauseEvent", 0) == 0) pauses.push_back(l);
    EXPECT_EQ(pauses, (std::vector<std::string>{"VillagePauseEvent 1", "VillagePauseEvent 0"}));
}

// Fault: at the opening the buttons offered a use for the first row whatever its item.
TEST_F(BagTest, TheOpeningOffersOnlyWhatTheFirstItemAllows) {
    player()->addItem(111010, 1);  // battle only
    open();
    ASSERT_EQ(rows(), std::vector<int>{111010});
    EXPECT_EQ(bag()->getSelectedKeyId(), 111010);
    EXPECT_FALSE(shown("use_Button"));
    EXPECT_FALSE(shown("heCheng_Button"));
}

// Fault: a count fallen to nothing for an item without a row added a row with no stack.
TEST_F(BagTest, AnItemNoLongerHeldGetsNoRow) {
    player()->addItem(111003, 1);
    open();
    postGameEvent<AddItemEvent>([](AddItemEvent* e) { e->setItemKid(111004); e->setCount(-1); });
    EXPECT_EQ(rows(), std::vector<int>{111003});
}

TEST_F(BagTest, APermanentGrowthItemNamesTheAllowanceLeft) {
    player()->addItem(112001, 1);
    open();
    pick(112001);
    ASSERT_TRUE(engine::host::tapNode("use_Button"));
    settle();
    tapAt(chooserRow(2));
    EXPECT_EQ(posted(), std::vector<std::string>{"UseItemEvent 112001,2"});
    EXPECT_TRUE(toastSays("“" + member(2)->getName() + "”领悟了“悟性丹”，还可以领悟99次"));
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), 0);
}

TEST_F(BagTest, TheBattleBagClosesAfterAMemberUse) {
    player()->addItem(111002, 2);
    member(2)->setAttribute_cur(1, 1);
    open(BagType_Battle);
    pick(111002);
    ASSERT_TRUE(engine::host::tapNode("use_Button"));
    ASSERT_TRUE(RoleSelectUILayer::isInstance());
    EXPECT_EQ(RoleSelectUILayer::getInstance()->getType(), SelectUIType_BattleBagItem);
    settle();
    tapAt(chooserRow(2));
    EXPECT_EQ(posted(), std::vector<std::string>{"UseItemEvent 111002,2"});
    EXPECT_FALSE(RoleSelectUILayer::isInstance());
    EXPECT_FALSE(BagUILayer::isInstance());
    EXPECT_EQ(player()->getItemCount(111002), 1);
}

}  // namespace
