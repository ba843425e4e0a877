// Inspection, the capture-item chooser, the capture effect and the reveal of
// the captured member, on the sample battle with an enemy soul master.
#include "BattleHudTestSupport.h"

#include <functional>

#include "Base/Event/StoreEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Battle/BattleShopUILayer.h"
#include "View/UI/Battle/BattleCheckUILayer.h"
#include "View/UI/Battle/BattleItemSelectUILayer.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Battle/ShouFuEffectUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "Base/Util/HelperFunc.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// Shared fixture for the capture screens. It logs four events as text through the inherited events
// recorder, so a test can compare what was announced and in what order. The static helpers look
// the open screens up again on every call, because the screens are singletons that open, close and
// get replaced while a test runs.
class CaptureScreensTest : public BattleHudTest {
protected:
    void SetUp() override {
        BattleHudTest::SetUp();
        // The returned text becomes the rest of the log line after the label, so picking item
        // 113001 is logged as "Selected 113001" and closing without a pick as "Selected -1".
        events->listen<SelectItemUISelectedEvent>("Selected", [](SelectItemUISelectedEvent* e) {
            return std::to_string(e->getItemKid());
        });
        events->listen<ShouFuEffectDoneEvent>("ShouFuDone", [](ShouFuEffectDoneEvent*) { return std::string(); });
        events->listen<CatchHunshiEvent>("Catch", [](CatchHunshiEvent* e) {
            return e->getHunshiDM() ? e->getHunshiDM()->getName() : std::string("none");
        });
        // The lambda runs while the event is being delivered, so its text records whether the
        // reveal still existed at that moment. The full capture test expects "reveal gone", which
        // pins the order: destroy the layer first, announce afterwards.
        events->listen<CatchEffectDoneEvent>("RevealDone", [](CatchEffectDoneEvent*) {
            return std::string(CatchedEffectUILayer::isInstance() ? "reveal still open" : "reveal gone");
        });
    }
    void TearDown() override {
        // These singletons outlive a test body, and some tests end with one still open, such as
        // the soul pop-up. The calls are unconditional, so destroyInstance has to cope with no
        // instance. They run before the base class takes the battle down.
        for (auto destroy : {&CatchedEffectUILayer::destroyInstance, &GoodsBuyConfirmUILayer::destroyInstance,
                             &WuHunInfoUILayer::destroyInstance})
            destroy();
        BattleHudTest::TearDown();
    }
    // The sample wild's team with an enemy soul master, to the hero's first menu.
    void openSoulMasterMenu() {
        hub()->fightWithVillageMapEnemy(3, 20003);
        occur();
        // The menu counts as open once the battle accepts orders. The wait is bounded by 200, so a
        // battle that never gets there fails here instead of hanging.
        ASSERT_TRUE(engine::host::runUntil([] { return battle() && battle()->getIsChooseOrder(); }, 200));
        settle();
    }
    // Returns the first enemy position from 1 to 9 whose role type matches, skipping positions
    // where enemy(p) is null. The result 0 means no such enemy; it is not a valid position. It
    // needs a running battle, so call it after openSoulMasterMenu.
    static int enemyOfType(int roleType) {
        for (int p = 1; p <= 9; ++p)
            if (RoleController* r = enemy(p))
                if (r->getRoleDataManager()->getRoleType() == roleType) return p;
        return 0;
    }
    // Gives null when the inspection is closed. Asking isInstance first matters because
    // getInstance is also how the tests open a layer, so calling it directly could not prove that
    // a screen is gone.
    static BattleCheckUILayer* check() { return BattleCheckUILayer::isInstance() ? BattleCheckUILayer::getInstance() : nullptr; }
    // Needs an open inspection, since check() is dereferenced without a test.
    static engine::Node* checkWidget(const std::string& name) { return check()->getLayer()->seekByName(name); }
    // Null both when the widget is absent and when it is not a Button, so a caller has to test the
    // result before using it.
    static engine::ui::Button* captureButton() {
        return dynamic_cast<engine::ui::Button*>(checkWidget(BattleCheckUILayer::kCaptureButton));
    }
    static BattleItemSelectUILayer* chooser() {
        return BattleItemSelectUILayer::isInstance() ? BattleItemSelectUILayer::getInstance() : nullptr;
    }
    // Labels come as two unrelated widget classes, so both casts are tried. A null node or another
    // type falls through to "?", which keeps a missing widget distinguishable from a label that is
    // present but empty.
    static std::string textOf(engine::Node* node) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node)) return t->getString();
        if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(node)) return b->getString();
        return "?";
    }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    // Adds items by posting the game event, so open screens hear of it as well. The chooser test
    // reads the new count straight afterwards without stepping a frame, so it relies on the event
    // being handled before the post returns.
    static void give(int kid, int n) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
            e->setItemKid(kid);
            e->setCount(n);
        });
    }
    // Taps the middle of a widget through the real touch path, so visibility, touch switches and
    // covering layers count. The centre is taken in the node's own space and then converted: a 100
    // by 40 widget gives (50, 20) before conversion. On a null node the ASSERT records a failure
    // and returns from this helper before the dereference.
    static void tapWidget(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        engine::host::tap(p.x, p.y);
    }
};

