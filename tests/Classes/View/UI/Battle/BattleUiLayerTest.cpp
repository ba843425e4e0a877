/*
 * Plays the battle's order menu as a player would: panels and lists, target choice, inspection,
 * capture, running away, auto-fight and the shop button. Most cases open the hero's first menu,
 * tap widgets through the real dispatch, let the panels settle and then compare widget state with
 * the traced events. A choice travels from a button or list row to a target panel and leaves as an
 * order event, which the trace prints as type, camp, id and goal. Where a tap cannot isolate a
 * step, the case calls the handler or posts the event itself.
 */
#include <gtest/gtest.h>

#include "BattleHudTestSupport.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "engine/Director.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

class BattleUiLayerTest : public BattleHudTest {
protected:
    // The first living enemy's position.
    static int firstEnemy() {
        for (int p = 1; p <= 9; ++p)
            if (RoleController* r = enemy(p))
                if (r->getRoleLiveState() == LiveState_Live) return p;
        return 0;
    }
    // The cast is unchecked and relies on the sample party, where position 2 holds the hero.
    static HunshiDataManager* hero() { return static_cast<HunshiDataManager*>(mine(2)->getRoleDataManager()); }
    static engine::ui::ListView* skills() { return hud()->getSkillListView(); }
    static engine::ui::ListView* items() { return hud()->getItemListView(); }
    // Panels slide in and out, so their height tells where they are: 0 is in place, -200 or -300
    // is out of view.
    static float y(const std::string& name) { return widget(name)->getPosition().y; }
};

TEST_F(BattleUiLayerTest, MenusOpenFighterAfterFighterAndOrdersLeaveWithTheirTargets) {
    openFirstMenu();
    EXPECT_TRUE(hud()->getLayer()->isVisible());
    EXPECT_EQ(hud()->getLayer()->getLocalZOrder(), BattleScene::kBattleUIZOrder);
    EXPECT_NEAR(y(BattleUiLayer::kLeftDownPanel), 0, 0.01) << "the first menu of a round opens on the command panel";
    EXPECT_FALSE(shown(BattleUiLayer::kSkillListPanel));
    EXPECT_FALSE(shown(BattleUiLayer::kMiddleDownPanel));
    EXPECT_EQ(hud()->getChooseRoleType(), BattleChooseRoleType_Check);

    tapHud(BattleUiLayer::kSkillButton);
    // Positions are read after the slide has finished; without the wait they would be caught
    // halfway.
    settle();
    EXPECT_TRUE(shown(BattleUiLayer::kSkillListPanel));
    EXPECT_NEAR(y(BattleUiLayer::kLeftDownPanel), -200, 0.01);
    events->clear();
    tapAt(row(skills(), 1));  // the basic attack
    EXPECT_EQ(hud()->getChooseRoleType(), BattleChooseRoleType_Skill);
    EXPECT_EQ(hud()->getSelectedSkillUid(), 1);
    // The list is hidden at once, while the panels checked below need the settling time to change
    // places.
    EXPECT_FALSE(shown(BattleUiLayer::kSkillListPanel));
    settle();
    EXPECT_NEAR(y(BattleUiLayer::kMiddleDownPanel), 0, 0.01);
    EXPECT_NEAR(y(BattleUiLayer::kHeadPanel), -300, 0.01);

    // Searched after the skill was picked, because it is the pick that marks who may be chosen.
    int target = choosableEnemy();
    ASSERT_GT(target, 0);
    tapPanel(2, target);
    // The soul is the fighter's own: the order leaves after no delay, on the next frame.
    EXPECT_TRUE(of("Order").empty());
    engine::host::step();
    // Type 2 for a skill, camp 2, skill uid 1 and the goal's tag: an enemy on 1 gives "Order
    // 2,2,1,21".
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 2,2,1," + std::to_string(20 + target)}));
    // The fighter keeps the order it was given as well: id first, then the goal's tag.
    EXPECT_EQ(mine(2)->getOrder(), (Order{1, 20 + target, 2}));

    // A tenth of a second later the next fighter's menu opens on its skill list.
    ASSERT_TRUE(engine::host::runUntil([] { return hud()->getSelectedRoleController() == mine(5); }, 10));
    EXPECT_TRUE(shown(BattleUiLayer::kSkillListPanel));
    EXPECT_FALSE(shown(BattleUiLayer::kLeftDownPanel));
    ASSERT_GE(skills()->getItems().size(), 1u);
    EXPECT_EQ(skills()->getItem(0)->getTag(), 0) << "stand-by is the first row";
    settle();
    events->clear();
    tapAt(row(skills(), 0));
    // Stand-by needs no target, so one tap yields both the button event (tag 103, phase 2 for
    // ended) and an order with id -3 and goal 0.
    EXPECT_EQ(of("Button"), (std::vector<std::string>{"Button 103,2"}));
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 2,0,-3,0"}));
    EXPECT_TRUE(mine(5)->getIsDaiji());
    EXPECT_FALSE(shown(BattleUiLayer::kSkillListPanel));
}

