#include "ShopTestSupport.h"

#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Platform/NetworkManager.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "engine/Base64.h"
#include "engine/HttpClient.h"
#include "engine/ui/TextField.h"

// The answer tables name only the fields that matter to each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using engine::network::HttpClient;

std::string b64(const std::string& s) { return engine::base64Encode(s, engine::kStandardBase64Alphabet); }

// The two code entries with the HTTP stand-in: what each sends, how its
// button locks, and the sign-in grid built from scripted answers.
class GiftCodeScreensTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The log belongs to a client shared by all tests, so it is cleared for sent()[0] to mean
        // this test's first request.
        HttpClient::getInstance()->clearRequestLog();
        // The client's network tips come by key.
        servicetest::tap(eventhooks::showTipsByKey, [this](const std::string& key, float) {
            // Tips given by key are stored as the text they stand for, in the same list as the
            // others, so a test compares one list of texts.
            tips.push_back(TextUtil::getInstance()->getText(key));
        });
    }
    void TearDown() override {
        // The screens go before the network manager whose answers they wait for, and the base
        // fixture goes last.
        GiftExchangeUILayer::destroyInstance();
        SignGiftUILayer::destroyInstance();
        NetworkManager::destroyInstance();
        ShopTest::TearDown();
    }
    // A reference to the live log, not a copy, so it grows with each request.
    static const std::vector<HttpClient::LoggedRequest>& sent() { return HttpClient::getInstance()->requestLog(); }
    static engine::ui::TextField* field(engine::Node* root) {
        return widget<engine::ui::TextField>(root, "codeInput_TextField");
    }
    // The player's keyboard: a tap on the field, the text, the return key.
    static void typeCode(engine::Node* root, const std::string& code) {
        // The 20 frames after the return key let the panel come down again from its lifted place,
        // so that a following tap finds the button where it belongs.
        tap(root, "codeInput_TextField");
        engine::host::imeInsertText(code);
        engine::host::imeDetach();
        engine::host::stepFrames(20);
    }
    static bool usable(engine::Node* root, const std::string& name) {
        auto* b = widget<engine::ui::Button>(root, name);
        // A locked button must fail this by its look or by its touch, and a missing button counts
        // as not usable.
        return b && b->isBright() && b->isTouchEnabled();
    }
};

