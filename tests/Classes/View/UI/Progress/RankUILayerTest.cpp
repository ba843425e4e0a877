// The leaderboards and their name entry on the booted field scene: local
// boards paged up to their cap, the rows' looks, the own-rank row, social pages
// fed through the SDK stand-in, and the name screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/SceneEvents.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Platform/KTPlayManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Progress/RankUILayer.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/SocialSdk.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widgets.h"

namespace {

using ScrollEvent = engine::ui::ScrollView::EventType;

// Brackets are ten ranks wide and include their upper end: 10 is still "1-10" and 11 starts
// "11-20". Rank 0 falls into the first bracket, and from 51 on the text is empty.
TEST(RankBrackets, TensUpToFiftyAndNothingAbove) {
    struct Case {
        int rank;
        const char* bracket;
    } cases[] = {{0, "1-10"}, {1, "1-10"}, {10, "1-10"}, {11, "11-20"}, {30, "21-30"},
                 {31, "31-40"}, {50, "41-50"}, {51, ""}, {400, ""}};
    for (const auto& c : cases) EXPECT_EQ(RankUILayer::rankBracket(c.rank), c.bracket) << c.rank;
}

// Shared ground for the board and name screen tests: it fills the local boards, builds social
// pages and reads the rows back. A place counts from 0, while a rank counts from 1.
class RankScreenTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
    }
    void TearDown() override {
        RankNameUILayer::destroyInstance();
        RankUILayer::destroyInstance();
        engine::social::reset();
        flowtest::FlowTest::TearDown();
    }
    static RankUILayer* screen() { return RankUILayer::getInstance(); }
    static PlayerDataManager* me() { return DataManager::getInstance()->getPlayerDataManager(); }
    // A board of n records ranked 1..n by fight score and achievement score; the
    // player's own record at place mine (none when -1).
    static void fillBoards(int n, int mine = -1) {
        engine::Vector<PlayerDataManager*> list;
        // With mine = 5 the player's record takes index 5 and so rank 6. That record is the live
        // player object, so its two ranks are overwritten. With -1 no index matches and the player
        // is left out of the list.
        for (int i = 0; i < n; ++i) {
            PlayerDataManager* record = i == mine ? me() : PlayerDataManager::create();
            // The player's record keeps its name, so a test can set one itself and look for it in
            // the row.
            if (i != mine) record->setPlayerName("对手" + std::to_string(i + 1));
            record->setFightRank(i + 1);
            record->setAchievementScoreRank(i + 1);
            list.pushBack(record);
        }
        // The same list serves both boards, so a test can open either one or switch between them
        // after a single fill.
        DataManager::getInstance()->setFightRankPlayerList(list);
        DataManager::getInstance()->setAchievementScoreRankPlayerList(list);
    }
    static void open(RankType type) {
        VillageScene::getInstance()->showRankUILayer(1, type);
        frames(20);
    }
    // Counts only what the scroll view holds. The own-rank row lives outside it, which is why an
    // empty board gives 0 while that row is still there.
    static int rows() { return int(screen()->getScrollView()->getChildrenCount()); }
    // Rows are found by their tag, the zero-based place, and not by their order among the
    // children. A place that has no row yet gives nullptr.
    static engine::Node* row(int place) {
        for (engine::Node* r : screen()->getScrollView()->getChildren())
            if (r->getTag() == place) return r;
        return nullptr;
    }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        return n && n->isVisible();
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
        if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) return l->getString();
        return "<none>";
    }
    static engine::Node* mineRow() { return screen()->getLayer()->seekByName(RankUILayer::kMineRow); }
    // Two frames are run after the tap, so callers can read the result straight away.
    static void tapAt(engine::Node* n) {
        engine::Rect rect = n->getWorldRect();
        engine::host::tap(rect.getMidX(), rect.getMidY());
        frames(2);
    }
    static engine::Node* widget(const char* name) { return screen()->getLayer()->seekByName(name); }
    // One page holds the whole board, as total and itemCount both equal users. Scores fall by one
    // from 1000 while ranks rise from 1, so page(14, 3) ends with score 987 at rank 14 and marks
    // the third user as the player.
    static KTLeaderboardPaginatorC page(int users, int myRank) {
        KTLeaderboardPaginatorC p;
        p.total = users;
        p.myRank = myRank;
        p.myScore = "777";
        for (int i = 0; i < users; ++i) {
            KTUserC u;
            u.nickname = "玩家" + std::to_string(i + 1);
            u.score = std::to_string(1000 - i);
            u.rank = i + 1;
            p.users.push_back(u);
        }
        p.itemCount = users;
        return p;
    }
};

