/*
 * Sends gift codes and reward queries to a configurable server and turns the answers into game
 * events. Requests go out through send, which marks each with a tag; onHttpRequestCompleted reads
 * the tag back and sorts out transport failures, then handleRequest decodes, checks and posts the
 * event the tag selects. A good answer is Base64 around a JSON object with an integer resultCode.
 * Gift-code answers are rebuilt from checked values before listeners see them. A failure shows a
 * tip and, for a known tag, still posts its event, so the requester hears back.
 */
#include "Platform/NetworkManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveDataTarget.h"
#include "Platform/PlatformHooks.h"
#include "engine/Base64.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

const char* const NetworkManager::kDefaultBaseAddress = "http://127.0.0.1:8080";
const char* const NetworkManager::kBaseAddressKey = "giftCodeServer";

namespace {

const char* const kCodePath = "/Qirn/ExchangeCodeService";
const char* const kKovoPath = "/Qirn/ExchangeCodeKovoService";
const char* const kRewardsPath = "/Qirn/ExchangeCodeRewardsService";
// The tag is the only link from an answer to its kind, so the tags must stay distinct and each
// needs its branch in handleRequest.
const char* const kCodeTag = "tag101";
const char* const kRewardsTag = "tag201";
const char* const kKovoTag = "tag202";
const size_t kLoggedBytes = 200;

bool isAddress(const std::string& a) {
    bool scheme = a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
    size_t hostAt = a.find("//") + 2;
    if (!scheme || a.size() <= hostAt) return false;
    // A service path is appended to this text, and a query or fragment mark would swallow it;
    // spaces, control and non-ASCII bytes are refused too.
    for (unsigned char c : a)
        if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#') return false;
    return true;
}

// Log lines carry at most the start of outside text.
std::string clipped(const std::string& text) {
    return text.size() <= kLoggedBytes ? text : text.substr(0, kLoggedBytes) + "...";
}

// The table a granted reward kind lives in; null for kinds a gift cannot grant.
const char* rewardTable(int keyId) {
    // Integer division leaves the kind: 300012 / 100000 is 3, which is compared with the DROP_
    // constants.
    switch (keyId / 100000) {
        case DROP_ITEM: return "Item";
        case DROP_HUNSHI: return "Hunshi";
        case DROP_MONEY: return "Money";
        default: return nullptr;
    }
}

// Shared by both answer checks: on true, doc is an object with an int resultCode, so callers may
// read it without asking. On false, reason says why.
bool parseObject(const std::string& json, rapidjson::Document& doc, std::string& reason) {
    // Iterative: a deeply nested answer cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        reason = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        reason = "the root is not an object";
        return false;
    }
    if (!doc.HasMember("resultCode") || !doc["resultCode"].IsInt()) {
        reason = "no integer \"resultCode\"";
        return false;
    }
    return true;
}

std::string render(const rapidjson::Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

}  // namespace

std::string NetworkManager::getBaseAddress() {
    std::string a = engine::UserDefault::getInstance()->getStringForKey(kBaseAddressKey, "");
    if (a.empty()) return kDefaultBaseAddress;
    while (!a.empty() && a.back() == '/') a.pop_back();
    // Trailing slashes went because the service paths begin with one. A setting of slashes only is
    // empty by now and fails here, giving the default.
    if (!isAddress(a)) {
        engine::log("NetworkManager: the gift-code server setting is no http(s) address, the default is used");
        return kDefaultBaseAddress;
    }
    return a;
}

// Stored as given; getBaseAddress checks it whenever a request is built, so a change applies from
// the next send.
void NetworkManager::setBaseAddress(const std::string& address) {
    engine::UserDefault::getInstance()->setStringForKey(kBaseAddressKey, address);
}

void NetworkManager::base64Encode(std::string& text) { text = engine::base64Encode(text, engine::kStandardBase64Alphabet); }

