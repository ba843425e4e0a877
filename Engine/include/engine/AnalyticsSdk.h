#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Recording stand-in for the analytics SDK: every call is kept, in order, with its arguments.
namespace umeng {

class MobClickCpp {
public:
    using Attributes = std::map<std::string, std::string>;

    static void doNotCallItFromYourCode(const std::string& appKey, const std::string& channel);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void event(const std::string& name, const std::string& label = "");
    static void event(const std::string& name, const Attributes& attributes, int counter);
    static void pay(double cash, int source, double coin);
    static void pay(double cash, int source, const std::string& item, int amount, double price);
    static void bonus(double coin, int source);
    static void use(const std::string& item, int amount, double price);
};

class MobClickCppDelegate {
public:
    static void installMainLoop();
};

}  // namespace umeng

namespace analytics {
struct Call {
    std::string name;
    ValueVector args;  // attributes come as one ValueMap
};
const std::vector<Call>& calls();
void clearCalls();
void reset();
}  // namespace analytics

}  // namespace engine

// The game reaches the SDK by its own namespace name.
namespace umeng = engine::umeng;