TEST_F(RankScreenTest, LocalBoardsGrowTenRowsPerBounceUpToFifty) {
    // Each list starts with the rows right after opening, followed by the count after each bounce.
    // With 23 records the second bounce adds only the last 3 and the third adds none; with 80 the
    // growth stops at 50.
    struct Case {
        int records;
        std::vector<int> afterEachBounce;
    } cases[] = {{23, {10, 20, 23, 23}}, {80, {10, 20, 30, 40, 50, 50}}, {0, {0, 0}}};
    for (const auto& c : cases) {
        // The records must be in place before the screen opens, since the first rows are expected
        // without any further event.
        fillBoards(c.records);
        open(RankType_Fight);
        EXPECT_EQ(rows(), c.afterEachBounce.front()) << c.records;
        for (size_t b = 1; b < c.afterEachBounce.size(); ++b) {
            // The scroll event is handed over directly and the rows are counted at once, so a page
            // of rows has to be added within the call.
            screen()->listViewScrollEvent(ScrollEvent::BOUNCE_BOTTOM);
            EXPECT_EQ(rows(), c.afterEachBounce[b]) << c.records << " records, bounce " << b;
        }
        // At the bottom the hint tells there is more only below the cap.
        screen()->listViewScrollEvent(ScrollEvent::SCROLL_TO_BOTTOM);
        // The hint depends on the rows built, not on the records left: boards of 23 and 0 rows
        // show it although nothing more can come, and 50 rows hide it.
        EXPECT_EQ(shown(screen()->getLayer(), "tips_Text"), rows() < RankUILayer::kMaxRows) << c.records;
        EXPECT_TRUE(shown(mineRow(), "bg_mine_Image")) << "the own-rank row stands on an empty board too";
        // The next case has to open a new screen over its own records, so this one is taken down
        // inside the loop.
        RankUILayer::destroyInstance();
    }
}

TEST_F(RankScreenTest, RowsShowTheRecordsRankMedalsForTheFirstThreeAndMineWhereverItStands) {
    // Twelve records are more than one page, so only ten rows stand at first. The player at index
    // 5 falls within them, with rank 6.
    fillBoards(12, 5);
    me()->setPlayerName("林晨");
    open(RankType_Achievement);
    ASSERT_EQ(rows(), 10);
    for (int place = 0; place < 10; ++place) {
        engine::Node* r = row(place);
        ASSERT_NE(r, nullptr) << place;
        // Medal n belongs to place n - 1 alone, so places 3 to 9 must show none of the three.
        for (int medal = 1; medal <= 3; ++medal)
            EXPECT_EQ(shown(r, "rank_bg_" + std::to_string(medal) + "_Image"), place == medal - 1) << place;
        const bool mine = place == 5;
        // Exactly one of the three backgrounds shows. The player's own takes precedence over the
        // striping: place 5 is odd and would otherwise get bg_double_Image.
        EXPECT_EQ(shown(r, "bg_mine_Image"), mine) << place;
        EXPECT_EQ(shown(r, "bg_double_Image"), !mine && place % 2 == 1) << place;
        EXPECT_EQ(shown(r, "bg_single_Image"), !mine && place % 2 == 0) << place;
        EXPECT_EQ(textOf(r, "rank_BitmapFontLabel"), std::to_string(place + 1));
        EXPECT_FALSE(shown(r, "head_Image"));
    }
    EXPECT_EQ(textOf(row(5), "name_Text"), "林晨");
    // Rows stand one below the other from the top of the inner area.
    const float h = row(0)->seekByName("bg_single_Image")->getContentSize().height;
    EXPECT_FLOAT_EQ(screen()->getScrollView()->getInnerContainerSize().height, 10 * h);
    // Y grows upwards from the bottom of the inner area, so the first of ten rows sits at 9 * h
    // and the last at 0.
    EXPECT_FLOAT_EQ(row(0)->getPositionY(), 9 * h);
    EXPECT_FLOAT_EQ(row(9)->getPositionY(), 0);
    // The own-rank row: the player's own rank and name.
    EXPECT_EQ(textOf(mineRow(), "rank_BitmapFontLabel"), "6");
    EXPECT_EQ(textOf(mineRow(), "name_Text"), "林晨");
}