// Decodes in place; text is left as it was when false is returned.
bool NetworkManager::base64Decode(std::string& text) {
    // The engine's decoder skips strange characters; an answer must not have any.
    if (text.size() % 4 != 0) return false;
    // Padding may stand only at the end and be at most two long: "YWI=" passes, "YW=I" fails on
    // the letter after the mark, "Y===" on the count. A line break anywhere is refused as well.
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') ++pad;
        else if (!alpha || pad > 0) return false;
    }
    if (pad > 2) return false;
    bool ok = false;
    std::string out = engine::base64Decode(text, engine::kStandardBase64Alphabet, &ok);
    if (!ok) return false;
    text = std::move(out);
    return true;
}

void NetworkManager::sendExchangeCodeRequest(std::string code) { sendCode(std::move(code), kCodePath, kCodeTag, false); }

void NetworkManager::sendExchangeCodeKovoRequest(std::string code) {
    sendCode(std::move(code), kKovoPath, kKovoTag, true);
}

void NetworkManager::sendCode(std::string code, const char* path, const char* tag, bool logUrl) {
    std::string platform = std::to_string(DataManager::kPlatform);
    // Lower case must come before encoding, since Base64 text is case-sensitive: "AB12" becomes
    // "ab12" and then "YWIxMg==".
    toLowerCase(code);
    base64Encode(code);
    base64Encode(platform);
    send(path, tag, "code=" + code + "&platform=" + platform, logUrl);
}

void NetworkManager::sendExchangeCodeRewardsRequest() { send(kRewardsPath, kRewardsTag, "", true); }

void NetworkManager::send(const std::string& path, const std::string& tag, const std::string& body, bool logUrl) {
    auto* request = new HttpRequest();
    request->setUrl(getBaseAddress() + path);
    request->setRequestType(HttpRequest::Type::POST);
    // Finds the manager through getInstance when the answer comes, so the request holds no pointer
    // to this one.
    request->setResponseCallback(
        [](HttpClient* client, HttpResponse* response) { getInstance()->onHttpRequestCompleted(client, response); });
    if (!body.empty()) request->setRequestData(body.data(), body.size());
    request->setTag(tag);
    if (logUrl) engine::log("request->getUrl()=%s", request->getUrl().c_str());
    HttpClient::getInstance()->send(request);
    // Gives up the reference from new; the client keeps its own while the request runs.
    request->release();
}

void NetworkManager::onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    if (!response) {
        // Without a response there is no tag, so the player gets the tip but no event is posted.
        handleRequest(Result_NoResponse, "", "");
        return;
    }
    HttpRequest* request = response->getHttpRequest();
    std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    long status = response->getResponseCode();
    engine::log("response code: %ld", status);
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", clipped(response->getErrorBuffer()).c_str());
        handleRequest(Result_RequestFailed, tag, "");
        return;
    }
    if (status != 200) {
        handleRequest(Result_BadAnswer, tag, "");
        return;
    }
    const std::vector<char>* data = response->getResponseData();
    // Tested before the body is copied into a string, so an oversized answer costs no second
    // buffer.
    if (data->size() > kMaxBodyBytes) {
        engine::log("NetworkManager: a %zu-byte answer is not read", data->size());
        handleRequest(Result_BadAnswer, tag, "");
        return;
    }
    std::string body(data->begin(), data->end());
    engine::log("resStr=%s", clipped(body).c_str());
    // Held by the client and the response while it answers: a diagnostic only.
    if (request && request->getReferenceCount() != 2)
        engine::log("request ref count not 2, is %d", int(request->getReferenceCount()));
    // The plain word "error" is not Base64. Its result code skips the decoding in handleRequest,
    // so the event still carries the word.
    if (body == "error") handleRequest(Result_BadAnswer, tag, "error");
    else handleRequest(Result_Ok, tag, body);
}

