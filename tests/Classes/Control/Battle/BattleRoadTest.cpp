/*
 * Runs battles from occur() towards their end and checks what is booked on the way: result,
 * experience, drops, gold and the order of events. The tests cover a win, a loss with the revival
 * declined, bought or unaffordable, a loss without an offer, and a fight that has no row. The
 * fight record and the party's HP are prepared before occur(), because the battle is built from
 * them; after that runUntil or runBattle drives the frames. Event lines are compared in order and
 * some checks count frames, so a change in posting order or timing shows up here.
 */
#include <gtest/gtest.h>

#include "Base/Event/RewardEvents.h"
#include "BattleTestSupport.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Base/Event/StoreEvents.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"

namespace {

using BattleRoadTest = BattleTest;

TEST_F(BattleRoadTest, AWonEncounterRunsFromOccurToEndAndBooksExperience) {
    encounter();
    PlayerDataManager* player = hub()->getPlayerDataManager();
    // A snapshot by line-up position, to be compared with the same positions after the battle.
    std::map<int, int> hunliBefore;
    for (auto& kv : player->getRoleMap_Fight())
        hunliBefore[kv.first] = static_cast<HunshiDataManager*>(kv.second)->getHunli();
    // Taken before occur(), so the count below covers the whole way to the first menu.
    uint64_t start = engine::host::frameIndex();
    occur();
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->mineRoles().size(), 2u);
    EXPECT_EQ(battle()->enemyRoles().size(), 2u);
    // The first round opens the first menu 2.0 s after the start.
    ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
    // 0.5 s of actions, then the scheduler's 1.5 s, whose 1/60 s float steps reach it on the 91st.
    EXPECT_EQ(engine::host::frameIndex() - start, 121u);
    ASSERT_TRUE(runBattle());
    EXPECT_EQ(fight()->getFightResult(), FightResult_Win);
    // The second number in the task and fightover brackets is the result: 1 for this win, 2 in the
    // loss tests, 0 for the unfought one. BattleEndEvent closes the list once everything is
    // booked.
    EXPECT_EQ(last(6), (std::vector<std::string>{"BattleFightSuccessEvent", "TaskProcessEvent 5(1,1,1,20002,0)",
                                                 "PlotEventTriggerEvent fightover(1,1,1,20002,0)",
                                                 "PlotEventProcessEvent fightover(1)",
                                                 "AchievementProcessEvent 11(1,1,20002,0)", "BattleEndEvent"}));
    int gained = 0;
    for (auto& kv : player->getRoleMap_Fight()) {
        auto* m = static_cast<HunshiDataManager*>(kv.second);
        // The comparison binds tighter than the or, so each living member adds 1 or 0. The level
        // counts as well, so a member above level 1 is accepted even when its points show no
        // difference.
        if (m->isLive()) gained += m->getHunli() - hunliBefore[kv.first] != 0 || m->getLevel() > 1;
        EXPECT_GE(m->getAttribute_cur(ATTR_HP), 1) << "every member leaves the battle alive";
    }
    EXPECT_GT(gained, 0);
}

TEST_F(BattleRoadTest, AWinOnASoulSpiritMapGivesYearsNotExperienceAndHandsOutItsDrop) {
    events->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
        std::string s;
        for (auto* d : e->getDropItemList()) s += std::to_string(d->getItemId()) + " ";
        return s;
    });
    hub()->fightWithVillageMapEnemy(2, 20003);  // "sltId" 1; its one drop is certain
    PlayerDataManager* player = hub()->getPlayerDataManager();
    for (auto& kv : player->getRoleMap_Fight()) {
        // Maximum and current HP are both raised on the records before occur(), so the party
        // outlasts an automatically fought battle and the win is not left to the dice.
        kv.second->setAttribute(ATTR_HP, 5000, 0, 0);
        kv.second->setAttribute_cur(ATTR_HP, 5000);
    }
    std::map<int, int> hunliBefore;
    for (auto& kv : player->getRoleMap_Fight())
        hunliBefore[kv.first] = static_cast<HunshiDataManager*>(kv.second)->getHunli();
    occur();
    battle()->setIsAutoFight(true);
    ASSERT_TRUE(runBattle());
    ASSERT_EQ(fight()->getFightResult(), FightResult_Win);
    for (auto& kv : player->getRoleMap_Fight()) {
        auto* m = static_cast<HunshiDataManager*>(kv.second);
        EXPECT_EQ(m->getHunli(), hunliBefore[kv.first]) << "no experience on such a map";
        // This holds both ways: a member with rings must have gained years, and one without rings
        // must have none.
        EXPECT_EQ(m->getHunLingAddYear() > 0, !m->getHunhuanList().empty()) << "years go to the rings";
    }
    // indexOf gives -1 for an event that was not heard, and -1 would pass the order check below,
    // so presence is checked first.
    EXPECT_NE(indexOf("AddDropItemsEvent"), -1);
    EXPECT_EQ(indexOf("AddDropItemsEvent") < indexOf("BattleFightSuccessEvent"), true) << "the win hands out first";
}