TEST_F(RankScreenTest, TabsSwitchBoardsAndTheShownBoardIsNotRebuilt) {
    fillBoards(15);
    open(RankType_Fight);
    // The node's address is the evidence here: the same pointer after a tap means the rows were
    // kept, another one means the board was built anew.
    engine::Node* first = row(0);
    tapAt(widget("fightTag_Button"));
    EXPECT_EQ(row(0), first) << "pressing the shown board's tab keeps its rows";
    tapAt(widget("achievementTag_Button"));
    EXPECT_EQ(screen()->getRankType(), RankType_Achievement);
    EXPECT_NE(row(0), first);
    // The newly shown board starts from its first page again, ten of the 15 records.
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(shown(widget("achievementTag_Button"), "selected_Sprite"));
    EXPECT_FALSE(shown(widget("fightTag_Button"), "selected_Sprite"));
    EXPECT_TRUE(shown(screen()->getLayer(), "titleRank_achievement_Sprite"));
    EXPECT_FALSE(shown(screen()->getLayer(), "titleRank_fight_Sprite"));
    // Without the social service its tabs are hidden.
    EXPECT_FALSE(shown(screen()->getLayer(), "worldTag_Button"));
    tapAt(widget("close_Button"));
    EXPECT_FALSE(RankUILayer::isInstance());
}

TEST_F(RankScreenTest, ButtonTwentyThreeOpensTheFriendsBoardWhichFillsFromItsPage) {
    // The service is enabled before the screen opens, because without it the social tabs are
    // hidden.
    engine::social::setEnabled(true);
    // The event is created with new and passed straight to the handler, so the test owns a
    // reference and gives it back once the call has returned.
    auto* touch = new ButtonTouchEvent();
    touch->setButtonTag(23);
    touch->setTouchType(ButtonTouchEvent::kTouchEnded);
    VillageScene::getInstance()->handleButtonTouchEvent(touch);
    touch->release();
    frames(20);
    ASSERT_TRUE(RankUILayer::isInstance());
    EXPECT_EQ(screen()->getRankType(), RankType_Friend);
    // Unlike the local boards, which show the own-rank row even when empty, the friends board
    // hides it while it waits for its page.
    EXPECT_FALSE(mineRow()->isVisible());
    EXPECT_TRUE(shown(widget("friendTag_Button"), "selected_Sprite"));
    EXPECT_TRUE(shown(screen()->getLayer(), "titleRank_friend_Sprite"));
    EXPECT_EQ(rows(), 0) << "a social board waits for its page";
    // The page of 14 comes: ten rows, the player's own (rank 3) marked; a bounce brings the rest.
    ASSERT_TRUE(engine::social::answerLeaderboard(true, page(14, 3)));
    frames(2);
    EXPECT_EQ(rows(), 10);
    // Rank 3 counts from 1 and places count from 0, so the marked row is place 2.
    EXPECT_TRUE(shown(row(2), "bg_mine_Image"));
    EXPECT_EQ(textOf(row(0), "name_Text"), "玩家1");
    EXPECT_EQ(textOf(row(0), "current_BitmapFontLabel"), "1000");
    screen()->listViewScrollEvent(ScrollEvent::BOUNCE_BOTTOM);
    // The bounce adds the remaining four users of the page already received; no second answer is
    // given to the service.
    EXPECT_EQ(rows(), 14);
}

