// The formation on the booted field scene, opened by the display's button 17
// and by the scene's screen-17 request, and played by taps on its heads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameIds.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/Party/ZhenXingBuyConfirmUILayer.h"
#include "View/UI/Party/ZhenXingUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;

// The tests read the formation in two ways, through the player's data and through the heads as
// drawn, and expect both to agree after each move or purchase.
class ZhenXingUILayerTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        recorder = std::make_unique<eventtest::EventRecorder>();
        // A purchase is recorded as position, money type and amount, for example
        // "7,900001,4000000". The bought() helper and the expected text in the sale test depend on
        // this order and on the commas.
        recorder->listen<BuyFightPositionEvent>("BuyFightPositionEvent", [](BuyFightPositionEvent* e) {
            return std::to_string(e->getPosId()) + "," + std::to_string(e->getMoneyType()) + "," +
                   std::to_string(e->getCount());
        });
    }
    // The recorder is dropped before any window, and the dialogs and the chooser go before the
    // formation they were opened from.
    void TearDown() override {
        recorder.reset();
        MoneyNotEnoughUILayer::destroyInstance();
        GoodsBuyConfirmUILayer::destroyInstance();
        ZhenXingBuyConfirmUILayer::destroyInstance();
        RoleSelectUILayer::destroyInstance();
        ZhenXingUILayer::destroyInstance();
        TipsUiLayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    static ZhenXingUILayer* screen() { return ZhenXingUILayer::isInstance() ? ZhenXingUILayer::getInstance() : nullptr; }
    // The type decides the direction: these tests send 1 to open the formation and 0 to close it.
    static void request(int type) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(17);
        });
        frames(20);
    }
    // The member is built, marked open and then handed over by the event. The unique id is
    // returned, not the id passed in, because the chooser and the position checks work with unique
    // ids.
    static int join(int hunshiId) {
        HunshiDataManager* m = DataManager::buildHunshi(hunshiId);
        m->setOpenState(1);
        postGameEvent<AddHunshiEvent>([m](AddHunshiEvent* e) { e->setHunshiDM(m); });
        return m->getUId();
    }
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Rect r = node->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
        frames(20);
    }
    // Both a closed screen and a missing head give nullptr, so state() and highlighted() can be
    // called at any time; tapNode reports the null as a failure.
    static engine::Node* inHead(int position, const std::string& name) {
        engine::Node* h = screen() ? screen()->head(position) : nullptr;
        return h ? h->seekByName(name) : nullptr;
    }
    // "locked", "open" or "held" as the head draws it.
    static std::string state(int position) {
        engine::Node* lock = inHead(position, "lock_Image");
        engine::Node* add = inHead(position, "camp_add_Button" + std::to_string(position));
        engine::Node* figures = inHead(position, "headPos_Panel");
        if (!lock || !add || !figures) return "?";
        // Each state fixes the lock, the add button and the number of figures together. A head
        // that shows its lock and add button at once, or holds two figures after a replacement,
        // matches none of the three and comes out as "mixed".
        if (lock->isVisible() && !add->isVisible() && figures->getChildrenCount() == 0) return "locked";
        if (!lock->isVisible() && add->isVisible() && figures->getChildrenCount() == 0) return "open";
        if (!lock->isVisible() && !add->isVisible() && figures->getChildrenCount() == 1) return "held";
        return "mixed";
    }
    // All nine heads are read and the marked ones listed in ascending order. Comparing with a
    // one-element list therefore also proves that the previous mark was removed.
    static std::vector<int> highlighted() {
        std::vector<int> out;
        for (int p = 1; p <= 9; ++p)
            if (engine::Node* mark = inHead(p, "selected_Image"); mark && mark->isVisible()) out.push_back(p);
        return out;
    }
    // The search starts at info_ProjectNode, so a name_Text elsewhere on the screen is not picked
    // up. The screen must be open, as nothing here checks for it.
    static std::string shownName() {
        auto* t = dynamic_cast<engine::ui::Text*>(screen()->getLayer()->seekByName("info_ProjectNode")->seekByName("name_Text"));
        return t ? t->getString() : "?";
    }
    static void setGold(int n) { player()->addMoney(MoneyTypeKid_Gold, n - player()->getGold()); }
    // As in the recorder's other lines the event name is followed by one space: 21 letters and the
    // space are cut, leaving for example "7,900001,4000000".
    Lines bought() const {
        Lines out;
        for (const auto& l : recorder->lines)
            if (l.rfind("BuyFightPositionEvent ", 0) == 0) out.push_back(l.substr(22));
        return out;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(ZhenXingUILayerTest, ButtonSeventeenAndTheRequestOpenItOnTheFirstFighter) {
    for (bool byRequest : {false, true}) {
        SCOPED_TRACE(byRequest ? "request" : "button");
        if (byRequest) {
            request(1);
        } else {
            // The display's right group unfolds by its toggle; its formation button is 17.
            // The arrival's save tip holds the touches while it shows.
            for (int i = 0; i < 600 && TipsUiLayer::isInstance(); ++i) frames(1);
            // These are fixed screen points, the toggle first and the formation button second. The
            // 40 frames between them let the group unfold; a tap that came too early would not
            // find the button in place.
            engine::host::tap(1230, 50);
            frames(40);
            engine::host::tap(1020, 50);
            frames(20);
        }
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->getLayer()->getParent(), VillageScene::getInstance());
        EXPECT_EQ(screen()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
        // The new game seats its two members on 2 and 5; 7 to 9 are for sale.
        const std::vector<std::string> states = {"open", "held", "open", "open", "held",
                                                 "open", "locked", "locked", "locked"};
        // Positions count from 1 and the list from 0, so position 7 is compared with states[6],
        // the first "locked".
        for (int p = 1; p <= 9; ++p) EXPECT_EQ(state(p), states[p - 1]) << "position " << p;
        EXPECT_EQ(screen()->getSelectedPosition(), 2);
        EXPECT_EQ(highlighted(), std::vector<int>{2});
        EXPECT_EQ(shownName(), player()->getFightRoleByPosId(2)->getName());
        // The two passes also close the screen in two ways. It has to be gone before the next
        // pass, or that pass would find the old screen instead of the one it opened.
        if (byRequest) request(0);
        else tapNode(screen()->getLayer()->seekByName("close_Button"));
        EXPECT_EQ(screen(), nullptr);
    }
}

TEST_F(ZhenXingUILayerTest, RestReplaceAndJoinMoveMembersOnlyOntoOpenPositions) {
    const int spare = join(600006);
    request(1);
    ASSERT_NE(screen(), nullptr);
    // These pointers follow the members, not the positions. The names say where each one sat at
    // the start, and the checks below read from them where the member has gone since.
    RoleDataManager* onTwo = player()->getFightRoleByPosId(2);
    RoleDataManager* onFive = player()->getFightRoleByPosId(5);
    auto tapButton = [](const char* name) { tapNode(screen()->getLayer()->seekByName(name)); };
    // The choice is sent as the event the chooser would send, without tapping one of its rows, and
    // the chooser is then destroyed by hand. The check before it makes sure that the button
    // pressed did open the chooser.
    auto pick = [](int uid) {
        ASSERT_TRUE(RoleSelectUILayer::isInstance());
        RoleSelectUILayer::sendSelectRoleUISelectedEvent(uid, SelectUIType_FightPosition);
        RoleSelectUILayer::destroyInstance();
        frames(2);
    };

    // An open empty head takes the selection but leaves the card on the fighter.
    tapNode(inHead(1, "root_Panel"));
    // The selected position and the highlight part ways here: 1 is selected for the next action,
    // while the mark stays on 2, whose member the card still shows.
    EXPECT_EQ(screen()->getSelectedPosition(), 1);
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    // A locked head is covered by its lock; behind it the head selects nothing.
    screen()->headTouchedRespond(7);
    EXPECT_EQ(screen()->getSelectedPosition(), 1);

    // The chooser closed without a pick changes nothing.
    tapButton("tiHuan_Button");
    // The id -1 stands for no choice. Position 1 is selected and empty at this point, so anything
    // wrongly seated would show up there.
    pick(-1);
    EXPECT_EQ(player()->getFightRoleByPosId(1), nullptr);

    // Join: the add button on 1 seats the chosen member there.
    tapNode(inHead(1, "camp_add_Button1"));
    pick(spare);
    ASSERT_NE(player()->getFightRoleByPosId(1), nullptr);
    EXPECT_EQ(player()->getFightRoleByPosId(1)->getUId(), spare);
    EXPECT_EQ(state(1), "held");
    EXPECT_EQ(highlighted(), std::vector<int>{1});

    // Rest: 5 is left open and the lowest held position is selected.
    tapNode(inHead(5, "root_Panel"));
    EXPECT_EQ(highlighted(), std::vector<int>{5});
    EXPECT_EQ(shownName(), onFive->getName());
    tapButton("xiuXi_Button");
    // Fight position 0 means that the member rests. It is still with the player, which is why the
    // same member can be chosen again in the replacement below.
    EXPECT_EQ(onFive->getFightPosition(), 0);
    EXPECT_EQ(state(5), "open");
    // With 5 empty the held positions are 1 and 2, so the selection falls to 1.
    EXPECT_EQ(screen()->getSelectedPosition(), 1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});

    // Replace: the member on 2 rests and the chosen one takes its place.
    tapNode(inHead(2, "root_Panel"));
    tapButton("tiHuan_Button");
    pick(onFive->getUId());
    EXPECT_EQ(onFive->getFightPosition(), 2);
    // The two members swap roles: the one from 5, resting until now, takes position 2, and the one
    // who sat there goes to 0.
    EXPECT_EQ(onTwo->getFightPosition(), 0);
    EXPECT_EQ(state(2), "held");
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    EXPECT_EQ(shownName(), onFive->getName());

    // The last fighter may not rest.
    tapNode(inHead(1, "root_Panel"));
    // Positions 1 and 2 are held here. The first press rests the member on 1 and leaves one
    // fighter; the second must change nothing and show a tip, so the count stays at 1 and position
    // 2 keeps its member.
    tapButton("xiuXi_Button");
    EXPECT_EQ(player()->getRoleMap_Fight().size(), 1u);
    tapButton("xiuXi_Button");
    EXPECT_EQ(player()->getRoleMap_Fight().size(), 1u);
    EXPECT_EQ(onFive->getFightPosition(), 2);
    EXPECT_TRUE(TipsUiLayer::isInstance());
}