TEST_F(CaptureScreensTest, EachKindOfFighterHasItsPanel) {
    openSoulMasterMenu();
    struct Case { int camp; int position; int kind; const char* panel; };
    // Enemy role type 1 belongs to panel kind 2 and role type 2 to kind 3, while kind 1 is for the
    // player's own side. The table reads live positions, so it has to be built after the battle is
    // open.
    const Case cases[] = {{1, 2, 1, BattleCheckUILayer::kMinePanel},
                          {2, enemyOfType(1), 2, BattleCheckUILayer::kHunShiPanel},
                          {2, enemyOfType(2), 3, BattleCheckUILayer::kHunShouPanel}};
    for (const auto& c : cases) {
        ASSERT_GT(c.position, 0);
        // A fighter is addressed as ten times the camp plus the position: camp 1, position 2 is
        // 12, and camp 2, position 3 is 23.
        hud()->showBattleCheckUILayer(c.camp, (c.camp == 1 ? 10 : 20) + c.position);
        ASSERT_NE(check(), nullptr);
        EXPECT_EQ(check()->getKind(), c.kind);
        // Checks the three panels together, so a panel left visible beside the right one fails
        // too.
        for (const char* panel : {BattleCheckUILayer::kMinePanel, BattleCheckUILayer::kHunShiPanel, BattleCheckUILayer::kHunShouPanel})
            EXPECT_EQ(checkWidget(panel)->isVisible(), std::string(panel) == c.panel) << c.kind << " " << panel;
        int onScene = 0;
        // Adds one for every scene child with the layout's name. Looking at the scene rather than
        // the singleton catches an old layer that was replaced but never removed.
        for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            onScene += child->getName() == "BattleCheckInfoUI";
        EXPECT_EQ(onScene, 1) << "a second show replaces the inspection";
    }
    // The monster panel: its age, the title of its age and its description.
    RoleController* monster = enemy(enemyOfType(2));
    auto* record = dynamic_cast<HunshouDataManager*>(monster->getRoleDataManager());
    // Reads the inspection left open by the last row of the table, which showed this same monster.
    // Reordering the rows would put another panel here.
    engine::Node* info = checkWidget(BattleCheckUILayer::kHunShouInfo);
    EXPECT_EQ(textOf(info->seekByName("year_BitmapFontLabel")), formatMoney(record->getYear()));
    EXPECT_NE(textOf(info->seekByName("year_Text")), "");
    EXPECT_EQ(textOf(info->seekByName("info_Text")).find("魂兽") != std::string::npos, true);
    EXPECT_EQ(textOf(info->seekByName("shengming_BitmapFontLabel")),
              std::to_string(monster->getAttribute_cur(1)) + "/" + std::to_string(monster->getAttribute(1)));
}

