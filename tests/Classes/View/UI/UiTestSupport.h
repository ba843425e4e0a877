/*
 * Gives interface tests a common starting state and a few probes for what the screens did. SetUp
 * clears saved settings and singletons, loads the tables, starts a scene and then listens for
 * events; TearDown undoes this in the reverse direction. Tests act on a screen, then read notices,
 * the children of notification or the audio call log.
 */
#pragma once
#include <string>
#include <vector>

#include "Base/Event/GameEvent.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/SoundRows.h"
#include "TestEnv.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"

// A running scene, an entered notification node, the sample tables and the
// "ui" folder on the search path; notices are recorded in order.
class UiTest : public testenv::EngineTest {
protected:
    // A pause event is stored as type "pause" with its state as the one parameter, so both event
    // kinds compare in a single ordered list.
    struct Notice {
        std::string type;
        std::vector<int> parameters;
        bool operator==(const Notice& o) const { return type == o.type && parameters == o.parameters; }
    };

    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        dropSingletons();
        engine::audio::AudioEngine::destroyInstance();
        auto* fu = engine::FileUtils::getInstance();
        // The writable folder comes first, so a file from writeLayout() wins over the sample of
        // the same name.
        fu->setSearchPaths({writable(), "ui"});
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        installSoundRows();
        auto* director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        notification = engine::Node::create();
        director->setNotificationNode(notification);
        notification->onEnter();
        // One pass makes the scene the running one before a test begins.
        engine::host::step();
        GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), this, [this](engine::EventCustom* e) {
            auto* p = static_cast<PlotEventProcessEvent*>(e);
            notices.push_back({p->getType(), p->getParameters()});
        });
        GameEvent::addGameEventListener(typeid(VillagePauseEvent), this, [this](engine::EventCustom* e) {
            notices.push_back({"pause", {static_cast<VillagePauseEvent*>(e)->getState()}});
        });
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are removed by the same owner key before it
        // goes away.
        GameEvent::removeAllGameEventListener(this);
        dropSingletons();
        engine::audio::AudioEngine::destroyInstance();
        testenv::EngineTest::TearDown();
    }
    static void dropSingletons() {
        SoundPlayer::destroyInstance();
        SoundPlayerMedium::destroyInstance();
        GameSetDataManager::destroyInstance();
        PrototypeDataManager::destoryInstance();
    }
    void writeLayout(const std::string& name, const std::string& json) { testenv::writeFile(writable() + name, json); }
    // Counts log lines that start with the call and the file name. The space after the name keeps
    // a longer name with the same beginning from matching.
    static int effectPlays(const std::string& file) {
        int n = 0;
        for (const auto& line : engine::audio::AudioEngine::getInstance()->callLog())
            if (line.rfind("playEffect " + file + " ", 0) == 0) ++n;
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::Node* notification = nullptr;
    std::vector<Notice> notices;
};
