/*
 * Provides the fixture shared by the platform tests, which turns side effects into text that can
 * be compared as whole lists. Taps on the hooks append to one list in call order, while the
 * recorder keeps game events apart from them. Set-up runs from the base through services and taps
 * to the recorder, and the base is torn down last. The helpers read the analytics log, the
 * recorder and the player's money without changing them.
 */
#pragma once
// The sample tables through the hub, the game's platform hooks each noted as a line,
// and a payment platform that only keeps the order texts it is handed.
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "ServiceTaps.h"
#include "../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/StoreEvents.h"
#include "Platform/PaymentPlatform.h"
#include "Platform/PlatformHooks.h"
#include "engine/AnalyticsSdk.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

class RecordingPlatform : public PaymentPlatform {
public:
    // Returning without reporting a result leaves the purchase in progress until the test calls
    // the manager's callback.
    void pay(const std::string& orderText) override { orders.push_back(orderText); }
    std::vector<std::string> orders;
};

class PlatformTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The game's services and the app's platform hooks, each noted first.
        services = std::make_unique<servicetest::GameServices>(true);
        // A duration other than 2 seconds adds a suffix, so a test that expects the plain line
        // checks the duration as well. A tip "x" shown for 3 seconds becomes "tip x (not 2 s)".
        servicetest::tap(eventhooks::showTips, [this](const std::string& text, float s) {
            hooks.push_back("tip " + text + (s == 2.0f ? "" : " (not 2 s)"));
        });
        servicetest::tap(eventhooks::showTipsByKey, [this](const std::string& key, float s) {
            hooks.push_back("tipKey " + key + (s == 2.0f ? "" : " (not 2 s)"));
        });
        servicetest::tap(platformhooks::showWaiting, [this] { hooks.push_back("waiting shown"); });
        servicetest::tap(platformhooks::hideWaiting, [this] { hooks.push_back("waiting hidden"); });
        servicetest::tap(platformhooks::setEffectsEnabled,
                         [this](bool on) { hooks.push_back(on ? "effects on" : "effects off"); });
        // The note is made when the hook fires, through a virtual call, so a derived fixture can
        // record the state at that moment.
        servicetest::tap(platformhooks::loginSuccess, [this] { hooks.push_back(loginNote()); });
        servicetest::tap(platformhooks::loginFailed, [this] { hooks.push_back("login failed"); });
        servicetest::tap(platformhooks::endRunningBattle, [this] { hooks.push_back("battle ended"); });
        servicetest::tap(platformhooks::startLogoutLoading, [this] { hooks.push_back("log-out loading"); });
        recorder = std::make_unique<eventtest::EventRecorder>();
        // Suffixes appear only for flags that are set, so "BuyStoreGoodsEvent 19102 type 0" also
        // states that the goods were neither free nor journalled.
        recorder->listen<BuyStoreGoodsEvent>("BuyStoreGoodsEvent", [](BuyStoreGoodsEvent* e) {
            return std::to_string(e->getGoodsKid()) + " type " + std::to_string(e->getType()) +
                   (e->getIsFree() ? " free" : "") + (e->getIsJournalled() ? " journalled" : "");
        });
    }
    // The taps capture this fixture, so the hooks are reset before it goes away.
    void TearDown() override {
        services.reset();
        platformhooks::reset();
        eventhooks::reset();
        recorder.reset();
        HubTest::TearDown();
    }

    // The analytics calls as "name|label" or "name|key=value".
    static std::vector<std::string> analyticsLines() {
        std::vector<std::string> out;
        for (const auto& c : engine::analytics::calls()) {
            // Only calls named "event" are kept; currency calls such as "bonus" are skipped. An
            // event needs at least two arguments, and an empty label leaves the line ending in
            // "|".
            if (c.name != "event") continue;
            std::string line = c.args[0].asString() + "|";
            if (c.args[1].getType() == engine::Value::Type::MAP) {
                for (const auto& kv : c.args[1].asValueMap()) line += kv.first + "=" + kv.second.asString();
            } else {
                line += c.args[1].asString();
            }
            out.push_back(line);
        }
        return out;
    }

    // The store-goods deliveries the recorder heard, in order.
    std::vector<std::string> deliveries() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        for (const auto& l : recorder->lines)
            if (l.rfind("BuyStoreGoodsEvent", 0) == 0) out.push_back(l);
        return out;
    }

    // A missing money record counts as 0, so the result can't tell it from an empty purse.
    int gold() {
        MoneyDataManager* m = hub()->getPlayerDataManager()->getMoney(900001);
        return m ? m->getCount() : 0;
    }

    virtual std::string loginNote() { return "login success"; }

    // One list for all hooks keeps their order relative to each other. Tests clear it themselves
    // between steps.
    std::vector<std::string> hooks;
    std::unique_ptr<eventtest::EventRecorder> recorder;
    std::unique_ptr<servicetest::GameServices> services;
};