TEST_F(CaptureScreensTest, TheSoulMasterPanelShowsBattleValuesAndItsSoulsOpenTheirPopUp) {
    openSoulMasterMenu();
    const int p = enemyOfType(1);
    RoleController* master = enemy(p);
    master->changeHp(-1);  // the battle's value, not the record's
    hud()->showBattleCheckUILayer(2, 20 + p);
    engine::Node* info = checkWidget(BattleCheckUILayer::kHunShiInfo);
    auto* member = dynamic_cast<HunshiDataManager*>(master->getRoleDataManager());
    EXPECT_EQ(textOf(info->seekByName("name_Text")), member->getName());
    EXPECT_EQ(textOf(info->seekByName("shengming_BitmapFontLabel")),
              std::to_string(master->getAttribute_cur(1)) + "/" + std::to_string(master->getAttribute(1)));
    auto* souls = dynamic_cast<engine::ui::ListView*>(info->seekByName("wuhun_ListView"));
    ASSERT_EQ(souls->getItems().size(), member->getWuhunList().size());
    ASSERT_FALSE(souls->getItems().empty());
    EXPECT_TRUE(souls->getItems().at(0)->seekByName("selected_Image")->isVisible());
    auto* spirits = dynamic_cast<engine::ui::ListView*>(info->seekByName("hunling_ListView"));
    // A soul row's tag is the soul's uid. The first row is the selected one when the panel opens,
    // so the spirit list must hold the spirits belonging to that uid.
    EXPECT_EQ(spirits->getItems().size(), member->getHunLingListByWuHunUid(souls->getItems().at(0)->getTag()).size());
    check()->hunShiWuHunItemTouchedRespond(souls->getItems().at(0)->getTag());
    ASSERT_TRUE(WuHunInfoUILayer::isInstance());
    // The row is addressed by uid but the pop-up reports the key id from the soul's data, so the
    // two numbers must not be compared with each other.
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getShownKid(), member->getWuhunWithIndex(0)->getWuhunData()->getKeyId());
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getLayer()->getLocalZOrder(), 1100);
}

// Runs every row through the same steps: set the state, show the inspection, tap the button,
// compare, then undo the state. The button's brightness and its touch switch are separate: in an
// NPC fight it is dim yet still takes the tap, because the tap is what brings up the tip.
TEST_F(CaptureScreensTest, TheCaptureButtonByFightDeadEnemyAndPartyRoom) {
    struct Case {
        const char* what;
        FightType fight;
        bool dead;
        bool bagFull;
        bool bright;
        bool touchable;
        bool chooserOpens;
        const char* tip;
    };
    // The last row fixes which reason wins when two apply: the button is dim as in any NPC fight,
    // but the tip names the full party. A dead enemy gives no tip at all, since the button does
    // not take touches.
    const Case cases[] = {
        {"a wild fight", FightType_VillageMap, false, false, true, true, true, ""},
        {"an NPC fight", FightType_Npc, false, false, false, true, false, "此战斗不能收服。"},
        {"an arena fight", FightType_IArenaNpc, false, false, false, true, false, "此战斗不能收服。"},
        {"a dead enemy", FightType_VillageMap, true, false, false, false, false, ""},
        {"a full party", FightType_VillageMap, false, true, true, true, false, "魂师背包已满，无法收服"},
        {"a full party in an NPC fight", FightType_Npc, false, true, false, true, false, "魂师背包已满，无法收服"},
    };
    openSoulMasterMenu();
    const int p = enemyOfType(1);
    // The free places at the start serve as the amount to remove and later give back. With 5 free,
    // adding -5 leaves none and adding 5 restores them. With 0 free the full-party rows would not
    // differ from the others, hence the assertion.
    const int room = player()->getHunshiBagFreeCount();
    ASSERT_GT(room, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FightDataManager::getInstance()->setFightType(c.fight);
        if (c.bagFull) player()->addHunshiBagBoxCount(-room);
        if (c.dead) enemy(p)->setRoleLiveState(1, false);
        // Drops the tip of the row before; otherwise a row that expects no tip would read the old
        // one.
        clearTip();
        hud()->showBattleCheckUILayer(2, 20 + p);
        ASSERT_NE(captureButton(), nullptr);
        EXPECT_EQ(captureButton()->isBright(), c.bright);
        EXPECT_EQ(captureButton()->isTouchEnabled(), c.touchable);
        tapWidget(captureButton());
        EXPECT_EQ(chooser() != nullptr, c.chooserOpens);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_NE(check(), nullptr) << "the inspection stays while the chooser is up";
        // The next row must start without a chooser, or its check of whether the tap opened one
        // would see this one.
        BattleItemSelectUILayer::destroyInstance();
        if (c.bagFull) player()->addHunshiBagBoxCount(room);
        // State 1 marks the enemy dead and 0 brings it back, so the full-party rows that follow
        // meet a living enemy.
        if (c.dead) enemy(p)->setRoleLiveState(0, false);
    }
}