void NetworkManager::handleRequest(int code, const std::string& tag, std::string text) {
    if (code == Result_Ok) {
        std::string reason;
        bool ok = base64Decode(text);
        if (!ok) reason = "the body is not Base64";
        else engine::log("base64Decode resStr=%s", clipped(text).c_str());
        if (ok && (tag == kCodeTag || tag == kKovoTag)) {
            std::string canonical;
            ok = checkGiftCodeAnswer(text, canonical, reason);
            if (ok) text = canonical;
        } else if (ok && tag == kRewardsTag) {
            ok = checkRewardListAnswer(text, reason);
        }
        if (!ok) {
            engine::log("NetworkManager: %s answer refused: %s", tag.c_str(), reason.c_str());
            code = Result_BadAnswer;
            // A refused answer leaves no text, so listeners cannot act on content that failed its
            // check.
            text.clear();
        }
    }
    if (code != Result_Ok) platformhooks::tipsByKey("NetWorkTip" + std::to_string(code));

    auto fill = [&](ExchangeCodeResponseEventBase* e) {
        e->setCode(code);
        e->setResStr(text);
    };
    if (tag == kCodeTag) postGameEvent<ExchangeCodeResponseEvent>(fill);
    else if (tag == kRewardsTag) postGameEvent<ExchangeCodeRewardsResponseEvent>(fill);
    else if (tag == kKovoTag) postGameEvent<ExchangeCodeKovoResponseEvent>(fill);
}

// Builds canonical from resultCode and, for result 1, the checked reward pairs; other members are
// dropped. One bad pair refuses the entire answer, so nothing is granted in part.
bool NetworkManager::checkGiftCodeAnswer(const std::string& json, std::string& canonical, std::string& reason) {
    rapidjson::Document doc;
    if (!parseObject(json, doc, reason)) return false;
    int result = doc["resultCode"].GetInt();
    rapidjson::Document out;
    out.SetObject();
    out.AddMember("resultCode", result, out.GetAllocator());
    if (result == 1) {
        // rapidjson asserts on reading a missing member, so HasMember must come first.
        if (!doc.HasMember("rewards") || !doc["rewards"].IsString()) {
            reason = "no text \"rewards\"";
            return false;
        }
        std::vector<std::string> fields;
        getStringListSeparateFromString(fields, doc["rewards"].GetString(), ',');
        // Ids and counts alternate: "300012,5" is one pair, while three fields are refused.
        if (fields.empty() || fields.size() % 2 != 0) {
            reason = "\"rewards\" is not pairs of numbers";
            return false;
        }
        std::string rewards;
        for (size_t i = 0; i < fields.size(); i += 2) {
            int keyId = 0, count = 0;
            if (!SaveDataTarget::parseKeyId(fields[i].c_str(), &keyId) ||
                !SaveDataTarget::parseKeyId(fields[i + 1].c_str(), &count)) {
                reason = "\"rewards\" holds something other than whole numbers";
                return false;
            }
            const char* table = rewardTable(keyId);
            if (!table || !PrototypeDataManager::getInstance()->getDataEntity(table, keyId)) {
                reason = "reward " + std::to_string(keyId) + " is no known item, member or money";
                return false;
            }
            if (count <= 0 || count > kMaxRewardCount) {
                reason = "reward " + std::to_string(keyId) + " has the count " + std::to_string(count);
                return false;
            }
            rewards += (rewards.empty() ? "" : ",") + std::to_string(keyId) + "," + std::to_string(count);
        }
        // Passing the allocator makes the document copy the text; rewards ends with this block,
        // before render runs.
        out.AddMember("rewards", rapidjson::Value(rewards.c_str(), out.GetAllocator()), out.GetAllocator());
    }
    canonical = render(out);
    return true;
}

bool NetworkManager::checkRewardListAnswer(const std::string& json, std::string& reason) {
    rapidjson::Document doc;
    if (!parseObject(json, doc, reason)) return false;
    // Only a result of 1 must carry codeRewards. Its presence is tested here, not its form, and
    // the decoded text goes on unchanged.
    if (doc["resultCode"].GetInt() == 1 && !doc.HasMember("codeRewards")) {
        reason = "no \"codeRewards\"";
        return false;
    }
    return true;
}
