/*
 * Records analytics calls in a list in memory. Each MobClickCpp method wraps its arguments as
 * Values, in parameter order, and passes them with its own name to record(); calls() lets the list
 * be read back.
 */
#include "engine/AnalyticsSdk.h"

namespace engine {

namespace analytics {
namespace {
std::vector<Call>& log() {
    // A local static is built on first use, so recording works even from the initialisers of other
    // globals.
    static std::vector<Call> c;
    return c;
}
void record(const std::string& name, ValueVector args) { log().push_back({name, std::move(args)}); }
}  // namespace
// Returns the live list, not a copy: it grows with later records, and clearing it invalidates
// references to its entries.
const std::vector<Call>& calls() { return log(); }
void clearCalls() { log().clear(); }
void reset() { log().clear(); }
}  // namespace analytics

namespace umeng {
using analytics::record;

void MobClickCpp::doNotCallItFromYourCode(const std::string& appKey, const std::string& channel) {
    record("doNotCallItFromYourCode", {Value(appKey), Value(channel)});
}
void MobClickCpp::applicationDidEnterBackground() { record("applicationDidEnterBackground", {}); }
void MobClickCpp::applicationWillEnterForeground() { record("applicationWillEnterForeground", {}); }
void MobClickCpp::event(const std::string& name, const std::string& label) {
    record("event", {Value(name), Value(label)});
}
// Logged under the same name as the overload above; the argument count, 3 instead of 2, tells them
// apart.
void MobClickCpp::event(const std::string& name, const Attributes& attributes, int counter) {
    ValueMap m;
    for (const auto& kv : attributes) m[kv.first] = Value(kv.second);
    record("event", {Value(name), Value(m), Value(counter)});
}
void MobClickCpp::pay(double cash, int source, double coin) {
    record("pay", {Value(cash), Value(source), Value(coin)});
}
// The two forms of pay also share a name and differ by having 5 arguments or 3.
void MobClickCpp::pay(double cash, int source, const std::string& item, int amount, double price) {
    record("pay", {Value(cash), Value(source), Value(item), Value(amount), Value(price)});
}
void MobClickCpp::bonus(double coin, int source) { record("bonus", {Value(coin), Value(source)}); }
void MobClickCpp::use(const std::string& item, int amount, double price) {
    record("use", {Value(item), Value(amount), Value(price)});
}
void MobClickCppDelegate::installMainLoop() { record("installMainLoop", {}); }

}  // namespace umeng
}  // namespace engine
