/*
 * Drives the analytics and social SDK calls the way game code would, then reads back through the
 * engine's host side what was recorded and which callbacks ran. Calls are turned to text with
 * describe and compared as whole lists, so a missing, extra or misplaced call shows at once.
 * Social callbacks are stored when the game registers them and run when the test triggers them by
 * hand. The logs, flags, callbacks and queued requests are shared state outside the fixture, which
 * is why the tests also check what a runtime reset leaves of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/AnalyticsSdk.h"
#include "engine/HostHooks.h"
#include "engine/SocialSdk.h"

namespace {

// "name(a,b,...)" with maps as {k=v}; makes call logs comparable at a glance.
std::string describe(const std::string& name, const engine::ValueVector& args) {
    // Works one level deep: a map's entries are joined with nothing between them, and the values
    // inside a map go through asString. The arguments "buy", a map of item to sword, and 0 become
    // buy,{item=sword},0 between the brackets.
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        // The comma depends on the position, not on the text, so an empty argument still shows.
        // That is how a one-argument event reads "event(封面通过,)": its record has a second, empty
        // argument.
        if (i) s += ",";
        const auto& a = args[i];
        if (a.getType() == engine::Value::Type::MAP) {
            s += "{";
            for (const auto& kv : a.asValueMap()) s += kv.first + "=" + kv.second.asString();
            s += "}";
        } else {
            s += a.asString();
        }
    }
    return s + ")";
}

class SdkStandInsTest : public testenv::EngineTest {};

TEST_F(SdkStandInsTest, AnalyticsRecordsEveryCallInOrder) {
    umeng::MobClickCppDelegate::installMainLoop();
    umeng::MobClickCpp::doNotCallItFromYourCode("key", "米大师");
    umeng::MobClickCpp::event("封面通过");
    umeng::MobClickCpp::event("成就", "first");
    // The map argument is recorded as a map value, which takes the braces branch of describe.
    umeng::MobClickCpp::event("buy", {{"item", "sword"}}, 0);
    // Whole doubles are expected back without a fraction, so 6.0 and 60.0 read as 6 and 60 in the
    // list below.
    umeng::MobClickCpp::pay(6.0, 2, 60.0);
    umeng::MobClickCpp::pay(6.0, 2, "gem", 3, 2.0);
    umeng::MobClickCpp::bonus(100.0, 1);
    umeng::MobClickCpp::use("gold", 5, 1.0);
    umeng::MobClickCpp::applicationDidEnterBackground();
    umeng::MobClickCpp::applicationWillEnterForeground();

    std::vector<std::string> got;
    for (const auto& c : engine::analytics::calls()) got.push_back(describe(c.name, c.args));
    const std::vector<std::string> want = {
        "installMainLoop()",          "doNotCallItFromYourCode(key,米大师)", "event(封面通过,)",
        "event(成就,first)",          "event(buy,{item=sword},0)",           "pay(6,2,60)",
        "pay(6,2,gem,3,2)",           "bonus(100,1)",                        "use(gold,5,1)",
        "applicationDidEnterBackground()", "applicationWillEnterForeground()",
    };
    EXPECT_EQ(got, want);
    // The log outlives a single call sequence, so the reset has to empty it or the next test would
    // start with these eleven entries.
    engine::host::resetRuntime();
    EXPECT_TRUE(engine::analytics::calls().empty());
}

TEST_F(SdkStandInsTest, SocialDefaultsAreOffAndScriptingTurnsThemOn) {
    EXPECT_FALSE(KTPlayC::isEnabled());
    // Readiness is kept per name: setting "community" ready below leaves "mysteriousshop" not
    // ready.
    EXPECT_FALSE(KTPlayC::hasInterstitialNotification("community"));
    engine::social::setEnabled(true);
    engine::social::setInterstitialReady("community", true);
    EXPECT_TRUE(KTPlayC::isEnabled());
    EXPECT_TRUE(KTPlayC::hasInterstitialNotification("community"));
    EXPECT_FALSE(KTPlayC::hasInterstitialNotification("mysteriousshop"));
    // The reset takes back both the enabled flag and the readiness. The two queries after it are
    // recorded themselves, which makes the two calls counted at the end.
    engine::host::resetRuntime();
    EXPECT_FALSE(KTPlayC::isEnabled());
    EXPECT_FALSE(KTPlayC::hasInterstitialNotification("community"));
    EXPECT_EQ(engine::social::calls().size(), 2u);  // only the calls since the reset
}

TEST_F(SdkStandInsTest, SocialCallbacksRunOnlyWhenTheHostTriggersThem) {
    std::vector<std::string> heard;
    // With no callback registered yet, a trigger reports false and has nothing to run.
    EXPECT_FALSE(engine::social::triggerAvailabilityChanged(true));
    // The callbacks hold heard by reference, so they may run only while this test's locals are
    // alive; the reset at the end drops the rewards callback before that.
    KTPlayC::setDidDispatchRewardsCallback([&](KTRewardC* r) {
        for (const auto& item : r->items) heard.push_back("reward " + item.typeId + "x" + std::to_string(item.value));
    });
    KTPlayC::setAvailabilityChangedCallback([&](bool v) { heard.push_back(v ? "available" : "unavailable"); });
    KTPlayC::setActivityStatusChangedCallback([&](bool v) { heard.push_back(v ? "active" : "idle"); });
    KTPlayC::setNotificationEnabled(false);
    KTPlayC::show();
    KTPlayC::requestInterstitialNotification("globalleaderboard");
    KTPlayC::showInterstitialNotification("community", [&](bool shown) { heard.push_back(shown ? "ad" : "no ad"); });
    // Passing frames must not fire anything by themselves, so heard is still empty after three of
    // them.
    engine::host::stepFrames(3);
    EXPECT_TRUE(heard.empty());

    KTRewardC rewards;
    // The callback reads the second field as the type id and the third as the value, so the first
    // item is heard as "reward 10001x2".
    rewards.items = {{"gem", "10001", 2}, {"order", "201", 1}};
    EXPECT_TRUE(engine::social::triggerRewards(rewards));
    EXPECT_TRUE(engine::social::triggerAvailabilityChanged(false));
    EXPECT_TRUE(engine::social::triggerActivityStatusChanged(true));
    EXPECT_TRUE(engine::social::finishInterstitial(true));
    // Finishing uses up the waiting callback: the first finish runs it and adds "ad", the second
    // finds none and returns false.
    EXPECT_FALSE(engine::social::finishInterstitial(true));
    EXPECT_EQ(heard, (std::vector<std::string>{"reward 10001x2", "reward 201x1", "unavailable", "active", "ad"}));

    // The log holds the game's calls, not the host's triggers. Callback arguments leave no trace
    // in it, hence the empty brackets after the three setters.
    std::vector<std::string> got;
    for (const auto& c : engine::social::calls()) got.push_back(describe(c.name, c.args));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "setDidDispatchRewardsCallback()", "setAvailabilityChangedCallback()",
                       "setActivityStatusChangedCallback()", "setNotificationEnabled(false)", "show()",
                       "requestInterstitialNotification(globalleaderboard)",
                       "showInterstitialNotification(community)"}));
    engine::host::resetRuntime();
    EXPECT_FALSE(engine::social::triggerRewards(rewards));
}

TEST_F(SdkStandInsTest, LeaderboardRequestsWaitForTheHostsAnswerInOrder) {
    std::vector<std::string> heard;
    EXPECT_FALSE(engine::social::answerLeaderboard(true, {}));
    // The board pointer is captured by value because the loop variable changes before the answers
    // come; the literals it points to live as long as the program.
    for (const char* board : {"10001", "20001"}) {
        KTPlayC::requestLeaderboard(board, false, 0, 10, [&heard, board](bool ok, KTLeaderboardPaginatorC* page) {
            // A page counts only together with ok. The second answer below passes the same page
            // with ok false and is heard as "20001 failed".
            heard.push_back(std::string(board) + (ok && page ? " " + std::to_string(page->total) : " failed"));
        });
    }
    EXPECT_EQ(engine::social::pendingLeaderboardRequests(), 2u);
    KTLeaderboardPaginatorC page;
    page.total = 3;
    // Each answer goes to the oldest waiting request, so 10001 gets the page with total 3 and
    // 20001 gets the refusal.
    EXPECT_TRUE(engine::social::answerLeaderboard(true, page));
    EXPECT_TRUE(engine::social::answerLeaderboard(false, page));
    EXPECT_EQ(heard, (std::vector<std::string>{"10001 3", "20001 failed"}));
    engine::host::resetRuntime();
    EXPECT_EQ(engine::social::pendingLeaderboardRequests(), 0u);
}

}  // namespace
