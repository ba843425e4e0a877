/*
 * Turns pay, login and more-games requests into calls of Java methods on the host, each named by a
 * string and a JNI descriptor. The base class holds the shared pay, which passes the whole order
 * text on unchanged; the subclasses choose which other calls they make. A call that a subclass
 * doesn't override ends in the empty body in PaymentPlatform, so the game can make it on whichever
 * platform is installed. The compiler can't check the names and descriptors, so a change to one of
 * them must be matched on the Java side.
 */
#pragma once
#include <string>

#include "Platform/HostCall.h"
#include "Platform/PaymentPlatform.h"

// The channel platforms: each hands the order text to the host's pay and
// reaches the channel's page of more games and its login as its channel has them.
// Only one is constructed, by the payment manager; these are the alternatives.
class PaymentPlatformChannel : public PaymentPlatform {
public:
    void pay(const std::string& orderText) override {
        // The descriptor reads as one java.lang.String in and nothing (V) out, so the braces must
        // hold exactly one value, a string.
        hostcall::callVoid("pay", "(Ljava/lang/String;)V", {engine::Value(orderText)});
    }
};

// Doesn't override login, so login() runs the empty body of PaymentPlatform and the host is never
// asked.
class PaymentPlatformKovo : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformAnZhi : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    // Takes no argument, so the host isn't told a way to log in. PaymentPlatformMidas calls the
    // same name with (I)V, which Java treats as a different overload.
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformBaidu : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformBaoFeng : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

// The sound query is not part of PaymentPlatform, so a caller needs this concrete type to reach
// it.
class PaymentPlatformCMCC : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    // Asks the host to report its sound switches; the answer comes as a callback.
    void isSoundAndMusicOpened() { hostcall::callVoid("getIsMusicEnabled", "()V"); }
};

class PaymentPlatformCUCC : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformDangLe : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformDianXin : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformHuaWei : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

// The ad calls are non-virtual and absent from PaymentPlatform: they can be reached only through
// this type, not through a pointer to the interface.
class PaymentPlatformJinLi : public PaymentPlatformChannel {
public:
    // Empty, so a request for more games ends here without a host call.
    void moreGames() override {}
    void showBanner() { hostcall::callVoid("showBanner", "()V"); }
    void showInterstitialAd() { hostcall::callVoid("showInterstitialAd", "()V"); }
    void showSplash() { hostcall::callVoid("showSplash", "()V"); }
    // (I)V takes a single Java int: destroyAd(2) reaches the host as 2. The value is passed on as
    // given, and the host decides which ad it selects.
    void destroyAd(int which) { hostcall::callVoid("destroyAd", "(I)V", {engine::Value(which)}); }
};

class PaymentPlatformLenovo : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformLeshi : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

// Adds nothing to the base: pay is its only call to the host, while init, moreGames and login end
// in empty bodies.
class PaymentPlatformMM : public PaymentPlatformChannel {
public:
};

class PaymentPlatformMeizu : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    // The only channel with its own pay. It calls the base version by its qualified name, since a
    // plain pay(orderText) there would call itself without end.
    void pay(const std::string& orderText) override;
};

class PaymentPlatformMuZhiWan : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformOPPO : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformPengYouWan : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformPiKa : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

// Has a login but no page of more games, the reverse of PaymentPlatformKovo.
class PaymentPlatformQihu360 : public PaymentPlatformChannel {
public:
    void moreGames() override {}
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformQingNing : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformSamsung : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

// Only pay reaches the host, as with PaymentPlatformMM: moreGames is empty and login is not
// overridden.
class PaymentPlatformSanWang : public PaymentPlatformChannel {
public:
    void moreGames() override {}
};

class PaymentPlatformUC : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
};

class PaymentPlatformVIVO : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformXiMaLaYa : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformXiaoMi : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformYijie : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    // Unlike the void calls, this one returns the host's answer directly, as its descriptor names
    // java.lang.String after the brackets. The host is asked on each call and nothing is stored
    // here.
    std::string getUserName() { return hostcall::callString("getName", "()Ljava/lang/String;"); }
};

class PaymentPlatformYingYongHui : public PaymentPlatformChannel {
public:
    void moreGames() override { hostcall::callVoid("moreGames", "()V"); }
    void login() override { hostcall::callVoid("login", "()V"); }
};

class PaymentPlatformYouku : public PaymentPlatformChannel {
public:
    void moreGames() override {}
};