TEST_F(BattleRoadTest, ALostEncounterOffersRevivalAndBooksTheLossWhenDeclined) {
    encounter();
    // With 1 HP left on its record a fighter falls to the first blow that hurts it, which forces
    // the loss without touching the battle's rules.
    for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) kv.second->setAttribute_cur(ATTR_HP, 1);
    occur();
    // The condition also feeds orders on every call, because auto fight is off and the battle
    // would otherwise wait at the menu. isInstance is asked before the layer is used. The limit is
    // 60 * 300 = 18000 steps.
    ASSERT_TRUE(engine::host::runUntil(
        [] {
            feedOrders();
            return ResurgenceUILayer::isInstance() && ResurgenceUILayer::getInstance()->isShown();
        },
        60 * 300, 60.0));
    EXPECT_EQ(fight()->getFightResult(), FightResult_None) << "not booked while the offer is open";
    ResurgenceUILayer* offer = ResurgenceUILayer::getInstance();
    EXPECT_EQ(offer->getLayer()->getLocalZOrder(), ResurgenceUILayer::kZOrder);
    // The price shown here is the same 200 that the purchase test sees leave the player's gold.
    EXPECT_EQ(static_cast<engine::ui::Text*>(offer->getLayer()->seekByName("costTip1_Text"))->getString(), "需要200金币");
    engine::host::stepFrames(15);  // the entrance holds touches back
    battletest::tapOn(offer->getLayer()->seekByName(ResurgenceUILayer::kCloseButton));
    // The offer's close alone ends nothing: its notice comes.
    ASSERT_NE(offer->getTipLayer(), nullptr);
    EXPECT_EQ(offer->getTipLayer()->getLocalZOrder(), ResurgenceUILayer::kTipZOrder);
    EXPECT_FALSE(offer->getLayer()->isVisible());
    EXPECT_TRUE(BattleController::isInstance());
    EXPECT_EQ(indexOf("BattleEndEvent"), -1);
    // Declining takes two closes: the first hides the offer and brings up the notice, and only
    // this second one ends the battle and books the loss.
    battletest::tapOn(offer->getTipLayer()->seekByName(ResurgenceUILayer::kCloseButton));
    EXPECT_FALSE(BattleController::isInstance());
    EXPECT_FALSE(ResurgenceUILayer::isInstance());
    EXPECT_EQ(fight()->getFightResult(), FightResult_Lose);
    // The loss is reported before the refusal of the revival.
    EXPECT_LT(indexOf("BattleFightFailedEvent"), indexOf("BattleResurgenceEvent"));
    EXPECT_EQ(last(6), (std::vector<std::string>{"BattleResurgenceEvent false",
                                                 "TaskProcessEvent 5(1,2,1,20002,0)",
                                                 "PlotEventTriggerEvent fightover(1,2,1,20002,0)",
                                                 "PlotEventProcessEvent fightover(2)",
                                                 "AchievementProcessEvent 11(1,2,20002,0)", "BattleEndEvent"}));
}