TEST_F(BattleUiLayerTest, ListsAndCancelWalkTheMenuBackAndForth) {
    openFirstMenu();
    // The item list, a pick, cancel: back on the item list with the kind kept.
    tapHud(BattleUiLayer::kItemButton);
    settle();
    ASSERT_TRUE(shown(BattleUiLayer::kItemListPanel));
    // Item rows are tagged with the item's kid, skill rows with the skill's uid.
    tapAt(row(items(), 111002));
    EXPECT_EQ(hud()->getChooseRoleType(), BattleChooseRoleType_Item);
    EXPECT_EQ(hud()->getSelectedItemKid(), 111002);
    EXPECT_TRUE(mine(2)->getChooseState()) << "the fighter's own side may take the item";
    settle();
    tapHud(BattleUiLayer::kCancelButton);
    settle();
    EXPECT_TRUE(shown(BattleUiLayer::kItemListPanel));
    EXPECT_NEAR(y(BattleUiLayer::kHeadPanel), 0, 0.01);
    EXPECT_NEAR(y(BattleUiLayer::kMiddleDownPanel), -300, 0.01);
    // Cancel goes back one step and keeps the item kind, whereas closing the list further down
    // returns the kind to Check.
    EXPECT_EQ(hud()->getChooseRoleType(), BattleChooseRoleType_Item);

    // Closing the list brings the command panel in; the item goes on the hero itself.
    tapHud("itemClose_Button");
    settle();
    EXPECT_FALSE(shown(BattleUiLayer::kItemListPanel));
    EXPECT_NEAR(y(BattleUiLayer::kLeftDownPanel), 0, 0.01);
    EXPECT_EQ(hud()->getChooseRoleType(), BattleChooseRoleType_Check);
    tapHud(BattleUiLayer::kItemButton);
    settle();
    tapAt(row(items(), 111002));
    settle();
    events->clear();
    tapPanel(1, 2);
    // Type 1 for an item, camp 1 for the own side, and 12 for position 2 there.
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 1,1,111002,12"}));
}