TEST_F(CaptureScreensTest, ACloseButtonBringsTheMenuBack) {
    openSoulMasterMenu();
    for (const char* close : {"close_Button", "hunShiClose_Button", "hunShouClose_Button"}) {
        // Each panel has its own close button, so the name decides whom to inspect:
        // "hunShiClose_Button" gives kind 2 and enemy role type 1, "hunShouClose_Button" gives
        // kind 3 and role type 2, and "close_Button" is for the hero at 12.
        const int kind = std::string(close) == "close_Button" ? 1 : std::string(close) == "hunShiClose_Button" ? 2 : 3;
        if (kind == 1) hud()->showBattleCheckUILayer(1, 12);
        else hud()->showBattleCheckUILayer(2, 20 + enemyOfType(kind == 2 ? 1 : 2));
        // The HUD is hidden for as long as the inspection is up. Closing has to undo that, or the
        // player would be left without a menu.
        EXPECT_FALSE(hud()->getLayer()->isVisible());
        tapWidget(checkWidget(close));
        EXPECT_EQ(check(), nullptr) << close;
        EXPECT_TRUE(hud()->getLayer()->isVisible()) << close;
    }
}

TEST_F(CaptureScreensTest, TheChooserAlwaysListsTheThreeCaptureItemsAndOffersTheMissingOnes) {
    openSoulMasterMenu();
    BattleItemSelectUILayer::getInstance()->show(1);
    settle();
    std::vector<int> tags;
    std::vector<std::string> counts;
    for (auto* row : chooser()->getListView()->getItems()) {
        tags.push_back(row->getTag());
        counts.push_back(textOf(row->seekByName("itemCount_BitmapFontLabel")));
        // The row's name doubles as the key under which the tutorial finds it, for example
        // "itemSelectItem_113003". Renaming rows therefore breaks the lookup on the next line.
        EXPECT_EQ(row->getName(), "itemSelectItem_" + std::to_string(row->getTag()));
        EXPECT_NE(TeachManager::getInstance()->getTeachNode(row->getName()), nullptr);
    }
    // Both the order and the zero counts matter: a player who owns none still sees three rows, and
    // the tests below pick rows by index, 0 being 113003 and 2 being 113001.
    EXPECT_EQ(tags, (std::vector<int>{113003, 113002, 113001}));
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(chooser()->getLayer()->seekByName("noneTip_Text")->isVisible());

    events->clear();
    // Calls the row's handler directly. With a count of 0 it must offer the item for sale instead
    // of selecting it, and the route depends on the item: 113003 goes to the purchase
    // confirmation, 113001 to the battle shop.
    chooser()->listViewItemRespond(chooser()->getListView()->getItems().at(0));
    ASSERT_TRUE(GoodsBuyConfirmUILayer::isInstance()) << "the strongest is sold as store goods";
    EXPECT_EQ(GoodsBuyConfirmUILayer::getInstance()->getStoreKid(), 19105);
    GoodsBuyConfirmUILayer::destroyInstance();
    chooser()->listViewItemRespond(chooser()->getListView()->getItems().at(2));
    EXPECT_FALSE(GoodsBuyConfirmUILayer::isInstance()) << "the others in the battle shop";
    ASSERT_TRUE(BattleShopUILayer::isInstance());
    BattleShopUILayer::destroyInstance();  // closed, the chooser takes touches again
    // Offering an item for sale is not a choice, so nothing may be announced and the chooser has
    // to stay open behind the shop.
    EXPECT_TRUE(of("Selected").empty());
    ASSERT_NE(chooser(), nullptr);

    // Delivered goods show at once; a held item is picked once, without -1.
    give(113001, 2);
    EXPECT_EQ(textOf(chooser()->getListView()->getItems().at(2)->seekByName("itemCount_BitmapFontLabel")), "2");
    postBuyStoreGoods(19102, BuyStoreGoodsEvent::Type_Purchase, true);  // gold only
    tapWidget(chooser()->getListView()->getItems().at(2));
    // Comparing the whole list shows that neither the delivery nor the purchase notice before the
    // tap was taken for a pick.
    EXPECT_EQ(of("Selected"), (std::vector<std::string>{"Selected 113001"}));
    EXPECT_EQ(chooser(), nullptr);
}