TEST_F(BattleRoadTest, ARevivedPartyFightsOnWithAutoFightOff) {
    encounter();
    for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) kv.second->setAttribute_cur(ATTR_HP, 1);
    occur();
    // Auto fight lets the party act without fed orders here, and it is also the state the purchase
    // has to switch off.
    battle()->setIsAutoFight(true);
    ASSERT_TRUE(engine::host::runUntil(
        [] { return ResurgenceUILayer::isInstance() && ResurgenceUILayer::getInstance()->isShown(); }, 60 * 300,
        60.0));
    // Round and gold are noted while the offer is open, so the checks below measure only what the
    // purchase changes.
    int round = battle()->getRound();
    PlayerDataManager* player = hub()->getPlayerDataManager();
    int gold = player->getGold();
    engine::host::stepFrames(15);
    battletest::tapOn(ResurgenceUILayer::getInstance()->getLayer()->seekByName(ResurgenceUILayer::kResurgenceButton));
    EXPECT_EQ(player->getGold(), gold - 200) << "the revival is bought for its gold";
    EXPECT_FALSE(ResurgenceUILayer::isInstance());
    EXPECT_FALSE(BattleCalculationUILayer::isInstance()) << "the loss screen under it goes too";
    ASSERT_TRUE(BattleController::isInstance());
    EXPECT_FALSE(battle()->getIsAutoFight());
    // Everybody entered with 1 HP, so a full bar can only come from the revival.
    for (auto& kv : battle()->mineRoles()) EXPECT_EQ(kv.second->getCurHp(), kv.second->getMaxHp());
    // Buying is enough to carry on: the next round has to begin within 10 steps without any
    // further input.
    ASSERT_TRUE(engine::host::runUntil([&] { return battle()->getRound() > round; }, 10));
    EXPECT_EQ(indexOf("BattleEndEvent"), -1);
}

TEST_F(BattleRoadTest, TheOfferWaitsThroughAShortageAndOtherGoods) {
    encounter();
    for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) kv.second->setAttribute_cur(ATTR_HP, 1);
    occur();
    battle()->setIsAutoFight(true);
    ASSERT_TRUE(engine::host::runUntil(
        [] { return ResurgenceUILayer::isInstance() && ResurgenceUILayer::getInstance()->isShown(); }, 60 * 300,
        60.0));
    PlayerDataManager* player = hub()->getPlayerDataManager();
    // Adds the difference, so the player holds exactly 199, one short of the price: from 1000 gold
    // this adds -801.
    player->addGold(199 - player->getGold());
    engine::host::stepFrames(15);
    engine::Node* root = ResurgenceUILayer::getInstance()->getLayer();
    battletest::tapOn(root->seekByName(ResurgenceUILayer::kResurgenceButton));
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance()) << "too little gold: the shortage prompt";
    // The prompt hangs beside the offer under the same parent, not inside it, and the offer stays
    // open.
    EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer()->getParent(), root->getParent());
    EXPECT_EQ(player->getGold(), 199);
    // The revival goods posted all the same (another screen, a second tap): refused, they revive nobody.
    postGameEvent<BuyStoreGoodsEvent>([](BuyStoreGoodsEvent* e) { e->setGoodsKid(ResurgenceUILayer::kGoodsKid); });
    EXPECT_TRUE(ResurgenceUILayer::isInstance() && ResurgenceUILayer::getInstance()->isShown());
    EXPECT_EQ(player->getGold(), 199);
    // The offer listens for one goods id only; buying something else must neither close it nor
    // post a BattleResurgenceEvent.
    postGameEvent<BuyStoreGoodsEvent>([](BuyStoreGoodsEvent* e) { e->setGoodsKid(19102); });
    EXPECT_TRUE(ResurgenceUILayer::getInstance()->isShown()) << "other goods leave the offer";
    EXPECT_EQ(indexOf("BattleResurgenceEvent"), -1);
    // The prompt is a single shared instance, so it is removed here and not left to the next test.
    MoneyNotEnoughUILayer::destroyInstance();
}

TEST_F(BattleRoadTest, ALossWithoutOfferIsBookedBeforeTheEnd) {
    hub()->fightWithNpc(2, 20003);  // its row forbids revival
    for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) kv.second->setAttribute_cur(ATTR_HP, 1);
    occur();
    ASSERT_TRUE(runBattle());
    // The result is already booked when runBattle returns, with no tap needed. In the declined
    // offer above, BattleFightFailedEvent comes well before the end; here it is the last line.
    EXPECT_EQ(fight()->getFightResult(), FightResult_Lose);
    EXPECT_FALSE(ResurgenceUILayer::isInstance());
    // Events are heard after their own handle(): the end posted inside the loss comes first.
    EXPECT_EQ(last(6), (std::vector<std::string>{"TaskProcessEvent 5(2,2,2,20003,1)",
                                                 "PlotEventTriggerEvent fightover(2,2,2,20003,1)",
                                                 "PlotEventProcessEvent fightover(2)",
                                                 "AchievementProcessEvent 11(2,2,20003,1)", "BattleEndEvent",
                                                 "BattleFightFailedEvent"}));
}