TEST_F(BattleUiLayerTest, SkillRowsShowCostCooldownAndRefuseWhatCannotBeUsed) {
    openFirstMenu();
    HunjiDataManager* bind = hero()->getHunji(2);
    ASSERT_NE(bind, nullptr);
    // Read from the skill's data, so "short of energy" is always exactly one point below the real
    // cost.
    int cost = bind->getHunjiData()->getHunliCost();
    struct Case {
        const char* name;
        int coolDown, energy;
        bool costShown, coolShown, red;
        const char* tip;  // "" when the pick goes into target choice
    } cases[] = {
        {"ready", 0, cost, true, false, false, ""},
        {"cooling", 2, cost, false, true, false, "魂技正在冷却中"},
        {"short of energy", 0, cost - 1, true, false, true, "魂力不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bind->setCoolDown(c.coolDown);
        // Energy is held in the hero's data and in its battle controller; both are set, so that
        // they agree.
        hero()->setAttribute_cur(2, c.energy);
        mine(2)->setCurEnergy(c.energy);
        // Opens the menu anew after the changes, so that the rows show this turn's cooldown and
        // energy.
        hud()->showMineMenuByRoleController(mine(2), 1);
        settle();
        tapHud(BattleUiLayer::kSkillButton);
        settle();
        engine::ui::Widget* standBy = skills()->getItem(0);
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(standBy->seekByName("name_Text"))->getString(), "防御");
        EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(standBy->seekByName("hunli_BitmapFontLabel"))->getString(),
                  "0");
        EXPECT_FALSE(standBy->seekByName("coolDownBg_Image")->isVisible());
        engine::ui::Widget* r = row(skills(), 2);
        ASSERT_NE(r, nullptr);
        // The name holds the skill's data id, while the tag used to find the row is its uid, 2.
        EXPECT_EQ(r->getName(), "skillItem_510002");
        auto* costLabel = r->seekByName("hunli_BitmapFontLabel");
        EXPECT_EQ(costLabel->isVisible(), c.costShown);
        EXPECT_EQ(r->seekByName("coolDownBg_Image")->isVisible(), c.coolShown);
        // Red marks a lack of energy alone. While the skill cools down, the cost label gives way
        // to the cooldown display.
        EXPECT_EQ(costLabel->getColor() == DataManager::FONT_COLOR_RED, c.red);
        clearTip();
        tapAt(r);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(hud()->getChooseRoleType(), *c.tip ? BattleChooseRoleType_Check : BattleChooseRoleType_Skill);
        // An accepted pick has moved on to target choice and must be cancelled before the next
        // turn; a refused one never left the list.
        if (!*c.tip) tapHud(BattleUiLayer::kCancelButton);
        settle();
    }
}

TEST_F(BattleUiLayerTest, TheItemListHoldsOnlyBattleItemsInKeyOrder) {
    PlayerDataManager* player = hub()->getPlayerDataManager();
    // Bag-only (useType 2), never usable (0), a capture item, a battle-only one, one of both.
    for (int id : {111001, 120001, 113001, 111010, 111003}) player->addItem(id, 1);
    openFirstMenu();
    hud()->initMineItemList();
    std::vector<int> tags;
    std::vector<std::string> names;
    for (auto* r : items()->getItems()) {
        tags.push_back(r->getTag());
        names.push_back(r->getName());
    }
    // The first three items added are filtered out and 111002 was in the bag already. 111010 was
    // added before 111003 yet stands after it: the key decides, not the order of arrival.
    EXPECT_EQ(tags, (std::vector<int>{111002, 111003, 111010}));
    EXPECT_EQ(names, (std::vector<std::string>{"item_111002", "item_111003", "item_111010"}));
    EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(row(items(), 111002)->seekByName("count_BitmapFontLabel"))
                  ->getString(),
              "5");
}

