#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

struct Seen {
    std::string tag;
    bool hasResponse = false;
    bool succeed = false;
    long code = 0;
    std::string body, error;
    unsigned requestRefs = 0;
    uint64_t pass = 0;
};

class HttpStandInTest : public testenv::EngineTest {
protected:
    HttpClient* client() { return HttpClient::getInstance(); }

    // Sends like the game does: create, send, let go of its own reference.
    HttpRequest* send(const std::string& url, const std::string& tag, const std::string& body = "",
                      HttpRequest::Type type = HttpRequest::Type::POST) {
        auto* r = new HttpRequest();
        r->setUrl(url);
        r->setTag(tag);
        r->setRequestType(type);
        if (!body.empty()) r->setRequestData(body.data(), body.size());
        r->setResponseCallback([this](HttpClient* c, HttpResponse* resp) {
            EXPECT_EQ(c, HttpClient::getInstance());
            Seen s;
            s.pass = engine::host::frameIndex();
            s.hasResponse = resp != nullptr;
            if (resp) {
                s.tag = resp->getHttpRequest()->getTag();
                s.succeed = resp->isSucceed();
                s.code = resp->getResponseCode();
                s.body.assign(resp->getResponseData()->begin(), resp->getResponseData()->end());
                s.error = resp->getErrorBuffer();
                s.requestRefs = resp->getHttpRequest()->getReferenceCount();
            }
            seen.push_back(s);
        });
        client()->send(r);
        r->release();
        return r;
    }

    std::vector<Seen> seen;
};

TEST_F(HttpStandInTest, ScriptedAnswersReachTheCallbackInALaterPass) {
    struct Case {
        const char* name;
        bool byTag;
        HttpClient::Answer answer;
        bool hasResponse;
    };
    HttpClient::Answer ok;
    ok.body = "ZGF0YQ==";
    HttpClient::Answer serverError;
    serverError.status = 500;
    serverError.body = "error";
    HttpClient::Answer failed;
    failed.succeed = false;
    failed.status = 0;
    failed.error = "Connection refused";
    HttpClient::Answer none;
    none.noResponse = true;
    const Case cases[] = {
        {"ok by path", false, ok, true},
        {"status 500 still an answer", true, serverError, true},
        {"transport failure", true, failed, true},
        {"no response object", false, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::host::resetRuntime();
        seen.clear();
        if (c.byTag)
            client()->scriptByTag("tag101", c.answer);
        else
            client()->scriptByPath("/Qirn/ExchangeCodeService", c.answer);
        send("http://127.0.0.1:1/Qirn/ExchangeCodeService?x=1", "tag101", "code=YQ==");
        EXPECT_TRUE(seen.empty());
        engine::host::step();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].pass, 1u);
        EXPECT_EQ(seen[0].hasResponse, c.hasResponse);
        if (!c.hasResponse) continue;
        EXPECT_EQ(seen[0].succeed, c.answer.succeed);
        EXPECT_EQ(seen[0].code, c.answer.status);
        EXPECT_EQ(seen[0].body, c.answer.body);
        EXPECT_EQ(seen[0].error, c.answer.error);
        // Held by the client and by the response once the game has let go.
        EXPECT_EQ(seen[0].requestRefs, 2u);
    }
}

TEST_F(HttpStandInTest, TagScriptWinsOverPathAndDelayCountsPasses) {
    HttpClient::Answer byPath;
    byPath.body = "path";
    HttpClient::Answer byTag;
    byTag.body = "tag";
    byTag.delayPasses = 3;
    client()->scriptByPath("/s", byPath);
    client()->scriptByTag("t", byTag);
    send("http://h/s", "t");
    send("http://h/s", "other");
    engine::host::step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "path");
    engine::host::stepFrames(2);
    EXPECT_EQ(seen.size(), 1u);
    engine::host::step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "tag");
    EXPECT_EQ(seen[1].pass, 4u);
}

TEST_F(HttpStandInTest, UnscriptedRequestsWaitUntilAnsweredOldestFirst) {
    send("http://h/a", "t1");
    send("http://h/b", "t2");
    send("http://h/a", "t3");
    engine::host::stepFrames(10);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(client()->pendingCount(), 3u);

    HttpClient::Answer a;
    a.body = "x";
    EXPECT_TRUE(client()->answerPending("/a", a));  // t1, the oldest on that path
    EXPECT_TRUE(client()->answerPending("t2", a));
    EXPECT_FALSE(client()->answerPending("nobody", a));
    EXPECT_TRUE(seen.empty());
    engine::host::step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].tag, "t1");
    EXPECT_EQ(seen[1].tag, "t2");
    EXPECT_EQ(client()->pendingCount(), 1u);
    EXPECT_TRUE(client()->answerPending("", a));
    engine::host::step();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].tag, "t3");
}

TEST_F(HttpStandInTest, EveryRequestIsLoggedAndFreedAfterItsAnswer) {
    HttpClient::Answer a;
    client()->scriptByTag("t", a);
    HttpRequest* held = send("http://h/p", "t", "code=a&platform=MTk=");
    held->retain();  // watch the count drop back once the client is done
    send("http://h/q", "u", "", HttpRequest::Type::GET);
    const auto& log = client()->requestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].url, "http://h/p");
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, "code=a&platform=MTk=");
    EXPECT_EQ(log[0].tag, "t");
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].body, "");
    EXPECT_EQ(held->getReferenceCount(), 2u);
    engine::host::step();
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
}

TEST_F(HttpStandInTest, SentDuringAPassAnswersNoEarlierThanTheNextOne) {
    HttpClient::Answer a;
    client()->scriptByTag("t", a);
    engine::runOnMainThread([this] { send("http://h/p", "t"); });
    engine::host::step();
    EXPECT_TRUE(seen.empty());
    engine::host::step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pass, 2u);
}

TEST(HttpPath, PathOfUrl) {
    EXPECT_EQ(HttpClient::pathOf("http://h:8080/a/b?c=1"), "/a/b");
    EXPECT_EQ(HttpClient::pathOf("http://h"), "/");
    EXPECT_EQ(HttpClient::pathOf("/x#y"), "/x");
}

}  // namespace
