// The gift road played in the host as a player would: the login calendar opening
// by itself, the weekly gift bag bought in gold, a gift code typed and answered
// by the HTTP stand-in, and the developer panel shown by its host hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

using host::ScriptAction;

// Parses one script holding the keyboard, HTTP and developer lines, then checks the resulting
// actions by position, so the order of the script lines and the indices below must change
// together.
TEST(HostScript, ReadsTheKeyboardTheHttpAnswersAndTheDeveloperTools) {
    auto r = host::parseScript(
        "type Gift 26\nreturn\nhttp tag101 200 base64 {\"resultCode\":1}\nhttp /Qirn/X 503 error\n"
        "http tag201 fail\nhttp tag202 none\nhttp tag101 200\ndeveloper panel\ndeveloper preview\n");
    // The error text is compared first, so a refused script prints its reason. Both checks are
    // fatal because the code below indexes up to actions[8].
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.actions.size(), 9u);
    EXPECT_EQ(r.actions[0].kind, ScriptAction::Kind::Type);
    EXPECT_EQ(r.actions[0].text, "Gift 26");
    EXPECT_EQ(r.actions[1].kind, ScriptAction::Kind::Return);
    // Each row's first number is the index of the action it describes. The word base64 goes into
    // the form and not the body: "http tag101 200 base64 {...}" gives Base64 with only the JSON as
    // body. A status with nothing after it gives Plain with an empty body, while fail and none
    // carry status 0.
    struct Http { size_t at; std::string key; int status; ScriptAction::HttpForm form; std::string body; } https[] = {
        {2, "tag101", 200, ScriptAction::HttpForm::Base64, "{\"resultCode\":1}"},
        {3, "/Qirn/X", 503, ScriptAction::HttpForm::Plain, "error"},
        {4, "tag201", 0, ScriptAction::HttpForm::Fail, ""},
        {5, "tag202", 0, ScriptAction::HttpForm::None, ""},
        {6, "tag101", 200, ScriptAction::HttpForm::Plain, ""},
    };
    for (const auto& h : https) {
        const ScriptAction& a = r.actions[h.at];
        EXPECT_EQ(a.kind, ScriptAction::Kind::Http) << h.at;
        EXPECT_EQ(a.text, h.key) << h.at;
        // An Http action keeps its status code in frames, the field that other actions use for a
        // frame count.
        EXPECT_EQ(a.frames, h.status) << h.at;
        EXPECT_EQ(a.httpForm, h.form) << h.at;
        EXPECT_EQ(a.body, h.body) << h.at;
    }
    EXPECT_EQ(r.actions[7].kind, ScriptAction::Kind::Developer);
    EXPECT_EQ(r.actions[8].text, "preview");
    // Each bad line is parsed as a script of its own, so one refusal cannot hide that another was
    // accepted. Blanks alone do not count as text to type, a two-digit status is refused, and so
    // are extra words after return, fail and panel.
    for (const char* bad : {"type", "type   ", "return now", "http", "http tag101", "http tag101 20", "http tag101 abc",
                            "http tag101 fail now", "developer", "developer cheats", "developer panel now"})
        EXPECT_FALSE(host::parseScript(std::string(bad) + "\n").error.empty()) << bad;
}

class HostGiftRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder) { return hostroads::playSampleRoad("gift_road.txt", folder); }
    static rapidjson::Document save(const std::string& folder) { return hostroads::savedGame(folder); }
};

TEST_F(HostGiftRoadTest, EveryGiftScreenIsPlayedByTaps) {
    ASSERT_EQ(play(writable()), 0);
    // The entries are matched in order, which is why the panel's line stands twice: once before
    // the jump to the town and once before the forced battle result.
    const std::vector<std::string> road = {
        "road: on map 20006 at tile (6, 7)",
        "road: the login calendar opened by itself: the first day claimed, then closed",
        "road: login reward of day 1 claimed",
        "road: the weekly gift bag, bought in gold",
        "road: a weekly gift bag bought",
        "road: store goods 19204 bought",
        "road: a gift code typed into the entry and sent",
        // "gift2026" and "19" in Base64, as the client builds them.
        "host: http tag101: POST /Qirn/ExchangeCodeService \"code=Z2lmdDIwMjY=&platform=MTk=\"",
        "host: http tag101: an answer to the waiting request",
        "road: tip: 兑换成功",  // the answer's own handling, before anyone hears of it
        "road: gift code answered with code 1",
        "road: the developer panel jumps to the town",
        "road: the developer panel is shown",
        "road: on map 20002 at tile (29, 10)",  // the town by its exit 1
        "road: a fight's result forced from the developer panel",
        "road: the developer panel is shown",
        "road: the battle ended with result 1 (won)",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "");
    // The ordered list proves only that a claim happened; the count also rules out a second one.
    EXPECT_EQ(hostroads::linesStartingWith("road: login reward of day ").size(), 1u);
    for (const std::string& line : engine::logSink().lines()) {
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    // Membership is asserted before each lookup, since rapidjson's operator[] requires the key to
    // exist. The player reference points into d, so d must outlive it.
    rapidjson::Document d = save(writable());
    ASSERT_TRUE(d.IsObject() && d.HasMember("Player") && d["Player"].HasMember("10001"));
    const auto& player = d["Player"]["10001"];
    ASSERT_TRUE(player.HasMember("loginReward") && player["loginReward"].IsArray());
    ASSERT_EQ(player["loginReward"].Size(), 1u);
    EXPECT_EQ(player["loginReward"][0].GetInt(), 1);
    ASSERT_TRUE(player.HasMember("buyedStoreIds") && player["buyedStoreIds"].IsArray());
    ASSERT_EQ(player["buyedStoreIds"].Size(), 1u);
    // The same goods number as in the purchase's log line, so the purchase reached the save too.
    EXPECT_EQ(player["buyedStoreIds"][0].GetInt(), 19204);
}

TEST_F(HostGiftRoadTest, TwoRunsSaveTheSameBytes) {
    std::string saves[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own folder, because a run that finds a save continues that game and
        // would not start like the first.
        const std::string folder = testenv::makeTempDir("gifts");
        ASSERT_EQ(play(folder), 0);
        saves[i] = testenv::readFile(folder + "save_local.data");
    }
    // Two empty strings would compare equal as well, so an empty save is ruled out first.
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
