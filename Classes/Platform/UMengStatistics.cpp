/*
 * Sends play statistics to the UMeng SDK, passing events through one helper that handles the
 * once-only marks. Currency gains and costs skip that helper and are reported each time.
 */
#include "Platform/UMengStatistics.h"

#include <functional>

#include "engine/AnalyticsSdk.h"
#include "engine/UserDefault.h"

namespace {

// Test, send, set: a mark is set only once its event has gone out.
void onceUnder(const std::string& mark, bool once, const std::function<void()>& send) {
    auto* settings = engine::UserDefault::getInstance();
    // With once false the settings are neither read nor written, so a repeated event goes out
    // again.
    if (once && settings->getBoolForKey(mark.c_str(), false)) return;
    send();
    if (once) settings->setBoolForKey(mark.c_str(), true);
}

}  // namespace

void UMengStatistics::sendGuideStatistics(std::string name) {
    // Capturing by reference is sound because onceUnder runs the lambda before it returns.
    onceUnder(name, true, [&] { umeng::MobClickCpp::event(name); });
}

void UMengStatistics::sendEventStatistics(std::string name, std::string label, bool once) {
    onceUnder(name + label, once, [&] { umeng::MobClickCpp::event(name, label); });
}

void UMengStatistics::sendEventStatisticsByType(std::string name, std::string label, bool once) {
    // The mark is the bare name, as for guide events, so a once-only name used in both is sent
    // once in total.
    onceUnder(name, once, [&] { umeng::MobClickCpp::event(name, label); });
}

void UMengStatistics::sendDicEventStatistics(std::string name, std::string key, std::string value, bool once) {
    onceUnder(name + key + value, once, [&] { umeng::MobClickCpp::event(name, {{key, value}}, 0); });
}

void UMengStatistics::sendGetCurrencyStatistics(std::string, int amount, int source) {
    umeng::MobClickCpp::bonus(double(amount), source);
}

void UMengStatistics::sendCostCurrencyStatistics(std::string item, int amount) {
    // Reports amount units at a price of 1.0 each.
    umeng::MobClickCpp::use(item, amount, 1.0);
}
