/*
 * Checks the HTTP client in two modes: with scripted answers, and with real requests to a small
 * server thread on the loopback. In both, a test sends a request, the response callback copies
 * what it was given into `seen`, and the test compares those copies. Answers are delivered in
 * passes of the main loop, so a test has to step the loop before it can expect anything in `seen`.
 * The pass number recorded with an answer shows how long it was held back.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// A copy of what one callback saw. Values are copied because the tests read them after the
// callback has returned, when the client may have let go of the request and response. With a null
// response only `pass`, `thread` and `hasResponse` are filled in.
struct Seen {
    std::string tag;
    bool hasResponse = false;
    bool succeed = false;
    long code = 0;
    std::string body, error;
    unsigned requestRefs = 0;
    uint64_t pass = 0;
    std::thread::id thread;
};

class HttpStandInTest : public testenv::EngineTest {
protected:
    HttpClient* client() { return HttpClient::getInstance(); }

    // Sends like the game does: create, send, let go of its own reference.
    HttpRequest* send(const std::string& url, const std::string& tag, const std::string& body = "",
                      HttpRequest::Type type = HttpRequest::Type::POST) {
        // Starts with one reference, owned here and given up right after the send; from then on
        // the client keeps the request alive.
        auto* r = new HttpRequest();
        r->setUrl(url);
        r->setTag(tag);
        r->setRequestType(type);
        if (!body.empty()) r->setRequestData(body.data(), body.size());
        r->setResponseCallback([this](HttpClient* c, HttpResponse* resp) {
            EXPECT_EQ(c, HttpClient::getInstance());
            Seen s;
            s.pass = engine::host::frameIndex();
            s.thread = std::this_thread::get_id();
            // The client can call back with no response at all, so the fields below are read only
            // when there is one.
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
        // Not an owning pointer: it stays good while the client holds the request. A caller that
        // needs it past the answer must retain it before stepping the loop.
        return r;
    }

    std::vector<Seen> seen;
};

TEST_F(HttpStandInTest, ScriptedAnswersReachTheCallbackInALaterPass) {
    // `byTag` picks the way the answer is scripted, and `hasResponse` tells whether the callback
    // should get a response object.
    struct Case {
        const char* name;
        bool byTag;
        HttpClient::Answer answer;
        bool hasResponse;
    };
    // Its status is left at the default. The expected code is later read from the same Answer, so
    // the test need not repeat the number.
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
        // The frame index has to start again for each case to expect pass 1. A script left from an
        // earlier case could also answer in place of this one, as a tag script beats a path
        // script.
        engine::host::resetRuntime();
        seen.clear();
        if (c.byTag)
            client()->scriptByTag("tag101", c.answer);
        else
            client()->scriptByPath("/Qirn/ExchangeCodeService", c.answer);
        // Carries both the scripted tag and the scripted path, so it suits either kind of case.
        // The query is not part of the path that is matched.
        send("http://127.0.0.1:1/Qirn/ExchangeCodeService?x=1", "tag101", "code=YQ==");
        // Even an answer scripted in advance is not delivered inside send.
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
    // The delay comes on top of the usual wait for the next pass: sent at pass 0 with a delay of
    // 3, the answer arrives in pass 4, while the undelayed one arrives in pass 1.
    byTag.delayPasses = 3;
    client()->scriptByPath("/s", byPath);
    client()->scriptByTag("t", byTag);
    // Matches both scripts, and the tag decides. The next request has the same path but another
    // tag, so it falls back to the path script.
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
    // Shares its path with t1, so answering "/a" once has to choose between the two.
    send("http://h/a", "t3");
    engine::host::stepFrames(10);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(client()->pendingCount(), 3u);

    HttpClient::Answer a;
    a.body = "x";
    EXPECT_TRUE(client()->answerPending("/a", a));  // t1, the oldest on that path
    // The same call also finds a request by its tag. When nothing matches, as with "nobody", it
    // returns false.
    EXPECT_TRUE(client()->answerPending("t2", a));
    EXPECT_FALSE(client()->answerPending("nobody", a));
    // Answering only makes the answer ready; the callbacks run in the next pass, in the order the
    // answers were given.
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
    // Has no script and so gets no answer here, yet it is logged: the entry is made when the
    // request is sent, not when it is answered.
    send("http://h/q", "u", "", HttpRequest::Type::GET);
    const auto& log = client()->requestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].url, "http://h/p");
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, "code=a&platform=MTk=");
    EXPECT_EQ(log[0].tag, "t");
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].body, "");
    // One reference is the client's and one is the test's. After the step has delivered the answer
    // only the test's is left.
    EXPECT_EQ(held->getReferenceCount(), 2u);
    engine::host::step();
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
}

TEST_F(HttpStandInTest, SentDuringAPassAnswersNoEarlierThanTheNextOne) {
    HttpClient::Answer a;
    client()->scriptByTag("t", a);
    // The queued call runs inside pass 1, so the request is sent while that pass is under way and
    // its answer comes in pass 2.
    engine::runOnMainThread([this] { send("http://h/p", "t"); });
    engine::host::step();
    EXPECT_TRUE(seen.empty());
    engine::host::step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pass, 2u);
}

TEST(HttpPath, PathOfUrl) {
    // Scheme, host, port, query and fragment are dropped, a URL without a path gives "/", and a
    // bare path is accepted too.
    EXPECT_EQ(HttpClient::pathOf("http://h:8080/a/b?c=1"), "/a/b");
    EXPECT_EQ(HttpClient::pathOf("http://h"), "/");
    EXPECT_EQ(HttpClient::pathOf("/x#y"), "/x");
}

}  // namespace

// Real mode against a server of our own on the loopback only.
namespace {

// Answers `responses.size()` connections, one after the other, then stops; gives up after a few seconds.
class LoopbackServer {
public:
    // Listens before the constructor returns, so a client may connect at once, even if the server
    // thread has not reached accept yet.
    explicit LoopbackServer(std::vector<std::string> responses) : _responses(std::move(responses)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one it
        // was, for url() to use.
        addr.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 4);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the socket is listening and all members, including those declared
        // after `_thread`, have been constructed.
        _thread = std::thread([this] { serve(); });
    }
    // Joins before closing, since the thread still uses the socket and the members. The wait is
    // bounded because the polls in serve() and readRequest() time out.
    ~LoopbackServer() {
        _thread.join();
        ::close(_fd);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // Raw requests as received, in order; read after the answers arrived.
    std::vector<std::string> received() {
        // The server thread may be appending meanwhile, so the list is copied under the lock and
        // the caller gets its own.
        std::lock_guard<std::mutex> lock(_mutex);
        return _received;
    }

private:
    void serve() {
        for (const auto& response : _responses) {
            pollfd p{_fd, POLLIN, 0};
            // Waits at most 5 seconds for a connection. Without this limit a client that never
            // connects would leave accept blocked and the destructor's join hanging.
            if (::poll(&p, 1, 5000) <= 0) return;
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string req = readRequest(c);
            {
                // Recorded before the reply goes out, so a test that has its answer also finds the
                // request in received().
                std::lock_guard<std::mutex> lock(_mutex);
                _received.push_back(req);
            }
            ::send(c, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    // TCP may deliver a request in pieces, so this reads until the head and the announced body are
    // complete. On a timeout, a closed connection or an error it returns what has arrived so far.
    static std::string readRequest(int c) {
        std::string in;
        char buf[1024];
        for (;;) {
            auto headEnd = in.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                size_t want = 0;
                auto cl = in.find("Content-Length: ");
                // Only a header inside the head counts, not the same text in a body. 16 is the
                // length of "Content-Length: ". Without the header `want` stays 0 and the request
                // ends with its head, as for a plain GET.
                if (cl != std::string::npos && cl < headEnd) want = std::stoul(in.substr(cl + 16));
                // The 4 is the blank line's "\r\n\r\n". With the head ending at 120 and a body of
                // 26 bytes, reading goes on until 150 bytes are in.
                if (in.size() >= headEnd + 4 + want) return in;
            }
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return in;
            auto n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return in;
            in.append(buf, size_t(n));
        }
    }

    // Needs no lock: it is filled before the thread starts and only read by the thread afterwards.
    std::vector<std::string> _responses;
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    // Guarded by `_mutex`, as the server thread writes it and the test thread reads it.
    std::vector<std::string> _received;
};

// Builds a whole HTTP response. Content-Length is taken from the body, so "error" gives 5, and
// "Connection: close" matches serve(), which closes each connection after one reply.
std::string canned(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class HttpRealTest : public HttpStandInTest {
protected:
    void SetUp() override {
        HttpStandInTest::SetUp();
        client()->setMode(HttpClient::Mode::Real);
        // SetUp runs on the same thread as the test body, so callbacks can be compared with this
        // id to show that they were not made on a worker.
        mainThread = std::this_thread::get_id();
    }
    // Runs the main loop until n answers are in. It can return false, so callers assert the result
    // before they index `seen`.
    bool waitFor(size_t n) {
        return engine::host::runUntil([&] { return seen.size() >= n; }, 100000000, 10.0);
    }
    std::thread::id mainThread;
};

TEST_F(HttpRealTest, AnswersComeInOrderOnTheMainThreadWhateverTheStatus) {
    // The replies are handed out by order of connection, so the test also relies on the client
    // making its requests in the order they were sent.
    LoopbackServer server({canned(200, "OK", "aGVsbG8="), canned(500, "Internal Server Error", "error")});
    // Holds "+", "/", "=" and "&", characters that form encoding would change, so any re-encoding
    // shows up in the comparison with the raw request.
    const std::string body = "code=a+b/c==&platform=MTk=";
    send(server.url("/first"), "tag101", body);
    send(server.url("/second"), "tag201", "", HttpRequest::Type::GET);
    seen.reserve(2);
    ASSERT_TRUE(waitFor(2));
    // waitFor is content with more than two answers, so the exact number is checked separately.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].tag, "tag101");
    EXPECT_TRUE(seen[0].succeed);
    EXPECT_EQ(seen[0].code, 200);
    EXPECT_EQ(seen[0].body, "aGVsbG8=");
    EXPECT_EQ(seen[0].requestRefs, 2u);
    EXPECT_EQ(seen[0].thread, mainThread);
    EXPECT_EQ(seen[1].thread, mainThread);
    EXPECT_EQ(seen[1].tag, "tag201");
    EXPECT_TRUE(seen[1].succeed);  // an HTTP answer, however bad, is not a transport failure
    EXPECT_EQ(seen[1].code, 500);
    EXPECT_EQ(seen[1].body, "error");

    auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    // rfind with position 0 can only match at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(got[0].rfind("POST /first ", 0), 0u) << got[0];
    EXPECT_EQ(got[0].substr(got[0].size() - body.size()), body);  // bytes as given, no encoding
    EXPECT_EQ(got[1].rfind("GET /second ", 0), 0u) << got[1];
    // Having both answers does not mean that the worker threads have ended, so the test waits for
    // them before it finishes.
    EXPECT_TRUE(engine::host::runUntil([] { return engine::liveWorkers() == 0; }, 100000000, 10.0));
}

TEST_F(HttpRealTest, AnswerReadyInsideSendStillWaitsForTheNextPass) {
    LoopbackServer server({canned(200, "OK", "x")});
    auto* r = new HttpRequest();
    r->setUrl(server.url("/p"));
    r->setRequestType(HttpRequest::Type::GET);
    r->setResponseCallback([&](HttpClient*, HttpResponse* resp) {
        seen.push_back(Seen{});
        seen.back().hasResponse = resp != nullptr;
    });
    engine::setWorkerMode(engine::WorkerMode::Inline);  // the answer is ready inside send, yet waits
    // The request runs on this thread here, so the reply has to come from the server's own thread.
    client()->send(r);
    r->release();
    EXPECT_TRUE(seen.empty());
    // One step is enough, with no waiting: the answer was ready before send returned.
    engine::host::step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].hasResponse);
}

TEST_F(HttpRealTest, RefusedConnectionIsATransportFailure) {
    // A port that was just free and has nobody listening.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one. The socket is bound
    // but never listens, and is closed once its number is known.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);

    send("http://127.0.0.1:" + std::to_string(port) + "/x", "tag101", "code=a");
    ASSERT_TRUE(waitFor(1));
    // A failed connection still brings a response object, with code 0 and an error text, in the
    // same form as the scripted transport failure.
    EXPECT_TRUE(seen[0].hasResponse);
    EXPECT_FALSE(seen[0].succeed);
    EXPECT_EQ(seen[0].code, 0);
    EXPECT_FALSE(seen[0].error.empty());
}

}  // namespace