TEST_F(ZhenXingUILayerTest, LocksSellTheirPositionForGoldAtTheFormulaPrice) {
    request(1);
    ASSERT_NE(screen(), nullptr);
    // Six open positions below 8: the next costs 500000 * 2^3, and one more doubles it.
    struct Case {
        int position, gold;
        bool opens;
        const char* shown;
        int goldAfter;
    } cases[] = {{7, 3999999, false, "400w", 3999999},
                 {7, 4000000, true, "400w", 0},
                 {9, 8000000 + 5, true, "800w", 5}};
    // The cases build on one another. The first is one gold short of 4000000 and leaves 7 locked,
    // the second buys it with the exact sum, and only then are seven positions open, which doubles
    // the price for 9 to 8000000. The label counts in ten-thousands: 4000000 reads 400w.
    // Reordering the cases would break their prices.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        recorder->clear();
        setGold(c.gold);
        tapNode(inHead(c.position, "lock_Image"));
        ASSERT_TRUE(ZhenXingBuyConfirmUILayer::isInstance());
        engine::Node* dialog = ZhenXingBuyConfirmUILayer::getInstance()->getLayer();
        EXPECT_EQ(dialog->getParent(), screen()->getLayer());
        auto* cost = dynamic_cast<engine::ui::TextBMFont*>(dialog->seekByName("costCount_BitmapFontLabel"));
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->getString(), c.shown);
        // The controls for choosing a quantity must be hidden, since a position is bought once and
        // not in numbers.
        EXPECT_FALSE(dialog->seekByName("left_Button")->isVisible());
        EXPECT_FALSE(dialog->seekByName("count_BitmapFontLabel")->isVisible());
        tapNode(dialog->seekByName("confirm_Button"));
        EXPECT_EQ(player()->isFightPosOpend(c.position), c.opens);
        EXPECT_EQ(player()->getGold(), c.goldAfter);
        // A purchase closes the dialog. A shortage leaves it open with the prompt added, so the
        // player can still cancel it, as the branch below does.
        EXPECT_EQ(ZhenXingBuyConfirmUILayer::isInstance(), !c.opens);
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance(), !c.opens);
        EXPECT_EQ(state(c.position), c.opens ? "open" : "locked");
        if (c.opens) {
            // The amount is the difference in gold: for position 9 it is 8000005 - 5, so the line
            // reads "9,900001,8000000".
            EXPECT_EQ(bought(), Lines{std::to_string(c.position) + ",900001," + std::to_string(c.gold - c.goldAfter)});
        } else {
            EXPECT_TRUE(bought().empty());
            EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer()->getParent(), screen()->getLayer());
            // The prompt is removed before the cancel button is tapped, so that the tap is meant
            // for the dialog alone.
            MoneyNotEnoughUILayer::destroyInstance();
            tapNode(dialog->seekByName("cancel_Button"));
            EXPECT_FALSE(ZhenXingBuyConfirmUILayer::isInstance());
        }
    }
}