TEST_F(BattleUiLayerTest, ASecondSoulsTabListsItsSkillsAndItsTargetChangesTheSoulFirst) {
    // A fighter with one soul: the second tab is hidden and takes no touches.
    openFirstMenu();
    engine::Node* tab2 = widget(BattleUiLayer::kWuHunNode2);
    EXPECT_FALSE(tab2->isVisible());
    // Hiding the tab is not enough for this rule; its inner panel must refuse touches too.
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(tab2->seekByName("root_Panel"))->isTouchEnabled());

    // The hero learns a second soul with a skill of its own.
    WuhunDataManager* second = WuhunDataManager::create(200003);
    hero()->addWuhun(second);
    HunjiDataManager* heal = hub()->createHunji(510003, 100);
    // Ties the skill to the second soul by that soul's uid, which is what the tab filters by.
    hero()->addHunji(heal, second->getUId(), 0, 0);
    // The tabs are brought up to date when the menu opens, so it is opened again after the soul
    // was added.
    hud()->showMineMenuByRoleController(mine(2), 1);
    settle();
    EXPECT_TRUE(tab2->isVisible());
    EXPECT_FLOAT_EQ(widget(BattleUiLayer::kWuHunNode1)->getScale(), 1.0f);
    // The selected soul's tab has full size and the other is reduced to 0.8; tapping swaps the
    // size and brings the tab to the front.
    EXPECT_FLOAT_EQ(tab2->getScale(), 0.8f);
    tapHud(BattleUiLayer::kSkillButton);
    settle();
    tapAt(tab2->seekByName("root_Panel"));
    EXPECT_EQ(hud()->getSelectedWuHunDM(), second);
    EXPECT_FLOAT_EQ(tab2->getScale(), 1.0f);
    EXPECT_GT(tab2->getLocalZOrder(), widget(BattleUiLayer::kWuHunNode1)->getLocalZOrder());
    std::vector<int> tags;
    for (auto* r : skills()->getItems()) tags.push_back(r->getTag());
    // 0 is stand-by and 1 the basic attack, which belongs to no soul. Skill 2 of the first soul is
    // missing from this list.
    EXPECT_EQ(tags, (std::vector<int>{0, 1, heal->getUId()})) << "the second soul's skills and those of none";

    tapAt(row(skills(), heal->getUId()));
    settle();
    events->clear();
    tapPanel(1, 2);  // the heal goes on an own fighter
    EXPECT_TRUE(of("Order").empty()) << "the soul changes first";
    // The change of soul takes 60 frames: after 59 there is still no order, and the next frame
    // brings it. With the fighter's own soul it leaves after a single frame.
    engine::host::stepFrames(59);
    EXPECT_TRUE(of("Order").empty());
    engine::host::stepFrames(1);
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 2,1," + std::to_string(heal->getUId()) + ",12"}));
}

TEST_F(BattleUiLayerTest, RunningAwayIsRefusedWhereTheFightForbidsIt) {
    struct Case {
        const char* name;
        bool npc;
    } cases[] = {{"a field encounter", false}, {"an NPC fight", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.npc) hub()->fightWithNpc(1, 20003);
        else encounter();
        occur();
        ASSERT_TRUE(engine::host::runUntil([] { return battle() && battle()->getIsChooseOrder(); }, 200));
        settle();
        auto* runAway = dynamic_cast<engine::ui::Button*>(widget(BattleUiLayer::kRunAwayButton));
        // The button keeps taking touches while dimmed, so that a tap can explain the refusal.
        EXPECT_EQ(runAway->isBright(), !c.npc) << "dimmed, yet it takes touches";
        events->clear();
        clearTip();
        tapAt(runAway);
        if (c.npc) {
            EXPECT_EQ(tipText(), "此战斗不能逃跑");
            // A refusal must leave no trace: no button event, no order on the hero, and the choice
            // still open.
            EXPECT_TRUE(of("Button").empty());
            EXPECT_EQ(mine(2)->getOrder(), Order{});
            EXPECT_TRUE(battle()->getIsChooseOrder());
        } else {
            EXPECT_EQ(of("Button"), (std::vector<std::string>{"Button 105,2"}));
            EXPECT_FALSE(hud()->getLayer()->isVisible());
            EXPECT_FALSE(battle()->getIsChooseOrder()) << "every fighter has its order: the round begins";
        }
        // Both fights run in one test, so the first is ended, its data cleared and one frame
        // stepped before the next one starts.
        BattleController::BattleControllerEnd();
        fight()->clearData();
        engine::host::step();
    }
}

