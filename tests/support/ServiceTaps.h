#pragma once
// The game's own outward services (sound, toasts, analytics, the order
// journal, the platform answers) installed the way the start-up installs them,
// and ways to see what they delivered:
//  - tap(hook, note) puts a note in front of the installed hook and then calls
//    through, so a trace keeps its order across channels while the real
//    service still runs;
//  - analyticsLines(), noticeLayer() and shownToast() read the engine's
//    analytics stand-in and the notice screens the services made.
#include <functional>
#include <string>
#include <vector>

#include "Platform/OrderDataManager.h"
#include "View/AppDelegate.h"
#include "View/GameServices.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "ToastText.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "engine/AnalyticsSdk.h"
#include "engine/ui/RichText.h"

namespace servicetest {

// installGameServices() for the scope; platform adds the app's platform hooks.
// The end leaves no hook set, and none of the screens and journal the
// services made for the next test to find.
class GameServices {
public:
    explicit GameServices(bool platform = false) : _platform(platform) {
        installGameServices();
        if (_platform) AppDelegate::installPlatformHooks();
    }
    ~GameServices() {
        if (_platform)
            AppDelegate::shutDown();
        else
            removeGameServices();
        TipsUiLayer::destroyInstance();
        TaskTipsUiLayer::destroyInstance();
        SideTipsUiLayer::destroyInstance();
        RewardTipsUiLayer::destroyInstance();
        MiniGame1UILayer::destroyInstance();
        PlotEventUILayer::destroyInstance();
        OrderDataManager::destroyInstance();
    }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    bool _platform;
};

// Calls note with the hook's arguments, then the hook that was installed.
template <class R, class... A, class Note>
void tap(std::function<R(A...)>& hook, Note note) {
    std::function<R(A...)> installed = hook;
    hook = [installed, note](A... args) -> R {
        note(args...);
        if (!installed) return R();
        return installed(args...);
    };
}

// tap() for a scope: the hook that was installed is back at the end.
template <class F>
class ScopedTap {
public:
    template <class Note>
    ScopedTap(std::function<F>& hook, Note note) : _hook(hook), _installed(hook) {
        tap(hook, note);
    }
    ~ScopedTap() { _hook = _installed; }
    ScopedTap(const ScopedTap&) = delete;
    ScopedTap& operator=(const ScopedTap&) = delete;

private:
    std::function<F>& _hook;
    std::function<F> _installed;
};
template <class F, class Note>
ScopedTap(std::function<F>&, Note) -> ScopedTap<F>;

// One line per call the analytics stand-in heard since its last clear:
// "event id label", "event id key=value", "bonus 5 3", "use item 2 1".
inline std::string valueText(const engine::Value& v) {
    if (v.getType() == engine::Value::Type::MAP) {
        std::string s;
        for (const auto& kv : v.asValueMap()) s += (s.empty() ? "" : " ") + kv.first + "=" + kv.second.asString();
        return s;
    }
    if (v.getType() == engine::Value::Type::DOUBLE || v.getType() == engine::Value::Type::FLOAT)
        return std::to_string(v.asInt());
    return v.asString();
}

inline std::vector<std::string> analyticsLines() {
    std::vector<std::string> lines;
    for (const auto& call : engine::analytics::calls()) {
        std::string s = call.name;
        for (const auto& a : call.args) s += " " + valueText(a);
        lines.push_back(s);
    }
    return lines;
}

// The root of a notice screen the services made, null before one is.
template <class Screen>
engine::Node* noticeLayer() {
    return Screen::isInstance() ? Screen::getInstance()->getLayer() : nullptr;
}

using ::shownToast;  // tests/support/ToastText.h

}  // namespace servicetest
