#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type t) { _type = t; }
    Type getRequestType() const { return _type; }
    // Sent as given: no URL encoding.
    void setRequestData(const char* data, size_t len) { _data.assign(data, data + len); }
    const char* getRequestData() const { return _data.empty() ? nullptr : _data.data(); }
    size_t getRequestDataSize() const { return _data.size(); }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setResponseCallback(ResponseCallback cb) { _callback = std::move(cb); }
    const ResponseCallback& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<char> _data;
    std::string _tag;
    std::vector<std::string> _headers;
    ResponseCallback _callback;
};

// Holds its request for as long as it lives.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // True whenever an HTTP answer arrived, whatever its status; false on a transport failure.
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _code; }
    std::vector<char>* getResponseData() { return &_data; }
    const char* getErrorBuffer() const { return _error.c_str(); }

    void setSucceed(bool v) { _succeed = v; }
    void setResponseCode(long c) { _code = c; }
    void setResponseData(const std::vector<char>& d) { _data = d; }
    void setErrorBuffer(const std::string& e) { _error = e; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _code = 0;
    std::vector<char> _data;
    std::string _error;
};

// Real mode: one libcurl worker, first in first out; answers come back through the
// main-thread queue. Stand-in mode (the default, so nothing leaves the machine unless
// asked): answers are scripted by tag or URL path, or given by hand later.
class HttpClient {
public:
    static HttpClient* getInstance();
    static HttpClient* isInstance();
    static void destroyInstance();

    // Retains the request until its callback has run.
    void send(HttpRequest* request);

    enum class Mode { Real, StandIn };
    void setMode(Mode m) { _mode = m; }
    Mode getMode() const { return _mode; }
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }

    // Stand-in answers. delayPasses 0 answers in the first pass after the send.
    struct Answer {
        bool succeed = true;
        long status = 200;
        std::string body;
        std::string error;
        int delayPasses = 0;
        bool noResponse = false;  // the callback gets null
    };
    // A tag script wins over a path script; scripts stay until reset.
    void scriptByTag(const std::string& tag, const Answer& a);
    void scriptByPath(const std::string& path, const Answer& a);
    // Unscripted requests wait here, oldest first.
    size_t pendingCount() const { return _pending.size(); }
    // Answers the oldest pending request whose tag or URL path equals key ("" = any).
    bool answerPending(const std::string& key, const Answer& a);

    struct LoggedRequest {
        std::string url, method, body, tag;
    };
    const std::vector<LoggedRequest>& requestLog() const { return _log; }
    void clearRequestLog() { _log.clear(); }

    // "/a/b" of "http://host:port/a/b?x".
    static std::string pathOf(const std::string& url);

    struct Shared;

private:
    HttpClient();
    ~HttpClient();
    void deliverLater(HttpRequest* request, const Answer& a);
    void sendReal(HttpRequest* request);

    Mode _mode = Mode::StandIn;
    int _connectTimeout = 30;
    int _readTimeout = 60;
    std::vector<std::pair<std::string, Answer>> _tagScripts, _pathScripts;
    std::vector<HttpRequest*> _pending;
    std::vector<LoggedRequest> _log;
    std::shared_ptr<Shared> _shared;
};

}  // namespace network
}  // namespace engine