TEST_F(BattleUiLayerTest, AutoFightHidesTheMenuAndItsQuitPanelTurnsItOff) {
    openFirstMenu();
    events->clear();
    tapHud(BattleUiLayer::kAutoButton);
    EXPECT_EQ(of("Button"), (std::vector<std::string>{"Button 102,2"}));
    EXPECT_TRUE(battle()->getIsAutoFight());
    EXPECT_FALSE(hud()->getLayer()->isVisible());
    engine::Node* scene = hud()->getLayer()->getParent();
    // The quit panel is a child of the scene beside the menu's layer. Inside that layer it would
    // be hidden along with the menu.
    engine::Node* quit = scene->getChildByName(BattleUiLayer::kAutoQuitName);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getLocalZOrder(), BattleScene::kBattleUIZOrder);

    tapAt(quit->seekByName("close_Button"));
    EXPECT_EQ(of("AutoFight"), (std::vector<std::string>{"AutoFight false"}));
    EXPECT_FALSE(battle()->getIsAutoFight());
    // The panel is looked for again one frame after the touch that closes it.
    engine::host::step();
    EXPECT_EQ(scene->getChildByName(BattleUiLayer::kAutoQuitName), nullptr);
    hud()->quitAutoFightUILayer();  // none left: nothing happens
}

TEST_F(BattleUiLayerTest, TheShopButtonFollowsItsFunctionAndPostsEveryPhase) {
    openFirstMenu();
    auto* shop = dynamic_cast<engine::ui::Button*>(widget(BattleUiLayer::kShopButton));
    EXPECT_FALSE(shop->isVisible());
    // Visibility and touch are checked apart, as a hidden button must not react either.
    EXPECT_FALSE(shop->isTouchEnabled());
    hub()->getPlayerDataManager()->setFunctionState(6, 1);
    // The changed function state reaches an open menu through this event.
    postGameEvent<FunctionStateChangeEvent>();
    EXPECT_TRUE(shop->isVisible());
    EXPECT_TRUE(shop->isTouchEnabled());
    events->clear();
    tapAt(shop);
    // A tap without movement has two phases, 0 for began and 2 for ended, and both are posted.
    // Acting on ended alone is left to the listener.
    EXPECT_EQ(of("Button"), (std::vector<std::string>{"Button 101,0", "Button 101,2"}));
}

TEST_F(BattleUiLayerTest, InspectionOpensOnATouchedFighterAndEmptyGroundClosesIt) {
    openFirstMenu();
    int target = firstEnemy();
    // No skill or item is picked yet, so the menu's kind is still Check and a touched fighter is
    // inspected instead of targeted.
    tapPanel(2, target);
    ASSERT_TRUE(BattleCheckUILayer::isInstance());
    EXPECT_EQ(BattleCheckUILayer::getInstance()->getRole(), enemy(target));
    EXPECT_EQ(BattleCheckUILayer::getInstance()->getKind(), 3) << "a monster";
    EXPECT_EQ(hud()->getCheckPanelTag(), 20 + target);
    EXPECT_FALSE(hud()->getLayer()->isVisible());

    // The open inspection moves on to another fighter without being closed first; kind 1 is the
    // hero's.
    tapPanel(1, 2);
    EXPECT_EQ(BattleCheckUILayer::getInstance()->getKind(), 1);

    events->clear();
    engine::host::tap(640, 700);  // the background, above every panel
    // Camp -1 and position -1 stand for a touch that met no panel at all.
    EXPECT_EQ(of("Choose"), (std::vector<std::string>{"Choose -1,-1"}));
    EXPECT_FALSE(BattleCheckUILayer::isInstance());
    EXPECT_TRUE(hud()->getLayer()->isVisible());
    // 0 means that no fighter is under inspection.
    EXPECT_EQ(hud()->getCheckPanelTag(), 0);
}

