/*
 * Drives the battlefield view inside a running sample encounter: panel layout and touch state, the
 * answer to a panel touch, bars and buff rows, the low-health blink, backdrops and cut-ins. Each
 * case begins with openFirstMenu, which leaves the battle waiting for the hero's order. From there
 * it changes fighters or menu state through the controllers, triggers the view by a direct call or
 * a posted event, and reads back nodes, the toast or the event trace. Toast and trace keep what
 * earlier steps left, so they are cleared before a step that is judged by them.
 */
#include <gtest/gtest.h>

#include "BattleHudTestSupport.h"
#include "engine/Skeleton.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

class BattleBackgroundUILayerTest : public BattleHudTest {
protected:
    // A touch on a panel straight to its answer (the dispatch's part is shown elsewhere).
    static void touch(int side, int position) {
        engine::ui::Widget* panel = field()->getTouchPanel(side, position);
        // Positions 7 and 9 have no touch panel, so a call with them stops here. The assertion
        // leaves this helper alone; the calling test runs on with the failure recorded.
        ASSERT_NE(panel, nullptr);
        if (side == 1) field()->minePanelRespond(panel, TouchType::ENDED);
        else field()->enemyPanelRespond(panel, TouchType::ENDED);
    }
    // Takes the lowest position that holds a fighter, living or dead. Positions start at 1, which
    // leaves 0 free to mean none.
    static int occupiedEnemy() {
        for (int p = 1; p <= 9; ++p)
            if (enemy(p)) return p;
        return 0;
    }
    static int emptyEnemy() {
        // Searches the touchable positions instead of 1 to 9, because an empty 7 or 9 would have
        // no panel to hand to touch().
        for (int p : BattleBackgroundUILayer::kTouchPositions)
            if (!enemy(p)) return p;
        return 0;
    }
};

TEST_F(BattleBackgroundUILayerTest, PanelsAreTaggedWiredAndDrawnByColumn) {
    openFirstMenu();
    EXPECT_EQ(field()->getCenter(), field()->getLayer()->getChildByName("root_Panel"));
    for (int side : {1, 2})
        for (int n = 1; n <= 9; ++n) {
            SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(n));
            engine::Node* node = field()->getRoleNode(side, n);
            ASSERT_NE(node, nullptr);
            // The tag carries side and position in one number: own position 2 gives 12, enemy
            // position 5 gives 25. Orders name their target by the same number.
            EXPECT_EQ(node->getTag(), (side == 1 ? 10 : 20) + n);
            bool wired = n != 7 && n != 9;
            // Draw order follows the column, not the row: positions 1 and 4 give 0, positions 2, 5
            // and 8 give 1, positions 3 and 6 give 2.
            if (wired) EXPECT_EQ(node->getLocalZOrder(), (n - 1) % 3);
            engine::ui::Widget* panel = field()->getTouchPanel(side, n);
            EXPECT_EQ(panel != nullptr, wired);
            if (!panel) {
                // Placed and refreshed like the others, but never opened for touches.
                auto* plain = dynamic_cast<engine::ui::Widget*>(node->getChildByName("root_Panel"));
                ASSERT_NE(plain, nullptr);
                EXPECT_FALSE(plain->isTouchEnabled());
                continue;
            }
            EXPECT_EQ(panel->getTag(), node->getTag());
            EXPECT_EQ(panel->getName(), (side == 1 ? "mine_posPanel_" : "enemy_posPanel_") + std::to_string(n));
            EXPECT_TRUE(panel->isTouchEnabled()) << "open during the order choice";
        }
    // The fighters stand on their panels with their bar frames shown; empty panels show none.
    EXPECT_TRUE(field()->getRoleNode(1, 2)->seekByName("hpBg_Image")->isVisible());
    EXPECT_FALSE(field()->getRoleNode(1, 1)->seekByName("hpBg_Image")->isVisible());
    EXPECT_EQ(mine(2)->getRolePos(), field()->getRoleNode(1, 2)->getPosition());
    engine::Node* five = field()->getRoleNode(1, 5);
    // The player's centre is taken from position 5: half the panel's width to the right of its
    // origin and 100 above it.
    EXPECT_EQ(field()->getPlayerCenterPoint(), five->getPosition() + engine::Vec2(five->getContentSize().width / 2, 100));

    battleScreens()->setAllPanelClose();
    for (int side : {1, 2})
        for (int n : BattleBackgroundUILayer::kTouchPositions)
            EXPECT_FALSE(field()->getTouchPanel(side, n)->isTouchEnabled());
}