// The value -1 tells listeners that the chooser closed without a choice. The exact comparison also
// fails if closing announces it twice.
TEST_F(CaptureScreensTest, ClosingTheChooserAnnouncesMinusOneOnce) {
    openSoulMasterMenu();
    BattleItemSelectUILayer::getInstance()->show(1);
    settle();
    events->clear();
    tapWidget(chooser()->getLayer()->seekByName("close_Button"));
    EXPECT_EQ(of("Selected"), (std::vector<std::string>{"Selected -1"}));
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(CaptureScreensTest, TheEffectShowsTheItemAndEndsAtItsDoneFrame) {
    openSoulMasterMenu();
    // Starts three runs without waiting for any to end, so the later ones replace effects still
    // playing. The argument picks the picture: 2 gives "shouFu_image_2.png".
    for (int n : {1, 2, 3}) {
        ShouFuEffectUILayer::getInstance()->show(n);
        auto* icon = dynamic_cast<engine::Sprite*>(ShouFuEffectUILayer::getInstance()->getLayer()->seekByName("shouFuIcon_Sprite"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureFile(), "shouFu_image_" + std::to_string(n) + ".png");
    }
    int onScene = 0;
    for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        onScene += child->getName() == "ShouFuEffectUI";
    EXPECT_EQ(onScene, 1) << "each show replaces the run before";
    events->clear();
    ASSERT_TRUE(engine::host::runUntil([this] { return !of("ShouFuDone").empty(); }, 120));
    EXPECT_FALSE(ShouFuEffectUILayer::isInstance());
    // Steps on after the end so that a late event from one of the replaced runs would show up as a
    // second entry.
    engine::host::stepFrames(30);
    EXPECT_EQ(of("ShouFuDone").size(), 1u);
    for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        EXPECT_NE(child->getName(), "ShouFuEffectUI");
}

// Follows one capture through the real taps: inspection, chooser, effect, the order sent to the
// battle, the new member and the reveal. The checks build on each other, so a step moved earlier
// would look at a screen that is not open yet.
TEST_F(CaptureScreensTest, ACaptureFromInspectionToTheRevealOfTheNewMember) {
    openSoulMasterMenu();
    // Exactly one item is given, so the pick selects it instead of offering a purchase, and a
    // count of 0 afterwards proves that the capture used it up.
    give(113003, 1);
    const int p = enemyOfType(1);
    // Name and roster size are copied before the capture, while the enemy still stands at p, and
    // compared with the new member later.
    const std::string name = enemy(p)->getRoleDataManager()->getName();
    const int before = player()->getRoleListCount();
    events->clear();
    hud()->showBattleCheckUILayer(2, 20 + p);
    tapWidget(captureButton());
    ASSERT_NE(chooser(), nullptr);
    settle();
    tapWidget(chooser()->getListView()->getItems().at(0));  // 113003, held
    EXPECT_EQ(check(), nullptr) << "a pick closes the inspection";
    ASSERT_TRUE(engine::host::runUntil([this] { return !of("Catch").empty(); }, 600));
    ASSERT_TRUE(CatchedEffectUILayer::isInstance());
    EXPECT_EQ(CatchedEffectUILayer::getInstance()->getLayer()->getLocalZOrder(), CatchedEffectUILayer::kZOrder);
    EXPECT_EQ(player()->getRoleListCount(), before + 1);
    EXPECT_EQ(player()->getItemCount(113003), 0);

    // The reveal: the figure, then the card, then confirm.
    engine::Node* root = CatchedEffectUILayer::getInstance()->getLayer();
    // The card appears some time after the layer opens, so its contents are read only once the
    // panel is visible. The root pointer is good until the confirm tap, which destroys the reveal.
    ASSERT_TRUE(engine::host::runUntil([root] { return root->seekByName("info_Panel")->isVisible(); }, 120));
    EXPECT_NE(root->seekByName("rolePos_Panel")->getChildByTag(CatchedEffectUILayer::kFigureTag), nullptr);
    EXPECT_EQ(textOf(root->seekByName("info_ProjectNode")->seekByName("name_Text")), name);
    EXPECT_LE(dynamic_cast<engine::ui::LoadingBar*>(root->seekByName("exp_LoadingBar"))->getPercent(), 100.f);
    EXPECT_EQ(CatchedEffectUILayer::getInstance()->shareText(), "我在游戏里收服了新的魂师：" + name + "，快来和我一起冒险吧！");
    engine::host::stepFrames(30);
    tapWidget(root->seekByName("confirm_Button"));
    EXPECT_EQ(of("RevealDone"), (std::vector<std::string>{"RevealDone reveal gone"}));
    // The steps in the order they must be announced. The order entry ends with the item and the
    // target's number, so an enemy at position 3 gives "Order 3,2,113003,23".
    const std::vector<std::string> expected = {"Selected 113003", "ShouFuDone", "Order 3,2,113003," + std::to_string(20 + p),
                                               "Catch " + name, "RevealDone"};
    // Keeps just the log lines that begin with an expected entry, because the battle logs other
    // events in between. Prefixes are enough: "RevealDone reveal gone" counts as "RevealDone". A
    // repeated event is kept twice, so the comparison checks number as well as order.
    std::vector<std::string> trace;
    for (const auto& l : events->lines)
        for (const auto& e : expected)
            if (l.rfind(e, 0) == 0) trace.push_back(e);
    EXPECT_EQ(trace, expected);
}

}  // namespace


namespace {

// A monster whose title or table row is missing keeps those widgets as the
// layout has them; the rest of the panel is filled.
TEST_F(CaptureScreensTest, AMonsterWithoutItsRowsKeepsThoseWidgets) {
    openSoulMasterMenu();
    RoleController* monster = enemy(enemyOfType(2));
    auto* record = dynamic_cast<HunshouDataManager*>(monster->getRoleDataManager());
    // Neither the year level 99 nor the key id 799999 has a row. Both are set before the show,
    // since that is when the panel is filled.
    record->setYearLevel(99);
    record->setKeyId(799999);
    hud()->showBattleCheckUILayer(2, 20 + monster->getFightPosition());
    engine::Node* info = checkWidget(BattleCheckUILayer::kHunShouInfo);
    EXPECT_EQ(textOf(info->seekByName("year_Text")), "");
    EXPECT_EQ(textOf(info->seekByName("info_Text")), "");
    // The name and the life value come from the record and the fighter rather than from the
    // tables, so they must still be filled in.
    EXPECT_EQ(textOf(info->seekByName("name_Text")), record->getName());
    EXPECT_EQ(textOf(info->seekByName("shengming_BitmapFontLabel")),
              std::to_string(monster->getAttribute_cur(1)) + "/" + std::to_string(monster->getAttribute(1)));
}

}  // namespace

namespace {

TEST_F(CaptureScreensTest, EachPopUpExistsOnceASecondShowReplacesIt) {
    openSoulMasterMenu();
    auto* hero = dynamic_cast<HunshiDataManager*>(mine(2)->getRoleDataManager());
    // A std::function is needed because the reveal's entry captures the hero, and a capturing
    // lambda does not convert to a plain function pointer.
    struct Case { const char* layout; std::function<void()> show; };
    const Case cases[] = {
        {"ItemSelectUI", [] { BattleItemSelectUILayer::getInstance()->show(1); }},
        {"CatchedEffectUI", [hero] { CatchedEffectUILayer::getInstance()->show(hero); }},
        {"ShouFuEffectUI", [] { ShouFuEffectUILayer::getInstance()->show(2); }},
        {"BattleCheckInfoUI", [] { hud()->showBattleCheckUILayer(1, 12); }},
    };
    for (const auto& c : cases) {
        // The second show comes with no frame in between, so the first layer has to leave the
        // scene at once. Layers of earlier rows may still be open; counting by layout name keeps
        // them out of the sum.
        c.show();
        c.show();
        int n = 0;
        for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren()) n += child->getName() == c.layout;
        EXPECT_EQ(n, 1) << c.layout;
    }
}

}  // namespace