TEST_F(BattleUiLayerTest, ACaptureTakesOneItemAndEndsTheRoundsChoice) {
    openFirstMenu();
    int target = firstEnemy();
    // The inspection comes first, because it fixes which monster the capture is aimed at: 20 +
    // target.
    hud()->showBattleCheckUILayer(2, 20 + target);
    hud()->shouFuButtonRespond(nullptr, TouchType::ENDED);
    ASSERT_TRUE(BattleItemSelectUILayer::isInstance());
    EXPECT_EQ(BattleItemSelectUILayer::getInstance()->getKind(), 1);

    events->listen<AddDropItemsEvent>("Drops", [](AddDropItemsEvent* e) {
        // Writes each drop as id and count, so a negative count stays readable in the trace.
        std::string s;
        for (auto* d : e->getDropItemList()) s += std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
        return s;
    });
    events->clear();
    // Kid -1 is what a chooser closed without a pick reports. The frame after it gives a wrongly
    // sent order time to show up.
    postGameEvent<SelectItemUISelectedEvent>([](SelectItemUISelectedEvent* e) { e->setItemKid(-1); });
    engine::host::step();
    EXPECT_TRUE(of("Order").empty()) << "a closed chooser changes nothing";

    postGameEvent<SelectItemUISelectedEvent>([](SelectItemUISelectedEvent* e) { e->setItemKid(113001); });
    EXPECT_FALSE(hud()->getLayer()->isVisible());
    // The capture effect plays to its "done" frame.
    ASSERT_TRUE(engine::host::runUntil([&] { return !of("Order").empty(); }, 120));
    // The item used is paid for through the drop list with a count of -1.
    EXPECT_EQ(of("Drops"), (std::vector<std::string>{"Drops 113001x-1"}));
    // Type 3 is the capture; the id is the item's kid and the goal is the inspected monster.
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 3,2,113001," + std::to_string(20 + target)}));
    EXPECT_EQ(mine(2)->getOrder(), (Order{113001, 20 + target, 2}));
    // The second fighter has its order too, although no menu was opened for it, so the round's
    // choice is complete.
    EXPECT_EQ(mine(5)->getOrder(), (Order{1, 0, 0}));
}

TEST_F(BattleUiLayerTest, InfoBubblesShowWhileTheButtonIsHeldOnTheFarSide) {
    openFirstMenu();
    hud()->initMineSkillList();
    auto* info = dynamic_cast<engine::ui::Widget*>(skills()->getItem(0)->seekByName("skillInfo_Button"));
    engine::Vec2 p = info->getParent()->convertToWorldSpace(info->getPosition());
    // The side of the bubble depends on the button's place relative to the centre at x 640, so the
    // setting is verified before it is used.
    ASSERT_GT(p.x, 640) << "the list lies right of the centre";
    // The phases are handed to the handler one by one, which allows a look at the bubble while the
    // button is still held.
    hud()->skillInfoButtonRespond(info, TouchType::BEGAN);
    engine::Node* bubble = hud()->getLayer()->getChildByName("skillInfoNode");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(bubble->seekByName("info_Text"))->getString(),
              TextUtil::getInstance()->getText("battleStandbyText"));
    EXPECT_FALSE(TextUtil::getInstance()->getText("battleStandbyText").empty());
    EXPECT_LT(bubble->getPosition().x, p.x) << "left of a button right of the centre";
    // A moving finger keeps the bubble; ended and cancelled both remove it.
    hud()->skillInfoButtonRespond(info, TouchType::MOVED);
    EXPECT_NE(hud()->getLayer()->getChildByName("skillInfoNode"), nullptr);
    hud()->skillInfoButtonRespond(info, TouchType::ENDED);
    EXPECT_EQ(hud()->getLayer()->getChildByName("skillInfoNode"), nullptr);

    // An item without its row: an empty bubble, right of a button left of the centre.
    engine::ui::Widget* probe = engine::ui::Button::create();
    // The item bubble takes its item from the button's tag, and this number has no item row behind
    // it.
    probe->setTag(199999);
    probe->setPosition(engine::Vec2(100, 300));
    hud()->getLayer()->addChild(probe);
    hud()->itemInfoButtonRespond(probe, TouchType::BEGAN);
    bubble = hud()->getLayer()->getChildByName("infoNode");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(bubble->seekByName("info_Text"))->getString(), "");
    // The button stands at x 100, left of the centre at 640, so the bubble opens on its right.
    EXPECT_GT(bubble->getPosition().x, 100);
    hud()->itemInfoButtonRespond(probe, TouchType::CANCELED);
    EXPECT_EQ(hud()->getLayer()->getChildByName("infoNode"), nullptr);
}

