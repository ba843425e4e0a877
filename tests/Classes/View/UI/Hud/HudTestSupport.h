/*
 * Gives the display's tests a common start: the setup readies the player and the event trace, and
 * build then creates the display and puts it on the scene. The lookups by name go through the
 * built display, so they must not be called before build. The teardown ends the singletons that a
 * test may have touched, so each test starts from fresh ones.
 */
#pragma once
// The heads-up display on a plain scene over the sample layout, a player
// record on the hub, and a trace of the button and exit notices.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Common/TipConfirmUILayer.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/SocialSdk.h"
#include "engine/ui/Widgets.h"

class HudTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::social::reset();
        player = PlayerDataManager::create();
        player->setPlayerType(PLAYER_TYPE_SELF);
        DataManager::getInstance()->setPlayerDataManager(player);
        recorder = std::make_unique<eventtest::EventRecorder>();
        // A touch is recorded as tag and touch type, so tag 5 with type 2 gives "5,2".
        recorder->listen<ButtonTouchEvent>("ButtonTouchEvent", [](ButtonTouchEvent* e) {
            return std::to_string(e->getButtonTag()) + "," + std::to_string(e->getTouchType());
        });
    }
    // The recorder goes first, so nothing posted while the singletons are taken down reaches it.
    // The task and achievement managers are destroyed only if a test created them.
    void TearDown() override {
        recorder.reset();
        MainUILayer::destroyInstance();
        TipConfirmUILayer::destroyInstance();
        PlotEventUILayer::destroyInstance();
        TeachManager::destroyInstance();
        if (TaskManager::isInstance()) TaskManager::destroyInstance();
        if (AchievementManager::isInstance()) AchievementManager::destroyInstance();
        GameSession::end();
        engine::social::reset();
        UiTest::TearDown();
    }
    // The display on the scene, as the field scene adds it.
    MainUILayer* build(const std::map<int, int>& functions = {}) {
        // The states are set before the display is created, so that it is built with them already
        // in place.
        for (const auto& kv : functions) player->setFunctionState(kv.first, kv.second);
        hud = MainUILayer::getInstance();
        scene->addChild(hud->createUiLayer(), 21, 101);
        return hud;
    }
    engine::Node* node(const std::string& name) const { return hud->getLayer()->seekByName(name); }
    // Null when the name is unknown or the node is not a widget.
    engine::ui::Widget* widget(const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(node(name));
    }
    static void frames(int n) { engine::host::stepFrames(n); }
    // Only the lines of one event class.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching from position 0 only makes this a test for the start of the line; a prefix
        // found further in does not count.
        for (const auto& l : recorder->lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // A wait notice with first parameter 3 becomes "wait 3"; one without parameters becomes "wait
    // -1" instead of reading past the end.
    std::vector<std::string> waitReplies() const {
        std::vector<std::string> out;
        for (const auto& n : notices)
            if (n.type == "wait") out.push_back("wait " + std::to_string(n.parameters.empty() ? -1 : n.parameters[0]));
        return out;
    }
    // Motions end within float rounding of their target.
    static ::testing::AssertionResult near(const engine::Vec2& got, const engine::Vec2& want) {
        // Each axis must be off by less than 0.01: 100.005 passes for 100, 100.02 does not and
        // reports both points.
        if (std::fabs(got.x - want.x) < 0.01f && std::fabs(got.y - want.y) < 0.01f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at (" << got.x << ", " << got.y << "), wanted (" << want.x << ", "
                                             << want.y << ")";
    }
    static std::vector<std::string> names(const std::vector<engine::ui::Button*>& buttons) {
        std::vector<std::string> out;
        for (auto* b : buttons) out.push_back(b->getName());
        return out;
    }

    // Not deleted here. A test may put another record on the hub, and must then set this pointer
    // too, since build writes the function states through it.
    PlayerDataManager* player = nullptr;
    MainUILayer* hud = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;
};