TEST_F(ZhenXingUILayerTest, PositionEightIsOfferedAsStoreGoodsAndOpensOnDelivery) {
    request(1);
    ASSERT_NE(screen(), nullptr);
    tapNode(inHead(8, "lock_Image"));
    ASSERT_TRUE(GoodsBuyConfirmUILayer::isInstance());
    // Position 8 does not go through the gold dialog: its lock opens the store's confirmation for
    // goods 19502, and the offered gold price is 0.
    EXPECT_EQ(GoodsBuyConfirmUILayer::getInstance()->getStoreKid(), 19502);
    EXPECT_EQ(screen()->getOfferedPosition(), 8);
    EXPECT_EQ(screen()->getOfferedPrice(), 0);
    GoodsBuyConfirmUILayer::destroyInstance();
    const int gold = player()->getGold();
    // The delivery event is posted with the confirmation already closed, so the position must open
    // by the goods id alone. The checks after it make sure that 7 and 9 stay locked and that no
    // gold was taken.
    postGameEvent<BuyStoreGoodsEvent>([](BuyStoreGoodsEvent* e) { e->setGoodsKid(19502); });
    frames(2);
    EXPECT_TRUE(player()->isFightPosOpend(8));
    EXPECT_EQ(state(8), "open");
    EXPECT_EQ(state(7), "locked");
    EXPECT_EQ(state(9), "locked");
    EXPECT_EQ(player()->getGold(), gold);
}

}  // namespace