TEST_F(BattleRoadTest, AFightWithoutItsRowEndsAtOnceUnfought) {
    // The record is emptied and filled again by hand, so that it has a player and a type but no
    // row behind its id.
    fight()->clearData();
    fight()->addFightPlayer(1, hub()->getPlayerDataManager());
    fight()->setFightType(FightType_VillageMap);
    fight()->setFightId(999);  // refused: no such team
    occur();
    // No frame has been run since occur(), so the controller must be gone within the call itself.
    EXPECT_FALSE(BattleController::isInstance());
    // The whole list is compared, not just its tail, to show that nothing else was posted.
    // BattleOccurEvent stands last because the end is posted while it is still being handled.
    EXPECT_EQ(events->lines, (std::vector<std::string>{"PlotEventTriggerEvent fight(1)", "TaskProcessEvent 5(1,0,0,0,0)",
                                                      "PlotEventTriggerEvent fightover(1,0,0,0,0)",
                                                      "PlotEventProcessEvent fightover(0)",
                                                      "AchievementProcessEvent 11(1,0,0,0)", "BattleEndEvent",
                                                      "BattleOccurEvent"}));
    EXPECT_EQ(fight()->getFightResult(), FightResult_None);
}

TEST_F(BattleRoadTest, OrdersFromTheMenuMoveTheChoiceOnATenthOfASecondLater) {
    encounter();
    occur();
    ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
    auto* menu = BattleUiLayer::getInstance();
    RoleController* first = menu->getSelectedRoleController();
    // The choice starts with the own fighter at position 2.
    ASSERT_EQ(first, battle()->mineRoles().at(2));
    // The first menu of a round opens on the command panel, a later one on the skill list.
    EXPECT_FALSE(menu->getLayer()->seekByName(BattleUiLayer::kSkillListPanel)->isVisible());
    uint64_t asked = engine::host::frameIndex();
    // The last three arguments come back in the order as camp, order id and goal: 0, -3, 0 here,
    // and 2, 113001, 21 in the capture further down.
    menu->sendBattleChooseOrderFinishEvent(2, 0, -3, 0);  // stand by
    EXPECT_EQ(first->getOrder(), (Order{-3, 0, 0}));
    ASSERT_TRUE(engine::host::runUntil([&] { return menu->getSelectedRoleController() != first; }, 20));
    // At 60 frames a second, 0.1 s is 6 frames.
    EXPECT_EQ(engine::host::frameIndex() - asked, 6u);
    EXPECT_TRUE(menu->getLayer()->seekByName(BattleUiLayer::kSkillListPanel)->isVisible());

    // A capture ends the choice for the whole side: whoever has no order yet gets 1.
    first->setOrder(Order{});
    // Read before the menu is turned back to the first fighter, since that changes the selection.
    // The second fighter has no order yet, which is what the capture has to fill in.
    RoleController* second = menu->getSelectedRoleController();
    menu->showMineMenuByRoleController(first, 3);
    menu->sendBattleChooseOrderFinishEvent(3, 2, 113001, 21);
    EXPECT_EQ(first->getOrder(), (Order{113001, 21, 2}));
    EXPECT_EQ(second->getOrder(), (Order{1, 0, 0}));
    // One frame more than the 6 of the delay, so the step that closes the choice has run.
    engine::host::stepFrames(7);
    EXPECT_FALSE(battle()->getIsChooseOrder()) << "every own fighter has an order: the turns begin";
}

TEST_F(BattleRoadTest, AZeroDelayStepRunsOnTheNextFrame) {
    encounter();
    occur();
    engine::host::step();  // the pushed battle scene runs from the next frame on
    for (float seconds : {0.0f, 0.1f}) {
        // 0 stands for not run yet. That works because a frame has already been stepped, so the
        // index noted by the callback is above 0.
        uint64_t asked = engine::host::frameIndex(), ran = 0;
        battle()->delayDo(seconds, [&ran] { ran = engine::host::frameIndex(); });
        ASSERT_TRUE(engine::host::runUntil([&ran] { return ran != 0; }, 20));
        // A delay of 0 does not run inside the call but one frame later; 0.1 s takes 6 frames.
        EXPECT_EQ(ran - asked, seconds == 0 ? 1u : 6u) << seconds;
    }
}

}  // namespace