TEST_F(GiftCodeScreensTest, TheEntrySendsTheCodeAndLocksItsButtonForThreeSeconds) {
    GiftExchangeUILayer::getInstance()->show();
    settle();
    engine::Node* root = GiftExchangeUILayer::getInstance()->getLayer();
    ASSERT_EQ(root->getParent(), scene);
    EXPECT_EQ(root->getLocalZOrder(), GiftExchangeUILayer::kZOrder);
    // An empty field: the tip, nothing sent, the button still usable.
    tap(root, "exchange_Button");
    EXPECT_EQ(tips, std::vector<std::string>{"请输入兑换码"});
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(usable(root, "exchange_Button"));

    typeCode(root, "GiFt 26");
    tap(root, "exchange_Button");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].url, "http://127.0.0.1:8080/Qirn/ExchangeCodeService");
    EXPECT_EQ(sent()[0].tag, "tag101");
    // The code goes out in lower case with its blank kept: "GiFt 26" becomes "gift 26". Each value
    // is encoded by itself, while the names and the & stay plain.
    EXPECT_EQ(sent()[0].body, "code=" + b64("gift 26") + "&platform=" + b64("19"));
    // A second press within the three seconds reaches nothing.
    EXPECT_FALSE(usable(root, "exchange_Button"));
    engine::host::stepFrames(60);
    tap(root, "exchange_Button");
    EXPECT_EQ(sent().size(), 1u);
    // Three seconds are 180 frames at 60 a second. 60 + 119 = 179 frames leave the button locked,
    // and two more free it.
    engine::host::stepFrames(119);
    EXPECT_FALSE(usable(root, "exchange_Button"));
    engine::host::stepFrames(2);
    EXPECT_TRUE(usable(root, "exchange_Button"));
    tap(root, "exchange_Button");
    // The first request was not answered in this test, so the lock ends by time and not by an
    // answer, and the same code can be sent again.
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(GiftCodeScreensTest, EachAnswerOfTheServiceEndsAsItsEventSays) {
    // The tips are compared as a whole list, so each answer has to give exactly one tip. Only the
    // accepted answer may change the player's items.
    struct Case {
        const char* what;
        HttpClient::Answer answer;
        std::vector<std::string> tips;
        int items;  // of 111002 granted
    } cases[] = {
        {"good", {true, 200, b64(R"({"resultCode":1,"rewards":"111002,3"})")}, {"兑换成功"}, 3},
        {"refused", {true, 200, b64(R"({"resultCode":2})")}, {"兑换码已使用"}, 0},
        {"failed", {false, 0, "", "timeout"}, {"网络请求失败"}, 0},
        {"none", {true, 200, "", "", 0, true}, {"网络无响应"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GiftExchangeUILayer::getInstance()->show();
        settle();
        engine::Node* root = GiftExchangeUILayer::getInstance()->getLayer();
        // The player is the same in all cases, so the items granted are measured as a difference;
        // the first case leaves its 3 behind.
        const int before = player()->getItemCount(111002);
        typeCode(root, "code");
        // Cleared after the typing, so only tips caused by the press and its answer are compared.
        tips.clear();
        tap(root, "exchange_Button");
        ASSERT_TRUE(HttpClient::getInstance()->answerPending("tag101", c.answer));
        engine::host::stepFrames(2);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(player()->getItemCount(111002) - before, c.items);
        // The entry itself stays open whatever the answer.
        EXPECT_EQ(GiftExchangeUILayer::getInstance()->getLayer(), root);
        // Closed so that the next case works on a newly opened entry and not on one whose button
        // is still locked by this press.
        tap(root, "close_Button");
    }
}

TEST_F(GiftCodeScreensTest, TheKeyboardLiftsThePanelAndPutsItBack) {
    // The two screens lift by different shares of the 720 height: the entry by 180, the sign-in
    // screen by 480.
    struct Case { bool entry; float lift; } cases[] = {{true, 720.0f / 4}, {false, 720.0f * 2 / 3}};
    for (const auto& c : cases) {
        engine::Node* root = nullptr;
        if (c.entry) {
            GiftExchangeUILayer::getInstance()->show();
            root = GiftExchangeUILayer::getInstance()->getLayer();
        } else {
            root = SignGiftUILayer::getInstance()->createUiLayer();
            scene->addChild(root, 26);
        }
        settle();
        engine::Node* panel = root->seekByName("root_Panel");
        // Taken after the screen has settled and before the keyboard opens, so it is the place the
        // panel must return to.
        const engine::Vec2 home = panel->getPosition();
        tap(root, "codeInput_TextField");
        engine::host::stepFrames(20);
        EXPECT_NEAR(panel->getPositionY(), home.y + c.lift, 0.01f) << c.entry;
        engine::host::imeDetach();
        engine::host::stepFrames(20);
        EXPECT_NEAR(panel->getPositionY(), home.y, 0.01f) << c.entry;
        EXPECT_FLOAT_EQ(panel->getPositionX(), home.x) << c.entry;
        // Both are destroyed in each round although only one was made, so the next round starts
        // with neither on screen.
        GiftExchangeUILayer::destroyInstance();
        SignGiftUILayer::destroyInstance();
    }
}

// ---- sign-in gifts

class SignGiftTest : public GiftCodeScreensTest {
protected:
    // The screen asks for its rewards as it opens, so after this call one request is pending and
    // the grid is still without its cells.
    engine::Node* open() {
        engine::Node* root = SignGiftUILayer::getInstance()->createUiLayer();
        scene->addChild(root, 26);
        settle();
        return root;
    }
    static void answer(const std::string& json) {
        // Fails when no request with this tag is waiting. The frames after it let the screen take
        // the answer and build its cells.
        ASSERT_TRUE(HttpClient::getInstance()->answerPending("tag201", {true, 200, b64(json)}));
        engine::host::stepFrames(2);
    }
    static engine::ui::ScrollView* grid() { return SignGiftUILayer::getInstance()->getItemScrollView(); }
};

TEST_F(SignGiftTest, TheGridIsLaidOutByColumnsFromTheTop) {
    engine::Node* root = open();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].tag, "tag201");
    EXPECT_EQ(sent()[0].body, "");
    answer(R"({"resultCode":1,"codeRewards":[
        {"keyId":11,"rewards":"111002,5","day":1,"value":15},
        {"keyId":12,"rewards":"130001,2,9","day":-2,"value":14},
        {"keyId":13,"rewards":"900001,500","day":31,"value":0},
        {"keyId":14,"rewards":"111002,1","day":30,"value":3},
        {"keyId":15,"rewards":"111002,1","day":2,"value":0},
        {"keyId":16,"rewards":"111002,1","day":3,"value":0},
        {"keyId":17,"rewards":"111002,1","day":4,"value":0},
        {"keyId":18,"rewards":"111002,1","day":5,"value":0},
        {"keyId":19,"rewards":"111002,1","day":6,"value":0}]})");
    auto* view = grid();
    // Cell i stands at x = 220 * (i % 4) and y = 600 - 200 * (i / 4 + 1), so the first row is the
    // highest. The fifth cell comes to (0, 200) and the ninth to (0, 0).
    ASSERT_EQ(view->getChildrenCount(), 9u);
    // 880 wide over cells of 220: four columns, three grid rows of 200, taller than the view.
    EXPECT_FLOAT_EQ(SignGiftUILayer::getInstance()->getGridHeight(), 600.0f);
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(880, 600));
    // The count is the second number of a reward: "130001,2,9" shows +2. Of these cells only day 1
    // is lit, day -2 has its own wording, and a value of 0 hides the price.
    struct Cell { int tag; engine::Vec2 at; std::string day, count, price; bool light; float scale; size_t marks; } cells[] = {
        {11, {0, 400}, "第一天", "+5", "价值15元", true, 1.0f, 0},
        {12, {220, 400}, "最后五天", "+2", "价值14元", false, 0.9f, 1},
        {13, {440, 400}, "第?天", "+500", "", false, 1.0f, 0},  // no label for day 31
        {14, {660, 400}, "第三十天", "+1", "价值3元", false, 1.0f, 0},
        {15, {0, 200}, "第二天", "+1", "", false, 1.0f, 0},
        {19, {0, 0}, "第六天", "+1", "", false, 1.0f, 0},
    };
    for (const auto& c : cells) {
        engine::Node* cell = view->getChildByTag(c.tag);
        ASSERT_NE(cell, nullptr) << c.tag;
        EXPECT_EQ(cell->getPosition(), c.at) << c.tag;
        EXPECT_EQ(label(cell, "day_BitmapFontLabel"), c.day) << c.tag;
        EXPECT_EQ(label(cell, "itemCount_BitmapFontLabel"), c.count) << c.tag;
        EXPECT_EQ(shown(cell, "price_BitmapFontLabel"), !c.price.empty()) << c.tag;
        // The text of a hidden price label is left open; only its being hidden is checked.
        if (!c.price.empty()) {
            EXPECT_EQ(label(cell, "price_BitmapFontLabel"), c.price) << c.tag;
        }
        EXPECT_EQ(shown(cell, "selected_Image"), c.light) << c.tag;
        EXPECT_EQ(shown(cell, "light_Image"), c.light) << c.tag;
        auto* icon = widget<engine::ui::ImageView>(cell, "icon_Image");
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale) << c.tag;
        EXPECT_EQ(icon->getChildrenCount(), c.marks) << c.tag;
    }
    // The cells only show; a code goes to the channel's service.
    typeCode(root, "Kovo9");
    tap(root, "exchange_Button");
    ASSERT_EQ(sent().size(), 2u);
    // This screen's code carries another tag than the entry's, tag202 against tag101, but its body
    // is built in the same way, again in lower case.
    EXPECT_EQ(sent()[1].tag, "tag202");
    EXPECT_EQ(sent()[1].body, "code=" + b64("kovo9") + "&platform=" + b64("19"));
}

