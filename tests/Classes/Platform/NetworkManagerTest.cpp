/*
 * Checks the exchange-code requests that the network manager sends and the events and tips it
 * makes of the answers. No real server takes part: the HTTP client logs each request, and the
 * tests script an answer by the request's tag or answer a pending one by hand. The tag ties it all
 * together, since it decides which of the three events an answer becomes. After a send,
 * engine::host::step() has to run before events and tips can be compared.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "Platform/NetworkManager.h"
#include "engine/Base64.h"
#include "engine/HttpClient.h"
#include "engine/UserDefault.h"

// The answer tables name only the fields that matter to each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using engine::network::HttpClient;
using Lines = std::vector<std::string>;

// The encoding used for request fields and for answer bodies, so the tables can show readable
// JSON.
std::string b64(const std::string& s) { return engine::base64Encode(s, engine::kStandardBase64Alphabet); }

// Records the three answer events under short names, so that a line shows which request was
// answered, with what code and what text.
class NetworkManagerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        newGame();
        // Starting a new game comes first, so nothing it might send is counted among a test's
        // requests.
        client()->clearRequestLog();
        listen<ExchangeCodeResponseEvent>("code");
        listen<ExchangeCodeKovoResponseEvent>("kovo");
        listen<ExchangeCodeRewardsResponseEvent>("list");
    }
    void TearDown() override {
        NetworkManager::destroyInstance();
        PlatformTest::TearDown();
    }
    template <class E>
    void listen(const char* name) {
        // The recorder puts the name in front, giving lines such as "code 103 error". With an
        // empty text the line ends in a blank, which is why the tables expect "code 103 " with a
        // trailing space.
        recorder->listen<E>(name, [](E* e) { return std::to_string(e->getCode()) + " " + e->getResStr(); });
    }
    static HttpClient* client() { return HttpClient::getInstance(); }
    static NetworkManager* net() { return NetworkManager::getInstance(); }
    // The answer events heard, without the other notices.
    Lines answers() const {
        Lines out;
        // The names are matched at the start of the line only, and the order of arrival is kept.
        for (const auto& l : recorder->lines)
            if (l.rfind("code", 0) == 0 || l.rfind("kovo", 0) == 0 || l.rfind("list", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(NetworkManagerTest, RequestsCarryTheLowerCasedCodeAndPlatformInBase64) {
    net()->sendExchangeCodeRequest("AbC7");
    net()->sendExchangeCodeKovoRequest("KOVO-1");
    net()->sendExchangeCodeRewardsRequest();
    const auto& log = client()->requestLog();
    // An assert and not an expect, because the lines below index into the log.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].url, "http://127.0.0.1:8080/Qirn/ExchangeCodeService");
    EXPECT_EQ(log[0].method, "POST");
    // "AbC7" is lower-cased first and encoded afterwards; the other way round would damage the
    // Base64 text, where case matters.
    EXPECT_EQ(log[0].body, "code=" + b64("abc7") + "&platform=" + b64("19"));
    EXPECT_EQ(log[0].tag, "tag101");
    EXPECT_EQ(log[1].url, "http://127.0.0.1:8080/Qirn/ExchangeCodeKovoService");
    // "MTk=" is the Base64 form of "19", written out here to check the encoding itself without the
    // helper.
    EXPECT_EQ(log[1].body, "code=" + b64("kovo-1") + "&platform=MTk=");
    EXPECT_EQ(log[1].tag, "tag202");
    EXPECT_EQ(log[2].url, "http://127.0.0.1:8080/Qirn/ExchangeCodeRewardsService");
    // The list request has no parameters, so its body is empty.
    EXPECT_EQ(log[2].body, "");
    EXPECT_EQ(log[2].tag, "tag201");
    EXPECT_TRUE(engine::logSink().hasLine("request->getUrl()=http://127.0.0.1:8080/Qirn/ExchangeCodeKovoService"));
}

TEST_F(NetworkManagerTest, TheServiceAddressIsASetting) {
    struct Case {
        const char* setting;
        const char* url;
    } cases[] = {
        {"https://gift.test:8443", "https://gift.test:8443/Qirn/ExchangeCodeService"},
        {"http://10.0.0.2/", "http://10.0.0.2/Qirn/ExchangeCodeService"},
        {"ftp://gift.test", "http://127.0.0.1:8080/Qirn/ExchangeCodeService"},
        {"http://bad host", "http://127.0.0.1:8080/Qirn/ExchangeCodeService"},
        {"https://", "http://127.0.0.1:8080/Qirn/ExchangeCodeService"},
    };
    for (const auto& c : cases) {
        client()->clearRequestLog();
        NetworkManager::setBaseAddress(c.setting);
        net()->sendExchangeCodeRequest("x");
        ASSERT_EQ(client()->requestLog().size(), 1u);
        EXPECT_EQ(client()->requestLog()[0].url, c.url) << c.setting;
    }
}

// Every answer of the service, good, refused, broken or hostile.
TEST_F(NetworkManagerTest, AnswersBecomeTheirEventsWithCheckedContent) {
    // A hundred thousand open brackets: the answer must end as an ordinary 103 and not exhaust the
    // stack while it is parsed.
    std::string deep(100000, '[');
    // Event code 1 means that the answer was well formed, not that the code was accepted:
    // resultCode 3 also arrives as code 1, with its own tip. Rewards are needed only with
    // resultCode 1 and must be pairs of id and count, so "111002,2,900001" fails for its third,
    // single number. Broken content gives 103 with an empty text, except the plain body "error",
    // which is passed on. A failed connection gives 101; a missing response object gives only the
    // tip for 102 and no event.
    struct Case {
        const char* what;
        bool kovo;
        HttpClient::Answer answer;
        Lines events;
        Lines tips;
    } cases[] = {
        {"a good answer", false, {true, 200, b64(R"({"resultCode":1,"rewards":"111002,2,900001,100","x":[1]})")},
         {R"(code 1 {"resultCode":1,"rewards":"111002,2,900001,100"})"}, {"tip 兑换成功"}},
        {"a good channel answer", true, {true, 200, b64(R"({"resultCode":1,"rewards":"600001,1"})")},
         {R"(kovo 1 {"resultCode":1,"rewards":"600001,1"})"}, {"tip 兑换成功"}},
        {"a refused code", false, {true, 200, b64(R"({"resultCode":3})")}, {R"(code 1 {"resultCode":3})"},
         {"tip 兑换码已过期"}},
        {"the body error", false, {true, 200, "error"}, {"code 103 error"}, {"tipKey NetWorkTip103"}},
        {"status 500", false, {true, 500, b64(R"({"resultCode":1,"rewards":"111002,2"})")}, {"code 103 "},
         {"tipKey NetWorkTip103"}},
        {"no connection", true, {false, 0, "", "refused"}, {"kovo 101 "}, {"tipKey NetWorkTip101"}},
        {"no response object", false, {true, 200, "", "", 0, true}, {}, {"tipKey NetWorkTip102"}},
        {"not Base64", false, {true, 200, "eyJyZXN1bHRDb2RlIjoxfQ==!"}, {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"Base64 with a gap", false, {true, 200, "eyJyZXN1bH RDb2RlIjozfQ=="}, {"code 103 "},
         {"tipKey NetWorkTip103"}},
        {"not JSON", false, {true, 200, b64("resultCode=1")}, {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"a root array", false, {true, 200, b64("[1]")}, {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"a text result code", false, {true, 200, b64(R"({"resultCode":"1","rewards":"111002,2"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"no rewards", false, {true, 200, b64(R"({"resultCode":1})")}, {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"rewards not a text", false, {true, 200, b64(R"({"resultCode":1,"rewards":[111002,2]})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"an odd list", false, {true, 200, b64(R"({"resultCode":1,"rewards":"111002,2,900001"})")}, {"code 103 "},
         {"tipKey NetWorkTip103"}},
        {"a negative count", false, {true, 200, b64(R"({"resultCode":1,"rewards":"900001,-500"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"a zero count", false, {true, 200, b64(R"({"resultCode":1,"rewards":"111002,0"})")}, {"code 103 "},
         {"tipKey NetWorkTip103"}},
        {"a huge count", false, {true, 200, b64(R"({"resultCode":1,"rewards":"900001,99999999999"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"a member removal kind", false, {true, 200, b64(R"({"resultCode":1,"rewards":"200001,1"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"an item without its row", false, {true, 200, b64(R"({"resultCode":1,"rewards":"199999,1"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"junk among numbers", false, {true, 200, b64(R"({"resultCode":1,"rewards":"111002,2x"})")},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"deep nesting", false, {true, 200, b64(deep)}, {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"an oversized body", false, {true, 200, std::string(NetworkManager::kMaxBodyBytes + 4, 'A')},
         {"code 103 "}, {"tipKey NetWorkTip103"}},
        {"broken UTF-8", false, {true, 200, b64("{\"resultCode\":3,\"m\":\"\xff\xfe\"}")}, {"code 103 "},
         {"tipKey NetWorkTip103"}},
    };
    for (const auto& c : cases) {
        recorder->clear();
        hooks.clear();
        // The tag must belong to the request sent below, or the scripted answer would not reach
        // it.
        const char* tag = c.kovo ? "tag202" : "tag101";
        client()->scriptByTag(tag, c.answer);
        if (c.kovo) net()->sendExchangeCodeKovoRequest("code");
        else net()->sendExchangeCodeRequest("code");
        engine::host::step();
        // Events and tips are compared apart, since an answer can give a tip without an event.
        EXPECT_EQ(answers(), c.events) << c.what;
        EXPECT_EQ(hooks, c.tips) << c.what;
    }
}

TEST_F(NetworkManagerTest, RewardListAnswers) {
    // As with the codes, resultCode 1 needs its content: without "codeRewards" it becomes 103 with
    // an empty text. The refusal with resultCode 2 passes without it and keeps its text.
    struct Case {
        const char* what;
        HttpClient::Answer answer;
        Lines events;
    } cases[] = {
        {"a list", {true, 200, b64(R"({"resultCode":1,"codeRewards":[{"day":1}]})")},
         {R"(list 1 {"resultCode":1,"codeRewards":[{"day":1}]})"}},
        {"a list without its rewards", {true, 200, b64(R"({"resultCode":1})")}, {"list 103 "}},
        {"a refusal", {true, 200, b64(R"({"resultCode":2})")}, {R"(list 1 {"resultCode":2})"}},
    };
    for (const auto& c : cases) {
        recorder->clear();
        client()->scriptByTag("tag201", c.answer);
        net()->sendExchangeCodeRewardsRequest();
        engine::host::step();
        EXPECT_EQ(answers(), c.events) << c.what;
    }
}

TEST_F(NetworkManagerTest, AnswersArriveInAnyOrderAndEachFindsItsEvent) {
    net()->sendExchangeCodeRequest("a");
    net()->sendExchangeCodeRewardsRequest();
    net()->sendExchangeCodeKovoRequest("b");
    // Nothing is scripted here, so all three requests stay open until they are answered by hand.
    ASSERT_EQ(client()->pendingCount(), 3u);
    // Sent as 101, 201, 202 but answered as 202, 201, 101. The events follow the order of the
    // answers, and each finds its kind by its tag, even though all are handled in one frame.
    client()->answerPending("tag202", {true, 200, b64(R"({"resultCode":4})")});
    client()->answerPending("tag201", {true, 200, b64(R"({"resultCode":2})")});
    client()->answerPending("tag101", {true, 200, "error"});
    engine::host::step();
    EXPECT_EQ(answers(), (Lines{R"(kovo 1 {"resultCode":4})", R"(list 1 {"resultCode":2})", "code 103 error"}));
}

TEST_F(NetworkManagerTest, TheEventParsesItsCheckedText) {
    // Serves only as a sign that the listener ran; after the frame it is compared with null and
    // not read through.
    ExchangeCodeResponseEvent* heard = nullptr;
    GameEvent::addGameEventListener(typeid(ExchangeCodeResponseEvent), this, [&](engine::EventCustom* e) {
        heard = static_cast<ExchangeCodeResponseEvent*>(e);
        // A failed assert returns from the lambda only, which is enough to keep the member lookups
        // below from running on something that is no object.
        ASSERT_TRUE(heard->getResJson().IsObject());
        EXPECT_EQ(heard->getResJson()["resultCode"].GetInt(), 1);
        EXPECT_STREQ(heard->getResJson()["rewards"].GetString(), "111002,2");
    });
    client()->scriptByTag("tag101", {true, 200, b64(R"({"resultCode":1,"rewards":"111002,2"})")});
    net()->sendExchangeCodeRequest("c");
    engine::host::step();
    EXPECT_NE(heard, nullptr);
    // The listener holds a reference to the local variable above, so it must be gone before the
    // test returns.
    GameEvent::removeAllGameEventListener(this);
}

}  // namespace
