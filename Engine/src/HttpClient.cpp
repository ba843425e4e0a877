/*
 * Sends HTTP requests either through libcurl on one background worker or against scripted answers,
 * and hands each result to the request's callback on the main thread. Both routes end in atPass
 * and deliver, so an answer arrives no earlier than the frame after the send. A request is
 * retained in send, and that reference travels with it until deliver or the client's destructor
 * releases it. State the worker needs sits in Shared, held by shared_ptr, so it outlives a
 * destroyed client.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace engine {
namespace network {

namespace {
HttpClient* g_instance = nullptr;

// Holds copies of what the transfer needs, so the worker carries the request pointer along without
// reading through it.
struct Job {
    HttpRequest* request;  // opaque to the worker: Ref counts are main-thread only
    uint64_t sentAt;
    std::string url;
    bool post;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout, readTimeout;
};

// libcurl may call this many times per reply, so chunks are appended. Returning less than the
// bytes offered would make it abort the transfer.
size_t appendBody(char* ptr, size_t size, size_t n, void* user) {
    auto* out = static_cast<std::vector<char>*>(user);
    out->insert(out->end(), ptr, ptr + size * n);
    return size * n;
}

// Runs one blocking transfer. Success means the exchange completed, not that the server agreed: a
// 404 reply gives succeed true with status 404, while a refused connection gives false with status
// 0.
HttpClient::Answer perform(const Job& job) {
    HttpClient::Answer a;
    a.status = 0;
    CURL* curl = curl_easy_init();
    if (!curl) {
        a.succeed = false;
        a.error = "curl_easy_init failed";
        return a;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    std::vector<char> data;
    curl_slist* headers = nullptr;
    // The list must stay alive until the transfer is over, so it is freed after curl_easy_perform.
    for (const auto& h : job.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Keeps libcurl from using signals for timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Local servers are reached directly even when the environment sets a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.readTimeout);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &data);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so
        // job must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(job.body.size()));
        // An empty vector may give a null pointer, and with null libcurl would ask a read callback
        // for the body instead.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    }
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        a.succeed = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
        a.body.assign(data.begin(), data.end());
    } else {
        a.succeed = false;
        // The buffer holds the more detailed message, but libcurl can leave it empty; the generic
        // text then stands in.
        a.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    }
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return a;
}
}  // namespace

// The mutex guards jobs and workerRunning. The cancelled flag is atomic because it is read without
// the lock.
struct HttpClient::Shared {
    std::mutex mutex;
    std::deque<Job> jobs;
    bool workerRunning = false;
    std::atomic<bool> cancelled{false};
};

namespace {
// Runs fn in the queue step of pass `due` or later, never in the pass that queued it;
// once the client is gone fn runs at once so nothing lingers in the queue.
void atPass(const std::shared_ptr<HttpClient::Shared>& sh, uint64_t due, std::function<void()> fn) {
    // The lambda is mutable so that fn can be moved on into the next queue entry when the pass is
    // still too early.
    runOnMainThread([sh, due, fn = std::move(fn)]() mutable {
        if (sh->cancelled || host::frameIndex() >= due)
            fn();
        else
            atPass(sh, due, std::move(fn));
    });
}

// Main thread: builds the response, runs the callback, lets go of both.
void deliver(const std::shared_ptr<HttpClient::Shared>& sh, HttpRequest* request, const HttpClient::Answer& a) {
    // After the client is gone only the reference is dropped; the callback does not run.
    if (sh->cancelled || !g_instance) {
        request->release();
        return;
    }
    HttpResponse* response = nullptr;
    if (!a.noResponse) {
        // The response keeps its own reference to the request. Both are released after the
        // callback, so a callback that wants them longer must retain them. With noResponse it
        // receives null.
        response = new HttpResponse(request);
        response->setSucceed(a.succeed);
        response->setResponseCode(a.status);
        response->setResponseData(std::vector<char>(a.body.begin(), a.body.end()));
        response->setErrorBuffer(a.error);
    }
    auto cb = request->getResponseCallback();
    if (cb) cb(g_instance, response);
    if (response) response->release();
    request->release();
}
}  // namespace

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request) _request->retain();
}
HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) {}

// Requests already queued for delivery are released by deliver once it sees the flag; those in
// _pending have no queue entry, so they are released here.
HttpClient::~HttpClient() {
    _shared->cancelled = true;
    for (auto* r : _pending) r->release();
}

HttpClient* HttpClient::getInstance() {
    if (!g_instance) g_instance = new HttpClient();
    return g_instance;
}
HttpClient* HttpClient::isInstance() { return g_instance; }
void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Cuts off scheme, host, query and fragment: /a/b?x=1 after the host gives /a/b, and a bare host
// gives a single slash. Text without a scheme is read as a path from its first character.
std::string HttpClient::pathOf(const std::string& url) {
    size_t start = 0;
    auto scheme = url.find("://");
    if (scheme != std::string::npos) {
        start = url.find('/', scheme + 3);
        if (start == std::string::npos) return "/";
    }
    auto end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void HttpClient::scriptByTag(const std::string& tag, const Answer& a) { _tagScripts.emplace_back(tag, a); }
void HttpClient::scriptByPath(const std::string& path, const Answer& a) { _pathScripts.emplace_back(path, a); }

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        assertLog(false, "HttpClient::send: null request");
        return;
    }
    request->retain();
    const bool post = request->getRequestType() == HttpRequest::Type::POST;
    const char* data = request->getRequestData();
    // Logged before the mode is looked at, so real and scripted sends both show up.
    _log.push_back({request->getUrl(), post ? "POST" : "GET",
                    data ? std::string(data, request->getRequestDataSize()) : std::string(), request->getTag()});
    if (_mode == Mode::Real) {
        sendReal(request);
        return;
    }
    // The latest script for a key counts.
    for (auto it = _tagScripts.rbegin(); it != _tagScripts.rend(); ++it)
        if (it->first == request->getTag()) return deliverLater(request, it->second);
    const std::string path = pathOf(request->getUrl());
    for (auto it = _pathScripts.rbegin(); it != _pathScripts.rend(); ++it)
        if (it->first == path) return deliverLater(request, it->second);
    // No script matched, tags having been tried before paths. The request waits here until
    // answerPending or the destructor takes it.
    _pending.push_back(request);
}

// Answers the oldest waiting request whose tag or path equals the key, one per call; an empty key
// takes the oldest of all. Returns false when nothing matches.
bool HttpClient::answerPending(const std::string& key, const Answer& a) {
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        HttpRequest* r = *it;
        if (key.empty() || r->getTag() == key || pathOf(r->getUrl()) == key) {
            _pending.erase(it);
            deliverLater(r, a);
            return true;
        }
    }
    return false;
}

void HttpClient::deliverLater(HttpRequest* request, const Answer& a) {
    auto sh = _shared;
    // Negative delays count as 0. Sent on frame 10, an answer with delay 0 is due on frame 11 and
    // one with delay 3 on frame 14.
    int delay = a.delayPasses < 0 ? 0 : a.delayPasses;
    atPass(sh, host::frameIndex() + 1 + uint64_t(delay), [sh, request, a] { deliver(sh, request, a); });
}

void HttpClient::sendReal(HttpRequest* request) {
    static std::once_flag curlInit;
    // Global setup has to finish before the first worker uses libcurl.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Job job{request,
            host::frameIndex(),
            request->getUrl(),
            request->getRequestType() == HttpRequest::Type::POST,
            std::vector<char>(),
            request->getHeaders(),
            long(_connectTimeout),
            long(_readTimeout)};
    if (request->getRequestData())
        job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    auto sh = _shared;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(sh->mutex);
        sh->jobs.push_back(std::move(job));
        // The flag is set under the same lock as the push, so two sends cannot both start a
        // worker.
        if (!sh->workerRunning) start = sh->workerRunning = true;
    }
    if (!start) return;
    // The one worker lives while there is work, so idle tests see no live worker.
    startDetachedWorker([sh] {
        for (;;) {
            Job next;
            {
                std::lock_guard<std::mutex> lock(sh->mutex);
                if (sh->jobs.empty()) {
                    // Cleared under the lock that saw the queue empty. A later send therefore
                    // finds the flag down and starts a new worker, and no job is left behind.
                    sh->workerRunning = false;
                    break;
                }
                next = std::move(sh->jobs.front());
                sh->jobs.pop_front();
            }
            Answer a;
            // Remaining jobs are still taken after cancellation, without network traffic, so that
            // each request reaches deliver and is released on the main thread.
            if (sh->cancelled) {
                a.succeed = false;
                a.error = "cancelled";
            } else {
                a = perform(next);
            }
            HttpRequest* r = next.request;
            // Counts from the send, not from the reply: a job sent on frame 20 is due on 21, so a
            // reply that comes in on frame 50 goes out at the next queue run.
            atPass(sh, next.sentAt + 1, [sh, r, a] { deliver(sh, r, a); });
        }
        jni::detachCurrentThread();
    });
}

}  // namespace network
}  // namespace engine