TEST_F(SignGiftTest, AMalformedAnswerGivesAnEmptyGridAndABadElementIsLeftOut) {
    // An answer without a numeric result code of 1, or whose codeRewards is not a list, gives no
    // cells at all. Inside a good list one bad element costs only itself: a bare number, a reward
    // without a count, a keyId given as text, rewards given as a list, and a missing day are left
    // out, and the fifth reward stays.
    struct Case { const char* what; std::string json; std::vector<int> tags; } cases[] = {
        {"no result code", R"({"codeRewards":[{"keyId":1,"rewards":"111002,1","day":1,"value":0}]})", {}},
        {"a text result code", R"({"resultCode":"1","codeRewards":[]})", {}},
        {"refused", R"({"resultCode":3,"codeRewards":[{"keyId":1,"rewards":"111002,1","day":1,"value":0}]})", {}},
        {"no list", R"({"resultCode":1,"codeRewards":{"keyId":1}})", {}},
        {"bad elements", R"({"resultCode":1,"codeRewards":[7,{"keyId":1,"rewards":"111002","day":1,"value":0},
            {"keyId":"2","rewards":"111002,1","day":1,"value":0},{"keyId":3,"rewards":[111002,1],"day":1,"value":0},
            {"keyId":4,"rewards":"111002,1","value":0},{"keyId":5,"rewards":"111002,1","day":1,"value":0}]})", {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient::getInstance()->clearRequestLog();
        open();
        answer(c.json);
        std::vector<int> tags;
        for (engine::Node* cell : grid()->getChildren()) tags.push_back(cell->getTag());
        EXPECT_EQ(tags, c.tags);
        // Destroyed so that the next round's open asks the service again and begins with an empty
        // grid.
        SignGiftUILayer::destroyInstance();
    }
}