TEST_F(BattleBackgroundUILayerTest, PanelTouchesAreRefusedOrReportedByTheMenusChoice) {
    openFirstMenu();
    // Both positions are looked up once, before the loop. The loop kills and revives the same
    // fighter in place, so they stay valid for the whole table.
    int at = occupiedEnemy(), empty = emptyEnemy();
    ASSERT_GT(at, 0);
    ASSERT_GT(empty, 0);
    struct Case {
        const char* name;
        BattleChooseRoleType kind;
        int selection;      // item kid or skill uid
        bool choosable, dead, choosing;
        int position;       // 0: the occupied one
        const char* tip;    // "" for none
        const char* posted; // "" for no event
    } cases[] = {
        {"a valid skill target", BattleChooseRoleType_Skill, 1, true, false, true, 0, "", "2,T"},
        {"an unmarked target", BattleChooseRoleType_Skill, 1, false, false, true, 0, "无效的目标", ""},
        {"a skill on a dead enemy", BattleChooseRoleType_Skill, 1, true, true, true, 0, "无效的目标", ""},
        {"a revive item on a living enemy", BattleChooseRoleType_Item, 111010, true, false, true, 0, "无效的目标", ""},
        {"a revive item on a dead enemy", BattleChooseRoleType_Item, 111011, true, true, true, 0, "", "2,T"},
        {"a monster for a capture", BattleChooseRoleType_Catch, 0, true, false, true, 0, "不能收服魂兽", ""},
        {"outside the order choice", BattleChooseRoleType_Skill, 1, true, false, false, 0, "", ""},
        {"an empty position", BattleChooseRoleType_Skill, 1, true, false, true, empty, "", "2,-1"},
    };
    // Each turn sets every input the answer depends on (life, mark, kind, selection, order
    // choice), so a row does not lean on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoleController* r = enemy(at);
        r->setRoleLiveState(c.dead ? LiveState_Dead : LiveState_Live, false);
        r->setChooseState(c.choosable);
        hud()->setChooseRoleType(c.kind);
        // The selection that does not belong to the row's kind is set to 0; a capture row
        // therefore runs with neither an item nor a skill selected.
        hud()->setSelectedItemKid(c.kind == BattleChooseRoleType_Item ? c.selection : 0);
        hud()->setSelectedSkillUid(c.kind == BattleChooseRoleType_Skill ? c.selection : 0);
        battle()->setIsChooseOrder(c.choosing);
        clearTip();
        events->clear();
        // The menu would answer a reported choice: keep it from acting.
        GameEvent::removeGameEventListener(typeid(BattleChooseRoleEvent), hud());
        // Position 0 in a row falls back to the occupied enemy; the last row alone names the empty
        // one.
        touch(2, c.position ? c.position : at);
        EXPECT_EQ(tipText(), c.tip);
        std::string posted = c.posted;
        // T stands for the target's tag, known only at run time: with the enemy on 1, "2,T"
        // becomes "2,21". An empty position is posted as -1 instead of a tag.
        if (posted == "2,T") posted = "2," + std::to_string(20 + at);
        EXPECT_EQ(of("Choose"), posted.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{"Choose " + posted});
    }
    // Own side: an empty position is reported, an unmarked fighter refused.
    events->clear();
    // The last row left the order choice open with a skill selected, and these touches rely on
    // that. Position 4 is empty because the party stands on 2 and 5.
    touch(1, 4);
    EXPECT_EQ(of("Choose"), (std::vector<std::string>{"Choose 1,-1"}));
    mine(2)->setChooseState(false);
    clearTip();
    touch(1, 2);
    EXPECT_EQ(tipText(), "无效的目标");
}

TEST_F(BattleBackgroundUILayerTest, ATutorialPanelHandsItsParameterToTheBattle) {
    openFirstMenu();
    engine::ui::Widget* panel = field()->getTouchPanel(1, 2);
    panel->setTeachParameters({{"par1", 1}});
    // Set to 0 first, so the 1 read afterwards can only have come from the panel's "par1".
    battle()->setTeach_NoDead(0);
    touch(1, 2);
    EXPECT_EQ(battle()->getTeach_NoDead(), 1);
}

TEST_F(BattleBackgroundUILayerTest, BarsAndBuffRowsFollowEveryHpOrEnergyChange) {
    openFirstMenu();
    RoleController* r = mine(2);
    engine::Node* node = field()->getRoleNode(1, 2);
    auto* hp = dynamic_cast<engine::ui::LoadingBar*>(node->seekByName("hp_LoadingBar"));
    auto* mp = dynamic_cast<engine::ui::LoadingBar*>(node->seekByName("mp_LoadingBar"));
    auto* buffs = dynamic_cast<engine::ui::ListView*>(node->seekByName("buff_ListView"));
    // 50 of 200 health and 10 of 40 energy both make 25 percent, the value expected of either bar
    // once the event is posted.
    r->setMaxHp(200);
    r->setCurHp(50);
    r->setMaxEnergy(40);
    r->setCurEnergy(10);
    r->addBuffByBuffId(1001, 1);  // poison
    r->addBuffByBuffId(1003, 1);  // seal
    postGameEvent<HpAndEnergyChangedEvent>([](HpAndEnergyChangedEvent*) {}, r);
    EXPECT_FLOAT_EQ(hp->getPercent(), 25.0f);
    EXPECT_FLOAT_EQ(mp->getPercent(), 25.0f);
    // Checked before the loop, which indexes the fighter's buffs and the list's rows side by side
    // and needs both to have two.
    ASSERT_EQ(r->getBuffs().size(), 2u);
    ASSERT_EQ(buffs->getItems().size(), 2u);
    for (size_t i = 0; i < r->getBuffs().size(); ++i) {
        auto* icon = dynamic_cast<engine::ui::ImageView*>(buffs->getItem(ssize_t(i))->seekByName("icon_Image"));
        EXPECT_EQ(icon->getTextureFile(), r->getBuffs().at(i)->getPath());
    }
    // A combatant of neither side changes nothing.
    r->setPlayerid(3);
    // Full health would move the bar to 100 percent, so a bar still at 25 shows that the event was
    // passed over and not merely redrawn with the same value.
    r->setCurHp(200);
    postGameEvent<HpAndEnergyChangedEvent>([](HpAndEnergyChangedEvent*) {}, r);
    EXPECT_FLOAT_EQ(hp->getPercent(), 25.0f);
    // Hands the fighter back to side 1 before the fixture takes the battle down.
    r->setPlayerid(1);
}

