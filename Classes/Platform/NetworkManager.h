#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "engine/HttpClient.h"
#include "engine/Ref.h"

// The gift-code client: sends a typed gift code, the channel's gift code, or
// asks for the sign-in gift list, and posts each answer as its game event.
// Answers are outside input: the body, its Base64 and its JSON are checked
// here, and anything malformed becomes a failed answer with its toast.
class NetworkManager : public engine::Ref {
public:
    enum Result { Result_Ok = 1, Result_RequestFailed = 101, Result_NoResponse = 102, Result_BadAnswer = 103 };

    GAME_SINGLETON_INIT(NetworkManager);
    bool init() { return true; }

    static void base64Encode(std::string& text);
    // False (text unchanged) when text is not strict standard Base64.
    static bool base64Decode(std::string& text);

    void sendExchangeCodeRequest(std::string code);
    void sendExchangeCodeKovoRequest(std::string code);
    void sendExchangeCodeRewardsRequest();
    void onHttpRequestCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void handleRequest(int code, const std::string& tag, std::string text);

    // The service's scheme, host and port: the settings key "giftCodeServer",
    // else the default. Only http:// and https:// addresses are taken.
    static std::string getBaseAddress();
    static void setBaseAddress(const std::string& address);
    static const char* const kDefaultBaseAddress;
    static const char* const kBaseAddressKey;

    // The checked form of a decoded gift-code answer, or false with the reason.
    static bool checkGiftCodeAnswer(const std::string& json, std::string& canonical, std::string& reason);
    static bool checkRewardListAnswer(const std::string& json, std::string& reason);
    // Bodies above this are not read.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    // A reward count above this is taken for a forged answer.
    static constexpr int kMaxRewardCount = 1000000;

private:
    NetworkManager() = default;
    void sendCode(std::string code, const char* path, const char* tag, bool logUrl);
    void send(const std::string& path, const std::string& tag, const std::string& body, bool logUrl);
};
