// The challenge pop-ups on the booted field scene, opened by the scene's open
// requests as a story opens them and answered by taps on their own buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Player/PlayerDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "View/UI/Progress/ShengLingTaiConfirmUILayers.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;

// Plays the challenge pop-ups from request to answer and checks what each answer costs or changes.
// request() posts an OpenUiEvent, the scene puts up the pop-up, and tap() presses one of its
// buttons by name. The pop-up's reply is then picked out of the recorder's lines by answers(),
// while gold, items and arena values are read from the player's data. The pop-ups are singletons,
// so tests look them up with getInstance() after the request, and a check on isInstance() tells
// whether one has closed.
class ChallengeScreensTest : public flowtest::FlowTest {
protected:
    // The recorder is created after the field is entered, so events posted while the scene boots
    // are not among its lines.
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        recorder = std::make_unique<eventtest::EventRecorder>();
    }
    // The recorder goes first, before the pop-ups and the scene it listened to are taken down. A
    // refused entry leaves its pop-up and prompt open, so the singletons are destroyed here
    // whatever the test did.
    void TearDown() override {
        recorder.reset();
        MoneyNotEnoughUILayer::destroyInstance();
        InfiniteArenaUILayer::destroyInstance();
        InfiniteArenaEnterConfirmUILayer::destroyInstance();
        InfiniteArenaQuitConfirmUILayer::destroyInstance();
        ShengLingTaiEnterConfirmUILayer::destroyInstance();
        ShengLingTaiQuitConfirmUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    static IArenaDataManager* arena() { return player()->getIArena(1); }
    // Reaches an exact amount by adding the difference, which may be negative: from 150 gold,
    // setGold(99) adds -51.
    static void setGold(int n) { player()->addGold(n - player()->getGold()); }
    static void setItems(int kid, int n) { player()->addItem(kid, n - player()->getItemCount(kid)); }
    // The request a story's "openui" posts; frames past the pop-up's entrance.
    static void request(int screen, int type, int parameter = -1) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(screen);
            if (parameter >= 0) e->addParameter(parameter);
        });
        frames(20);
    }
    // ASSERT_NE returns from this helper alone, so after a missing button the failure is recorded
    // but the calling test carries on.
    static void tap(BaseUI* screen, const char* button) {
        engine::Node* b = screen->getLayer() ? screen->getLayer()->seekByName(button) : nullptr;
        ASSERT_NE(b, nullptr) << button;
        engine::Rect r = b->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    static std::string label(BaseUI* screen, const char* name) {
        auto* l = dynamic_cast<engine::ui::TextBMFont*>(screen->getLayer()->seekByName(name));
        return l ? l->getString() : "<none>";
    }
    static std::string text(BaseUI* screen, const char* name, const char* inside = nullptr) {
        engine::Node* from = screen->getLayer();
        if (inside) from = from->seekByName(inside);
        auto* t = from ? dynamic_cast<engine::ui::Text*>(from->seekByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // The answers and money and item changes, in order.
    Lines answers() const {
        Lines out;
        // Keeps just the closeui replies and cuts the 22 characters of "PlotEventProcessEvent "
        // from the front, so "PlotEventProcessEvent closeui(0)" becomes "closeui(0)".
        for (const auto& l : recorder->lines)
            if (l.rfind("PlotEventProcessEvent closeui", 0) == 0) out.push_back(l.substr(22));
        return out;
    }
    // A pop-up counts as open on the field when its layer hangs directly on the village scene at
    // the screens' z-order; one with no layer gives false.
    static bool onField(BaseUI* screen) {
        engine::Node* root = screen->getLayer();
        return root && root->getParent() == VillageScene::getInstance() &&
               root->getLocalZOrder() == VillageScene::kScreenZOrder;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(ChallengeScreensTest, AFreshArenaShowsItsRowHighestZeroAndLevelOne) {
    request(19, 1, 1);
    auto* entry = InfiniteArenaUILayer::getInstance();
    ASSERT_TRUE(onField(entry));
    EXPECT_EQ(text(entry, "title_Text"), "无尽试炼塔");
    EXPECT_EQ(text(entry, "rule_Text"), "每层击败一队魂兽即可前进一层，失败则回到第一层。");
    EXPECT_EQ(label(entry, "highestRank_BitmapFontLabel"), "0");
    EXPECT_EQ(label(entry, "costCount_BitmapFontLabel"), "100");
    EXPECT_FALSE(entry->getLayer()->seekByName("challenge_Particle")->getNumberOfRunningActions() == 0);
    tap(entry, "close_Button");
    // Closing destroys the instance, so entry must not be used from here on.
    EXPECT_FALSE(InfiniteArenaUILayer::isInstance());

    request(20, 1, 1);
    auto* enter = InfiniteArenaEnterConfirmUILayer::getInstance();
    ASSERT_TRUE(onField(enter));
    EXPECT_EQ(text(enter, "title_Text"), "无尽试炼塔");
    EXPECT_EQ(label(enter, "titleRank_BitmapFontLabel"), "1");
    // The one reply comes from closing the entry pop-up above; opening the confirmation has added
    // none.
    EXPECT_EQ(answers(), (Lines{"closeui(0)"}));
}

TEST_F(ChallengeScreensTest, TheEntryPaysInGoldOrStaysBesideTheShortagePrompt) {
    // The price is 100: exactly 100 is enough, 250 leaves 150, and 99 is refused and stays whole.
    // The refusal is last because the code after the loop goes on with the pop-up it leaves open.
    struct Case { int gold; bool enters; int goldAfter; } cases[] = {{100, true, 0}, {250, true, 150}, {99, false, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        recorder->clear();
        setGold(c.gold);
        // Cleared for each case, so a map id found afterwards was written by this entry, and the
        // refused case can show that it stays 0.
        arena()->setInMapId(0);
        request(19, 1, 1);
        tap(InfiniteArenaUILayer::getInstance(), "confirm_Button");
        EXPECT_EQ(player()->getGold(), c.goldAfter);
        EXPECT_EQ(InfiniteArenaUILayer::isInstance(), !c.enters);
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance(), !c.enters);
        // A refusal sends no reply at all, so whoever asked is still waiting while the pop-up
        // stays open.
        EXPECT_EQ(answers(), c.enters ? Lines{"closeui(1)"} : Lines{});
        EXPECT_EQ(arena()->getInMapId(), c.enters ? VillageMapControler::getInstance()->getMapId() : 0);
    }
    // Still open after the refusal: with the gold found, a second confirm enters.
    MoneyNotEnoughUILayer::destroyInstance();
    setGold(100);
    tap(InfiniteArenaUILayer::getInstance(), "confirm_Button");
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_FALSE(InfiniteArenaUILayer::isInstance());
}

TEST_F(ChallengeScreensTest, QuittingEndsTheRunButKeepsTheHighestLevel) {
    arena()->setLevel(5);
    arena()->setState(1);
    arena()->setLevelHighest(4);
    // Cancel has to run first, since it leaves level 5 and state 1 in place for confirm to reset
    // to 1 and 0. The highest level is 4 throughout, apart from the current level, so a mix-up of
    // the two would show.
    struct Case { const char* button; int level, state; const char* answer; } cases[] = {
        {"cancel_Button", 5, 1, "closeui(0)"}, {"confirm_Button", 1, 0, "closeui(1)"}};
    for (const auto& c : cases) {
        recorder->clear();
        request(21, 1, 1);
        EXPECT_EQ(text(InfiniteArenaQuitConfirmUILayer::getInstance(), "title_Text"), "无尽试炼塔");
        tap(InfiniteArenaQuitConfirmUILayer::getInstance(), c.button);
        EXPECT_FALSE(InfiniteArenaQuitConfirmUILayer::isInstance());
        EXPECT_EQ(arena()->getLevel(), c.level) << c.button;
        EXPECT_EQ(arena()->getState(), c.state) << c.button;
        EXPECT_EQ(arena()->getLevelHighest(), 4) << c.button;
        EXPECT_EQ(answers(), Lines{c.answer});
    }
    // The enter confirmation changes nothing whatever its answer.
    for (const char* button : {"confirm_Button", "close_Button"}) {
        request(20, 1, 1);
        tap(InfiniteArenaEnterConfirmUILayer::getInstance(), button);
        EXPECT_EQ(arena()->getLevel(), 1);
    }
}

TEST_F(ChallengeScreensTest, ACloseRequestLeavesEveryChallengePopUpOpen) {
    // Each getInstance() returns its own class, so a captureless lambda casts the result to
    // BaseUI*, which lets them share one function pointer type.
    const std::vector<std::pair<int, BaseUI* (*)()>> screens = {
        {14, [] { return static_cast<BaseUI*>(ShengLingTaiEnterConfirmUILayer::getInstance()); }},
        {15, [] { return static_cast<BaseUI*>(ShengLingTaiQuitConfirmUILayer::getInstance()); }},
        {19, [] { return static_cast<BaseUI*>(InfiniteArenaUILayer::getInstance()); }},
        {20, [] { return static_cast<BaseUI*>(InfiniteArenaEnterConfirmUILayer::getInstance()); }},
        {21, [] { return static_cast<BaseUI*>(InfiniteArenaQuitConfirmUILayer::getInstance()); }}};
    // Earlier pop-ups are not closed between rounds; they pile up on the field until TearDown
    // destroys them.
    for (const auto& [screen, instance] : screens) {
        request(screen, 1, 1);
        request(screen, 0);
        EXPECT_TRUE(onField(instance())) << screen;
    }
    // Neither opening nor the ignored close request may count as an answer.
    EXPECT_TRUE(answers().empty());
}

TEST_F(ChallengeScreensTest, TheSecondModeTakesItsItemOrTipsWithTheItemsName) {
    struct Case { int have; bool enters; int left; } cases[] = {{1, true, 0}, {3, true, 2}, {0, false, 0}};  // the tip outlasts a case: last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.have);
        recorder->clear();
        setItems(150001, c.have);
        request(14, 1, 1);
        auto* enter = ShengLingTaiEnterConfirmUILayer::getInstance();
        ASSERT_TRUE(onField(enter));
        EXPECT_EQ(text(enter, "name_Text"), "试炼台");
        EXPECT_EQ(label(enter, "have_BitmapFontLabel"), std::to_string(c.have));
        EXPECT_EQ(label(enter, "count_BitmapFontLabel"), "1");
        tap(enter, "confirm_Button");
        // An entry takes one item, so 3 become 2; with none held the count stays at 0 and does not
        // go negative.
        EXPECT_EQ(player()->getItemCount(150001), c.left);
        EXPECT_EQ(ShengLingTaiEnterConfirmUILayer::isInstance(), !c.enters);
        EXPECT_EQ(answers(), c.enters ? Lines{"closeui(1)"} : Lines{});
        // The tip is looked for in the host's dump of the scene, and must be there in the refused
        // case alone.
        EXPECT_EQ(engine::host::dump().find("试炼台门票不足，无法进入试炼台") != std::string::npos, !c.enters);
        // A refused pop-up is still open at this point; destroying it makes the next request start
        // with a new one.
        ShengLingTaiEnterConfirmUILayer::destroyInstance();
    }
    // One item is in hand so that a charge made by mistake on cancel would show as 0.
    setItems(150001, 1);
    for (int screen : {14, 15}) {
        recorder->clear();
        request(screen, 1, 1);
        // The two classes differ, so both branches are cast to BaseUI* to give the conditional a
        // common type.
        BaseUI* shown = screen == 14 ? static_cast<BaseUI*>(ShengLingTaiEnterConfirmUILayer::getInstance())
                                     : static_cast<BaseUI*>(ShengLingTaiQuitConfirmUILayer::getInstance());
        tap(shown, "cancel_Button");
        EXPECT_EQ(answers(), Lines{"closeui(0)"}) << screen;
        EXPECT_EQ(player()->getItemCount(150001), 1);
    }
}

TEST(ShengLingTaiTip, OnlyTheFirstStringPlaceTakesTheName) {
    // The name replaces the first %s as plain text and the rest is copied unchanged: %d and %% are
    // not interpreted, a second %s remains, and a format without %s comes back as it was.
    struct Case { const char* format; const char* shown; } cases[] = {
        {"%s不足", "圣石不足"}, {"缺少%s，%d%%", "缺少圣石，%d%%"}, {"不足", "不足"}, {"%s与%s", "圣石与%s"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShengLingTaiEnterConfirmUILayer::shortTip(c.format, "圣石"), c.shown) << c.format;
}

}  // namespace