TEST_F(BattleUiLayerTest, TheStoryShowsAndHidesTheMenuThroughTheScene) {
    openFirstMenu();
    BattleScene* scene = BattleScene::getInstance();
    scene->setMainUILayerVisible(false, 1);
    EXPECT_FALSE(hud()->getLayer()->isVisible());
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // Hiding also moves the layer out by a full screen to the left and down; showing it again must
    // bring it back to the origin.
    EXPECT_EQ(hud()->getLayer()->getPosition(), engine::Vec2(-v.width, -v.height));
    // Showing with mode 0 changes nothing, so the layer is still hidden from the call before.
    scene->setMainUILayerVisible(true, 0);
    EXPECT_FALSE(hud()->getLayer()->isVisible()) << "only mode 1 shows it";
    scene->setMainUILayerVisible(true, 1);
    EXPECT_TRUE(hud()->getLayer()->isVisible());
    EXPECT_EQ(hud()->getLayer()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(BattleUiLayerTest, TheBattleSceneActsOnEndedButtonsOnly) {
    openFirstMenu();
    // Posts the button event without a button, so that the menu's own touch handlers stay out and
    // the listeners' reaction is seen alone.
    auto press = [](int tag, int phase) {
        postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
            e->setButtonTag(tag);
            e->setTouchType(phase);
        });
    };
    // Began, moved and cancelled phases, and the field's tags, change nothing.
    events->clear();
    // Tag 102 is the auto-fight button, which acts on phase 2; these are the other three phases.
    for (int phase : {0, 1, 3}) press(102, phase);
    press(103, 0);
    press(101, 0);
    for (int fieldTag : {2, 5, 10}) press(fieldTag, ButtonTouchEvent::kTouchEnded);
    EXPECT_FALSE(battle()->getIsAutoFight());
    // An untouched hero has the default order, so any stand-by given by mistake would show here.
    EXPECT_EQ(mine(2)->getOrder(), Order{});
    EXPECT_TRUE(of("AchievementProcessEvent").empty());
    EXPECT_TRUE(of("Order").empty());

    // The ended phase: 104 and 105 only log, 101 opens the shop, 103 stands by.
    press(104, ButtonTouchEvent::kTouchEnded);
    EXPECT_TRUE(engine::logSink().hasLine("返回上一人"));
    press(105, ButtonTouchEvent::kTouchEnded);
    EXPECT_TRUE(engine::logSink().hasLine("逃跑"));
    EXPECT_EQ(mine(2)->getOrder(), Order{}) << "the menu gives the run-away orders itself";
    press(101, ButtonTouchEvent::kTouchEnded);
    // The achievement line stands as the sign that the shop was opened, and reads the same as when
    // its button is tapped.
    EXPECT_EQ(of("AchievementProcessEvent"), (std::vector<std::string>{"AchievementProcessEvent 19(2)"}));
    press(103, ButtonTouchEvent::kTouchEnded);
    // The same order as a tap on the stand-by row gives.
    EXPECT_EQ(of("Order"), (std::vector<std::string>{"Order 2,0,-3,0"}));
    EXPECT_TRUE(mine(2)->getIsDaiji());
    EXPECT_TRUE(engine::logSink().hasLine("待机"));
}

TEST_F(BattleUiLayerTest, TheStartEffectBuiltAgainReplacesItsRoot) {
    // No battle runs here: the effect's root is built by hand and hung under a plain node, so that
    // its leaving a parent can be observed.
    engine::Node* top = engine::Node::create();
    engine::Node* first = BattleStartEffectUILayer::getInstance()->createUiLayer();
    top->addChild(first);
    engine::Node* second = BattleStartEffectUILayer::getInstance()->createUiLayer();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getParent(), nullptr) << "the old root left its parent";
    EXPECT_EQ(BattleStartEffectUILayer::getInstance()->getLayer(), second);
    BattleStartEffectUILayer::destroyInstance();
}

}  // namespace