TEST_F(BattleBackgroundUILayerTest, TheLowHealthBlinkRunsOnceAndStops) {
    openFirstMenu();
    engine::Node* blink = field()->getRoleNode(1, 2)->getChildByName("blink_Image");
    field()->canxueshanshuo(2, true, 1);
    // The second call meets a blink that is already running. It must not stack another action on
    // the node, hence the count of 1 below.
    field()->canxueshanshuo(2, true, 1);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_EQ(blink->getNumberOfRunningActions(), 1u);
    EXPECT_NE(blink->getActionByTag(BattleBackgroundUILayer::kBlinkTag), nullptr);
    field()->canxueshanshuo(2, false, 1);
    EXPECT_FALSE(blink->isVisible());
    EXPECT_EQ(blink->getNumberOfRunningActions(), 0u);
}

TEST_F(BattleBackgroundUILayerTest, TheSkillBackdropAndBackgroundComeAndGo) {
    openFirstMenu();
    engine::Node* bg = field()->getLayer()->seekByName("bg_Image");
    field()->showHunjiBackground();
    // The backdrop hangs beside the background picture under the same parent and is found by its
    // tag; order -1 draws it behind siblings of order 0 and above.
    engine::Node* backdrop = bg->getParent()->getChildByTag(BattleBackgroundUILayer::kHunjiBackgroundTag);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    field()->hideHunjiBackground();
    EXPECT_EQ(bg->getParent()->getChildByTag(BattleBackgroundUILayer::kHunjiBackgroundTag), nullptr);
    // Hiding switches visibility and keeps the node, so the same pointer is read again after
    // showBackImage.
    field()->hideBackImage();
    EXPECT_FALSE(bg->isVisible());
    field()->showBackImage();
    EXPECT_TRUE(bg->isVisible());
}

TEST_F(BattleBackgroundUILayerTest, CutInsEndInTheActorsOrderEvenWithoutTheirFiles) {
    openFirstMenu();
    engine::Node* center = field()->getCenter();
    struct Case {
        const char* name;
        std::string picture, armature;
        const char* shown;  // the cut-in armature on show, "" for none
        int frames;         // until it has gone
    } cases[] = {
        {"a picture: the big cut-in", "hunjibackground.png", "suduxian_1", "dazhao", 60},
        {"no picture: the speed lines", "missing.png", "suduxian_1", "suduxian_1", 51},
        {"neither", "missing.png", "missing", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle()->setNowController(nullptr);  // nobody to act: the ending alone is watched
        // The event's argument true starts a cut-in and false cancels one. Posting runs the
        // listeners before it returns, so the result can be read on the next line.
        postGameEvent<HunjiCartoonEvent>(
            [&](HunjiCartoonEvent* e) {
                e->setPath(c.picture);
                e->setName(c.armature);
            },
            true);
        engine::armature::Armature* cut = field()->getSuperCartoon();
        if (!*c.shown) {
            EXPECT_EQ(cut, nullptr);
            continue;
        }
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->getArmatureName(), c.shown);
        EXPECT_EQ(cut->getParent(), center);
        EXPECT_EQ(cut->getLocalZOrder(), BattleBackgroundUILayer::kCutInZOrder);
        // The pointer turning null marks the end of the cut-in. Five spare frames are allowed
        // beyond the expected length, so the big cut-in may take up to 65.
        ASSERT_TRUE(engine::host::runUntil([] { return field()->getSuperCartoon() == nullptr; }, c.frames + 5));
        EXPECT_TRUE(field()->getLayer()->seekByName("bg_Image")->isVisible());
        EXPECT_TRUE(field()->getIsShowSuper()) << "its frame event \"show\" was heard";
        // The flag stays set after a cut-in. Left alone, it would let the next row pass without
        // its own "show" frame being heard.
        field()->setIsShowSuper(false);
    }
    // A cut-in cancelled by the actor goes at once.
    postGameEvent<HunjiCartoonEvent>([](HunjiCartoonEvent* e) { e->setName("suduxian_1"); }, true);
    // Without a cut-in on show at this point, the null after the cancel would prove nothing.
    ASSERT_NE(field()->getSuperCartoon(), nullptr);
    postGameEvent<HunjiCartoonEvent>([](HunjiCartoonEvent*) {}, false);
    EXPECT_EQ(field()->getSuperCartoon(), nullptr);
}

}  // namespace