TEST_F(SignGiftTest, AViewNarrowerThanACellStillHasOneColumn) {
    open();
    // The grid is laid out when the answer arrives, so the width must be changed between the
    // opening and the answer.
    grid()->setContentSize(engine::Size(100, 400));
    grid()->setInnerContainerSize(engine::Size(100, 400));
    answer(R"({"resultCode":1,"codeRewards":[{"keyId":1,"rewards":"111002,1","day":1,"value":0},
        {"keyId":2,"rewards":"111002,1","day":2,"value":0},{"keyId":3,"rewards":"111002,1","day":3,"value":0}]})");
    // 100 / 220 gives no whole column, and one is used instead. Three cells then make three rows
    // of 200, with the first at y = 400 and the last at 0.
    EXPECT_FLOAT_EQ(SignGiftUILayer::getInstance()->getGridHeight(), 600.0f);
    EXPECT_EQ(grid()->getChildByTag(1)->getPosition(), engine::Vec2(0, 400));
    EXPECT_EQ(grid()->getChildByTag(3)->getPosition(), engine::Vec2(0, 0));
}

TEST_F(SignGiftTest, ClosingTouchesNeitherTheFieldNorTheStory) {
    engine::Node* root = open();
    // Cleared after the opening, so that only the lines the close itself writes are looked at.
    clearTrace();
    tap(root, "close_Button");
    for (const auto& l : recorder->lines) {
        // rfind with position 0 matches only at the start of the line, so this reads as "does not
        // begin with".
        EXPECT_EQ(l.rfind("VillagePauseEvent", 0), std::string::npos) << l;
        EXPECT_EQ(l.rfind("PlotEventProcessEvent", 0), std::string::npos) << l;
    }
    // The layer is gone while the request sent at the opening is still pending; answering it must
    // not reach for the closed grid.
    EXPECT_EQ(SignGiftUILayer::getInstance()->getLayer(), nullptr);
    // An answer after the close finds nobody.
    answer(R"({"resultCode":1,"codeRewards":[{"keyId":1,"rewards":"111002,1","day":1,"value":0}]})");
}

}  // namespace
