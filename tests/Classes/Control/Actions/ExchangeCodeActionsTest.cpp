/*
 * Feeds server answers to the exchange-code response events and compares the trace, the gold and
 * the bag with what each answer should bring. An answer goes in as a request code and a text,
 * happen() runs the handler, and the recorder collects the notices in the order they come. The
 * helpers build the expected lines for gold, items and tips. Some tests go on with the same
 * player, so totals add up from answer to answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"

using Lines = std::vector<std::string>;

namespace {

class ExchangeCodeEventsTest : public eventtest::ActionTest {
protected:
    // Runs one answer through an event of type E and returns the event, so a test can look at the
    // parsed JSON afterwards. It is autoreleased: callers must not delete it.
    template <class E>
    E* answer(int code, const std::string& text) {
        auto* e = new E();
        e->autorelease();
        e->setCode(code);
        e->setResStr(text);
        e->happen();
        return e;
    }
    // Gold is granted as item 900001 but leaves money notices, not item ones; the order of the
    // lines is part of the check.
    Lines gold(int n) {
        return {"gained 金币产出 " + std::to_string(n) + " from 1", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
                "AddMoneyEvent 900001," + std::to_string(n)};
    }
    Lines item(int id, int n) {
        return {"TaskProcessEvent 2()", "AchievementProcessEvent 2()",
                "AddItemEvent " + std::to_string(id) + "," + std::to_string(n)};
    }
    Lines concat(std::initializer_list<Lines> parts) {
        Lines out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    // The trace holds tenths of a second, so 20 is a tip shown for two seconds.
    std::string tip(const char* key) { return "tip " + text(key) + " 20"; }
};

TEST_F(ExchangeCodeEventsTest, AcceptedCodesGrantTheirPairsThenSaySo) {
    answer<ExchangeCodeResponseEvent>(1, R"({"resultCode":1,"rewards":"900001,500"})");
    EXPECT_EQ(recorder->lines,
              concat({gold(500), {"tips 900001x500 free", "AddDropItemsEvent 900001x500", tip("ExchangeCodeTip1")}}));
    EXPECT_EQ(player->getGold(), 500);

    recorder->clear();
    // The blank after the second comma is accepted, and both grants come before the one shared
    // tips line.
    answer<ExchangeCodeResponseEvent>(1, R"({"resultCode":1,"rewards":"900001,5, 111002,2"})");
    EXPECT_EQ(recorder->lines, concat({gold(5), item(111002, 2),
                                       {"tips 900001x5,111002x2 free", "AddDropItemsEvent 900001x5,111002x2",
                                        tip("ExchangeCodeTip1")}}));

    // The channel's exchange takes the first pair only.
    recorder->clear();
    answer<ExchangeCodeKovoResponseEvent>(1, R"({"resultCode":1,"rewards":"900001,5,111002,2"})");
    EXPECT_EQ(recorder->lines,
              concat({gold(5), {"tips 900001x5 free", "AddDropItemsEvent 900001x5", tip("ExchangeCodeTip1")}}));
    // 500 + 5 + 5 gold; the two items come from the second answer, as the channel's answer added
    // none.
    EXPECT_EQ(player->getGold(), 510);
    EXPECT_EQ(player->getItemCount(111002), 2);
    // What follows the first pair is not read there, whole pair or not.
    answer<ExchangeCodeKovoResponseEvent>(1, R"({"resultCode":1,"rewards":"900001,5,111002"})");
    EXPECT_EQ(player->getGold(), 515);
}

TEST_F(ExchangeCodeEventsTest, RefusedCodesShowTheTipOfTheirResult) {
    answer<ExchangeCodeResponseEvent>(1, R"({"resultCode":0})");
    // Rewards sent along with a refusal are not granted, and the result code picks the text key:
    // 12 gives ExchangeCodeTip12.
    answer<ExchangeCodeKovoResponseEvent>(1, R"({"resultCode":12,"rewards":"900001,500"})");
    EXPECT_EQ(recorder->lines, (Lines{tip("ExchangeCodeTip0"), "tip " + text("ExchangeCodeTip12") + " 20"}));
    EXPECT_EQ(player->getGold(), 0);
}

// Outside input: whatever is wrong with the answer, the failure tip and no grant.
TEST_F(ExchangeCodeEventsTest, UntrustworthyAnswersGrantNothing) {
    // Some of these start with a good pair, such as 900001,500 before the unknown id 199999. The
    // gold must stay 0 even then, so the whole list has to be checked before the first grant.
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"not JSON", "{\"resultCode\":1,"},
        {"an array", R"([{"resultCode":1,"rewards":"900001,500"}])"},
        {"no result code", R"({"rewards":"900001,500"})"},
        {"a text result code", R"({"resultCode":"1","rewards":"900001,500"})"},
        {"a fractional result code", R"({"resultCode":1.5,"rewards":"900001,500"})"},
        {"no rewards", R"({"resultCode":1})"},
        {"rewards not a text", R"({"resultCode":1,"rewards":[900001,500]})"},
        {"an odd number of integers", R"({"resultCode":1,"rewards":"900001,500,111002"})"},
        {"empty rewards", R"({"resultCode":1,"rewards":""})"},
        {"a word among the numbers", R"({"resultCode":1,"rewards":"900001,5x"})"},
        {"an empty entry", R"({"resultCode":1,"rewards":"900001,,500"})"},
        {"a number past int", R"({"resultCode":1,"rewards":"900001,99999999999"})"},
        {"an id without a row", R"({"resultCode":1,"rewards":"900001,500,199999,1"})"},
        {"a kind the road does not grant", R"({"resultCode":1,"rewards":"510002,1"})"},
        {"a count of 0", R"({"resultCode":1,"rewards":"900001,0"})"},
        {"a negative count", R"({"resultCode":1,"rewards":"111002,-5"})"},
    };
    // Five in the bag give the count of -5 something to take: were it applied, the bag would drop
    // to 0.
    player->addItem(111002, 5);
    // Here text is the answer and hides the fixture's text(); after the loop the name means the
    // function again.
    for (const auto& [name, text] : answers) {
        SCOPED_TRACE(name);
        recorder->clear();
        answer<ExchangeCodeResponseEvent>(1, text);
        EXPECT_EQ(recorder->lines, Lines{tip("ExchangeCodeTipError")});
        EXPECT_EQ(player->getGold(), 0);
        EXPECT_EQ(player->getItemCount(111002), 5);
    }
    // Both sides of the tip comparison use the same key, so an empty text could pass unnoticed
    // above.
    EXPECT_FALSE(text("ExchangeCodeTipError").empty());
}

// Failed requests were told by the client: the handler parses nothing.
TEST_F(ExchangeCodeEventsTest, FailedRequestsDoNothing) {
    auto* e = answer<ExchangeCodeResponseEvent>(103, "error");
    auto* k = answer<ExchangeCodeKovoResponseEvent>(101, "");
    EXPECT_TRUE(recorder->lines.empty());
    // After a failed request the parsed answer is an empty object, not a JSON null.
    EXPECT_TRUE(e->getResJson().IsObject());
    EXPECT_EQ(e->getResJson().MemberCount(), 0u);
    EXPECT_EQ(k->getResJson().MemberCount(), 0u);
}

TEST_F(ExchangeCodeEventsTest, TheRewardsListIsOnlyParsed) {
    auto* ok = answer<ExchangeCodeRewardsResponseEvent>(
        1, R"({"resultCode":1,"codeRewards":[{"keyId":1,"rewards":"900001,100","day":1,"value":6}]})");
    ASSERT_TRUE(ok->getResJson().HasMember("codeRewards"));
    EXPECT_EQ(ok->getResJson()["codeRewards"].Size(), 1u);
    // Valid JSON, but an array: the event ends up with an empty object instead.
    auto* bad = answer<ExchangeCodeRewardsResponseEvent>(1, "[1,2]");
    EXPECT_TRUE(bad->getResJson().IsObject());
    EXPECT_EQ(bad->getResJson().MemberCount(), 0u);
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(player->getGold(), 0);
}

}  // namespace