TEST_F(RankScreenTest, AFailedPageIsToldAtTheNextBounce) {
    engine::social::setEnabled(true);
    open(RankType_World);
    // The answer reports failure and carries an empty page. The screen must still keep the event,
    // since its error text is read after the bounce.
    ASSERT_TRUE(engine::social::answerLeaderboard(false, {}));
    frames(2);
    ASSERT_NE(screen()->getKtPlayLeaderboardEvent(), nullptr);
    EXPECT_EQ(rows(), 0);
    engine::logSink().clear();
    screen()->listViewScrollEvent(ScrollEvent::BOUNCE_BOTTOM);
    // The bounce after a failure adds no rows, and the error must still be there to tell the
    // player.
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(screen()->getKtPlayLeaderboardEvent()->getError().empty());
}

// Inherits the board fixture because confirming a name leads on to the board; its TearDown already
// destroys both screens.
class RankNameScreenTest : public RankScreenTest {
protected:
    static RankNameUILayer* nameScreen() { return RankNameUILayer::getInstance(); }
    static void openName(RankType type) {
        VillageScene::getInstance()->showRankNameUILayer(1, type);
        frames(20);
    }
};

TEST_F(RankNameScreenTest, AnEmptyNameIsRefusedADrawnOneIsStoredAndTheBoardOpens) {
    fillBoards(3);
    const std::string before = me()->getPlayerName();
    openName(RankType_Achievement);
    // Nothing has been entered yet, so confirming must leave the name as it was, keep this screen
    // open and not open the board.
    nameScreen()->confirmButtonRespond();
    EXPECT_EQ(me()->getPlayerName(), before);
    EXPECT_TRUE(RankNameUILayer::isInstance());
    EXPECT_FALSE(RankUILayer::isInstance());
    nameScreen()->randomButtonRespond();
    // Drawing only fills the text field. The text is copied now because the confirm that follows
    // closes the screen and its field with it.
    const std::string drawn = nameScreen()->getTextField()->getString();
    // An empty draw would be refused like the empty field above, so the steps below would have no
    // meaning.
    ASSERT_FALSE(drawn.empty());
    nameScreen()->confirmButtonRespond();
    frames(5);
    EXPECT_EQ(me()->getPlayerName(), drawn);
    EXPECT_FALSE(RankNameUILayer::isInstance());
    ASSERT_TRUE(RankUILayer::isInstance());
    // The board type given to the name screen is carried through to the board it opens.
    EXPECT_EQ(screen()->getRankType(), RankType_Achievement);
}

TEST_F(RankNameScreenTest, TheKeyboardLiftsThePanelEachTimeAndItsGoingPutsItBack) {
    openName(RankType_Fight);
    engine::Node* panel = nameScreen()->getLayer()->seekByName("root_Panel");
    const engine::Vec2 start = panel->getPosition();
    // Each attach lifts the panel by a third of the visible height. With a height of 900 that is
    // 300 per attach, so two make 600.
    const float third = engine::Director::getInstance()->getVisibleSize().height / 3;
    nameScreen()->textFieldEvent(engine::ui::TextField::EventType::ATTACH_WITH_IME);
    frames(20);
    // A second attach without a detach between them adds to the first lift and does not start over
    // from the original position.
    nameScreen()->textFieldEvent(engine::ui::TextField::EventType::ATTACH_WITH_IME);
    frames(20);
    EXPECT_NEAR(panel->getPositionY(), start.y + 2 * third, 0.5f);
    // One detach undoes both lifts and returns the panel to where it started, so the way back does
    // not depend on how many attaches came before.
    nameScreen()->textFieldEvent(engine::ui::TextField::EventType::DETACH_WITH_IME);
    frames(20);
    EXPECT_NEAR(panel->getPositionY(), start.y, 0.5f);
    EXPECT_NEAR(panel->getPositionX(), start.x, 0.5f);
}

}  // namespace