namespace {

// A battle layout that lacks what the capture road waits on: one damaged-file line naming it, and
// the battle goes on (the effect still ends, the chooser closes, the combatants still stand).
struct DamagedLayout {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* label;
    const char* file;
    // The quotes are part of the searched text, so whole names are matched: "end" in quotes does
    // not touch a longer name that merely contains it.
    const char* from;  // replaced everywhere in the file's text
    const char* to;
};

const DamagedLayout kDamagedLayouts[] = {
    {"EffectWithoutItsClip", "ShouFuEffectUI.csb", "\"animation0\"", "\"animation9\""},
    {"EffectWithoutItsDoneEvent", "ShouFuEffectUI.csb", "\"done\"", "\"dome\""},
    {"EffectWithoutItsClipEnd", "ShouFuEffectUI.csb", "\"end\"", "\"eod\""},
    {"ChooserWithoutItsList", "ItemSelectUI.csb", "\"item_ListView\"", "\"item_ListVeiw\""},
    {"RoleNodeWithoutItsPanel", "BattleRoleNodeUI.csb", "\"pos_Panel\"", "\"pos_Panle\""},
};

// The parameter comes in through WithParamInterface because the fixture already has its test base
// from CaptureScreensTest.
class CaptureScreensDamagedLayoutTest : public CaptureScreensTest, public ::testing::WithParamInterface<DamagedLayout> {
protected:
    // Writes a changed copy of the layout to a temporary directory and makes the file lookup find
    // it first; the original stays as it is. It has to run before the battle opens, because the
    // role nodes are loaded along with the battle.
    void damage() {
        const DamagedLayout& d = GetParam();
        auto* fu = engine::FileUtils::getInstance();
        std::string text = testenv::readFile(fu->fullPathForFilename(d.file));
        const std::string from = d.from, to = d.to;
        size_t n = 0;
        // The search resumes behind the inserted text, so a replacement that contained the
        // searched name could not loop forever, and names of different lengths work too. The
        // counter ends as the number of replacements.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++n)
            text.replace(at, from.size(), to);
        // Without a replacement the layout would be intact and the test would prove nothing.
        ASSERT_GT(n, 0u) << d.file << " holds no " << from;
        const std::string dir = testenv::makeTempDir("damaged_battle_layout");
        // Directory and file name are joined as they are, so the directory string has to end with
        // its separator.
        testenv::writeFile(dir + d.file, text);
        std::vector<std::string> paths = fu->getSearchPaths();
        // Search paths are tried in order, so the copy's directory goes to the front to win over
        // the original.
        paths.insert(paths.begin(), dir);
        fu->setSearchPaths(paths);
        // Empties the list of reported files, so that the count at the end of the test covers this
        // damage alone.
        engine::forgetDamagedFiles();
    }
    static size_t toldOf(const std::string& file) {
        size_t n = 0;
        for (const engine::DamagedFile& f : engine::damagedFiles()) n += f.file == file;
        return n;
    }
};

// The file name selects the branch: three of the cases damage the effect, one the chooser and one
// the role node. The final count of reports is shared by them.
TEST_P(CaptureScreensDamagedLayoutTest, IsToldOnceAndTheBattleGoesOn) {
    const DamagedLayout& d = GetParam();
    damage();
    openSoulMasterMenu();
    events->clear();
    if (std::string(d.file) == "ShouFuEffectUI.csb") {
        ShouFuEffectUILayer::getInstance()->show(1);
        // Whichever piece the effect lacks, it still has to announce its end, because a capture
        // waits for that event before it goes on.
        ASSERT_TRUE(engine::host::runUntil([this] { return !of("ShouFuDone").empty(); }, 120));
        EXPECT_FALSE(ShouFuEffectUILayer::isInstance());
        engine::host::stepFrames(30);
        EXPECT_EQ(of("ShouFuDone").size(), 1u);
    } else if (std::string(d.file) == "ItemSelectUI.csb") {
        // The chooser keeps its items choosable on a list of its own.
        BattleItemSelectUILayer::getInstance()->show(1);
        // Gives the chooser time to close or announce something by itself; it must do neither
        // while its own list stands in.
        engine::host::stepFrames(30);
        ASSERT_NE(chooser(), nullptr);
        ASSERT_NE(chooser()->getListView(), nullptr);
        EXPECT_FALSE(chooser()->getListView()->getItems().empty());
        EXPECT_TRUE(of("Selected").empty());
        BattleItemSelectUILayer::destroyInstance();
    } else {
        // Each combatant stands on its role node itself.
        for (int p = 1; p <= 9; ++p)
            if (RoleController* r = enemy(p)) EXPECT_NE(r->getRoleDataManager(), nullptr);
        EXPECT_TRUE(battle()->getIsChooseOrder());
    }
    // One report per file, not per use: the role node layout serves several combatants, yet its
    // damage is told a single time.
    EXPECT_EQ(toldOf(d.file), 1u) << d.file;
}

// The label function replaces the default numeric suffixes, so a failing case reads as
// ".../EffectWithoutItsClip" instead of ".../0".
INSTANTIATE_TEST_SUITE_P(CaptureRoad, CaptureScreensDamagedLayoutTest, ::testing::ValuesIn(kDamagedLayouts),
                         [](const ::testing::TestParamInfo<DamagedLayout>& info) { return std::string(info.param.label); });

}  // namespace
