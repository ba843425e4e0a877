/*
 * Exercises what using an item does: chests pay out or reveal an NPC, function items start a timed
 * state, and role items change a member or are refused with a text. The trace is the main witness.
 * Tests empty it with taken() after their set-up, use an item, and often compare the complete list
 * of lines, so an extra event or toast fails as surely as a missing one. Role item tests write the
 * member's current values before a use, because the outcome depends on them.
 */
#include <gtest/gtest.h>

#include "Base/Event/RoleEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Player/PlayerStateDataManager.h"
#include "PlayerRecordFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Adds the debuff removal to the fixture's trace, noted by the role's uid so that tests can tell
// which member was treated.
class PlayerItemUseTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as it creates the recorder used on the next line.
        PlayerRecordTest::SetUp();
        recorder->listen<RemoveRoleDebuffEvent>("RemoveRoleDebuffEvent",
                                                [](RemoveRoleDebuffEvent* e) { return std::to_string(e->getRoleUId()); });
    }
    static std::string text(const char* key) { return TextUtil::getInstance()->getText(key); }
    static int hp(RoleDataManager* r) { return r->getAttribute_cur(ATTR_HP); }
    static int fullHp(RoleDataManager* r) { return r->getAttribute(ATTR_HP); }
};

TEST_F(PlayerItemUseTest, AnItemChestGivesEveryDrawAsItsOwnEntryInOneRewardEvent) {
    player->useChestItem(140002);
    Lines lines = taken();
    ASSERT_FALSE(lines.empty());
    // Three draws of two stay three entries and are not merged into one of six, though the bag
    // total below is 6. Only the last line is compared; what comes before it is left open.
    EXPECT_EQ(lines.back(), "AddDropItemsEvent 111002x2,111002x2,111002x2");
    EXPECT_EQ(player->getItemCount(111002), 6);
    // The fixture clears the log at the end of its set-up, so this line can only come from this
    // test.
    EXPECT_TRUE(engine::logSink().hasLine("itemProbabilitys=1,itemIds=1,itemCounts=1"));

    player->useChestItem(140004);  // every draw lands on id 0
    // With nothing won there is no reward event at all, just the toast.
    EXPECT_EQ(taken(), (Lines{"toast " + text("openChestTip1")}));
}

TEST_F(PlayerItemUseTest, AnNpcChestRevealsTheNpcAndNamesItsMap) {
    player->addItem(140003, 1);
    taken();
    player->useItem(140003);
    // The visibility event comes before the toast, and its final 1 is the same state that
    // getNpcState then reports, so the reveal is stored as well as shown.
    EXPECT_EQ(taken(), (Lines{"VillageChangeSpriteVisibleEvent 2,2000302,1",
                              "toast " + std::string("有人出现在了落日森林")}));
    EXPECT_EQ(player->getNpcState(2000302), 1);
    EXPECT_EQ(player->getItem(140003), nullptr);
}

TEST_F(PlayerItemUseTest, AChestAsksForItsCostItems) {
    struct Case { int keys, others; bool usable; };
    // Chest 140002 wants two of 111002 and one of 120001; the cost id 0 asks for nothing.
    for (const auto& c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 0, false}, Case{5, 3, true}}) {
        // Both stacks are removed first, since counts left from the row before would make a short
        // row look paid for.
        player->removeItem(111002);
        player->removeItem(120001);
        player->addItem(111002, c.keys);
        player->addItem(120001, c.others);
        EXPECT_EQ(player->isChestCanUse(140002), c.usable) << c.keys << "/" << c.others;
    }
    EXPECT_TRUE(player->isChestCanUse(140001));
    // An id without a chest row is refused, even though the cost items of the last row are still
    // held.
    EXPECT_FALSE(player->isChestCanUse(149999));
}

TEST_F(PlayerItemUseTest, FunctionItemsStartTheirTimedStateOnlyForTypeOne) {
    player->addItem(150001, 1);
    player->addItem(150002, 1);
    taken();
    player->useItem(150001);
    EXPECT_EQ(taken(), (Lines{"toast safe on", "PlayerStateUpdateEvent 1"}));
    PlayerStateDataManager* state = player->getPlayerStateDMByKid(1);
    ASSERT_NE(state, nullptr);
    // The fixture holds the clock still, so no time can pass between use and check and the full
    // 300 are left.
    EXPECT_EQ(state->getValue(), 7);
    EXPECT_EQ(state->getSurPlusTime(), 300);
    player->useItem(150002);  // spent without effect
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(player->getItem(150001), nullptr);
    EXPECT_EQ(player->getItem(150002), nullptr);
    // Still one state: the second item was used up but added none.
    EXPECT_EQ(player->getPlayerStateMap().size(), 1u);
}

TEST_F(PlayerItemUseTest, RoleItemsByType) {
    HunshiDataManager* m = join(600001);
    const int full = fullHp(m);
    // Keeps the table below meaningful: full - 80 has to be above 0, or the first row would start
    // with a dead member.
    ASSERT_GT(full, 100);
    struct Case {
        const char* what;
        int item;
        int hpBefore;
        int hpAfter;
    };
    // Item 111002 restores 50, so full - 80 becomes full - 30, and full - 10 stops at full. The
    // percentage rows use whole-number division: with a full value of 250 they would expect 1 + 25
    // = 26 and 125.
    const Case cases[] = {
        {"amounts, capped", 111002, full - 80, full - 30},
        {"amounts, capped at full", 111002, full - 10, full},
        {"percentages of the full value", 111003, 1, 1 + full / 10},
        {"revival by percentages", 111004, 0, full / 2},
        {"an unknown type does nothing", 111009, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->setAttribute_cur(ATTR_HP, float(c.hpBefore));
        player->useHunShiItem(c.item, m);
        EXPECT_EQ(hp(m), c.hpAfter);
    }
    // The uses in the loop may have left lines, and the next check compares the whole trace.
    taken();
    player->useHunShiItem(111005, m);
    EXPECT_EQ(taken(), (Lines{"RemoveRoleDebuffEvent " + std::to_string(m->getUId())}));

    int hunli = m->getHunli();
    player->useHunShiItem(111006, m);
    EXPECT_EQ(m->getHunli(), hunli + 100);

    int power = m->getAttribute(ATTR_POWER);
    player->useHunShiItem(111008, m);
    // The lasting gain is exact in its own store, while the resulting attribute is only required
    // to rise.
    EXPECT_EQ(m->getAttribute_Forever(ATTR_POWER), 5);
    EXPECT_GT(m->getAttribute(ATTR_POWER), power);
    EXPECT_EQ(m->getUseLingwuItem_count(), 1);
}

TEST_F(PlayerItemUseTest, APartyItemHealsTheFightersOnly) {
    HunshiDataManager* fighter = join(600001);
    // Both members come from the same row, so the only thing that sets them apart is their place
    // in the fight; position 0 means not fighting.
    HunshiDataManager* resting = join(600001);
    player->setRoleFight(3, fighter);
    resting->setFightPosition(0);
    fighter->setAttribute_cur(ATTR_HP, 1.f);
    resting->setAttribute_cur(ATTR_HP, 1.f);
    taken();
    // A party item takes no member: it finds its targets among the player's fighters, hence the
    // null.
    player->useHunShiItem(111007, nullptr);
    EXPECT_EQ(hp(fighter), fullHp(fighter));
    EXPECT_EQ(hp(resting), 1);
    EXPECT_EQ(taken(), (Lines{"RemoveRoleDebuffEvent " + std::to_string(fighter->getUId())}));
}

TEST_F(PlayerItemUseTest, RefusalTextsOfRoleItems) {
    HunshiDataManager* m = join(600001);
    const std::string name = "“" + m->getName() + "”";
    struct Case {
        const char* what;
        int item;
        bool dead, full;
        bool usable;
        const char* key;  // the refusal text written, null: none
    };
    // A text does not mean a refusal. Several usable rows, such as amounts on the hurt, still
    // write one, so a caller must go by the return value and show the text only when that is
    // false.
    const Case cases[] = {
        {"amounts on the dead", 111002, true, false, false, "useItemTips8"},
        {"amounts on the full", 111002, false, true, false, "useItemTips9"},
        {"amounts on the hurt", 111002, false, false, true, "useItemTips9"},
        {"percentages on the full", 111003, false, true, false, "useItemTips9"},
        {"revival of the living", 111004, false, false, false, "useItemTips9"},
        {"revival of the dead", 111004, true, false, true, "useItemTips9"},
        {"debuffs on the dead", 111005, true, false, false, "useItemTips8"},
        {"debuffs on the living", 111005, false, false, true, nullptr},
        {"soul power on the dead", 111006, true, false, false, "useItemTips8"},
        {"soul power below the ceiling", 111006, false, false, true, "useItemTips10"},
        {"a party item", 111007, true, false, true, nullptr},
        {"a lasting gain", 111008, true, false, true, nullptr},
        {"an unknown type", 111009, false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Health is 0 for the dead, the full value for the full, and 1 for a living, hurt member.
        m->setAttribute_cur(ATTR_HP, float(c.dead ? 0 : (c.full ? fullHp(m) : 1)));
        // Full means energy as well as health. Nothing in the loop lowers energy again, so the
        // later hurt row is usable because of health alone.
        if (c.full) m->setAttribute_cur(ATTR_ENERGY, float(m->getAttribute(ATTR_ENERGY)));
        // A new string for each row, so a text from the row before cannot pass for this one.
        std::string out;
        EXPECT_EQ(player->isRoleItemCanUse(c.item, m, out), c.usable);
        EXPECT_EQ(out, c.key ? name + text(c.key) : std::string());
    }

    std::string out;
    // At the highest level the soul power item has nothing left to raise and is refused.
    m->setLevel(m->getLevel_max());
    EXPECT_FALSE(player->isRoleItemCanUse(111006, m, out));
    // 100 earlier uses exhaust the lasting gain, which is otherwise granted even to the dead.
    m->setUseLingwuItem_count(100);
    EXPECT_FALSE(player->isRoleItemCanUse(111008, m, out));
    EXPECT_EQ(out, name + text("useItemTips5"));
    // A missing member and an item without a row are both refused.
    EXPECT_FALSE(player->isRoleItemCanUse(111002, nullptr, out));
    EXPECT_FALSE(player->isRoleItemCanUse(119999, m, out));
}

}  // namespace
