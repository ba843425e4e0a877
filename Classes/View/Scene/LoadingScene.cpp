/*
 * Runs a transition as a numbered sequence so that the screen keeps drawing between the heavy
 * steps. _state selects the sequence and _loadingFlag the step within it; update runs one step per
 * frame and moves the counter when the step answers true. A step that must wait answers false and
 * is asked again on the next frame. The last step sets _done, starts the music of the destination
 * and then changes the scene.
 */
#include "View/Scene/LoadingScene.h"

#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Control/Session/GameSession.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Hub/DataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/KTPlayManager.h"
#include "View/Scene/CoverScene.h"
#include "View/Scene/OpeningScene.h"
#include "View/Scene/VillageScene.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/BaseUI.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// Yields at least one part, so parts[0] can be read unchecked: "a,b" gives "a" and "b", "a," gives
// "a" and an empty part, and an empty text gives one empty part.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ',') out.emplace_back();
        else out.back().push_back(c);
    }
    return out;
}
}  // namespace

LoadingScene* LoadingScene::create(int state) {
    auto* scene = new LoadingScene();
    if (!scene->initWithState(state)) {
        // Not yet autoreleased at this point, so a scene that failed to initialise is deleted
        // directly; both callers skip the scene change on null.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadingScene::initWithState(int state) {
    if (!engine::Scene::init()) return false;
    // Silence lasts for the whole loading; the last step of each sequence starts the next music.
    SoundPlayer::getInstance()->stopBgMusic();
    _state = state;
    _loadingFlag = 0;
    setName("LoadingScene");
    engine::Node* layout = BaseUI::createUiLayer(kLayoutFile);
    addChild(layout);
    int figure = engine::random(1, 9);
    // The text is a comma list: the first part is RoleSprite's first argument, the second its
    // second. Without a comma the second is passed empty.
    auto parts = splitCommas(TextUtil::getInstance()->getText("loadingRole" + std::to_string(figure)));
    if (auto* at = uilookup::seekWidget(layout, "spritePos_Node")) {
        if (!parts[0].empty())
            if (auto* role = RoleSprite::create(parts[0], parts.size() > 1 ? parts[1] : "", "", 1.0f, 1))
                at->addChild(role);
    }
    int tip = engine::random(1, 24);
    if (auto* text = uilookup::seekWidget<engine::ui::Text>(layout, "tips_Text"))
        text->setString(TextUtil::getInstance()->getText("loadingTips" + std::to_string(tip)));
    runLayoutTimeline(layout, kLayoutFile, "word_animation", true);
    scheduleUpdate();
    return true;
}

void LoadingScene::loading(int state) {
    if (auto* scene = create(state)) engine::Director::getInstance()->replaceScene(scene);
}

void LoadingScene::loadingVillageMap() {
    if (auto* scene = create(kStateVillageMap)) engine::Director::getInstance()->pushScene(scene);
}

void LoadingScene::update(float) {
    // The scene can still get a frame after its last step, and running that step again would
    // replace or pop a scene twice.
    if (_done) return;
    bool next = true;
    switch (_state) {
        case kStateCover: next = loadCoverScene(); break;
        case kStateOpening: next = loadOpeningScene(); break;
        case kStateVillage: next = loadVillageScene(); break;
        case kStateVillageMap: next = loadVillageMap(); break;
        case kStateLogout: next = loadVillageToCoveScene(); break;
        default: break;
    }
    if (next) ++_loadingFlag;
}

bool LoadingScene::loadCoverScene() {
    // Step 0 just lets a frame pass, so the loading picture can appear before the title is built
    // in step 1.
    if (_loadingFlag < 1) return true;
    _done = true;
    SoundPlayer::getInstance()->playBgMusic(101, true);
    engine::Director::getInstance()->replaceScene(CoverScene::createScene());
    return false;
}

// Steps 0 to 2 of entering the game, shared by the opening and the field.
bool LoadingScene::enterStep() {
    switch (_loadingFlag) {
        case 0:
            // The title goes before the purge, so the caches are emptied when its layer no longer
            // needs them.
            CoverScene::destroyInstance();
            engine::Director::getInstance()->purgeCachedData();
            return true;
        case 1: DataManager::getInstance()->initPrototypeData(); return true;
        default: {
            auto* hub = DataManager::getInstance();
            // Holds the counter at 2 until the prototype data is ready; startGame then runs once,
            // because the true below moves the counter on.
            if (!hub->getIsPrototypeDataInited()) return false;
            GameSession::getInstance()->startGame();
            return true;
        }
    }
}

bool LoadingScene::loadOpeningScene() {
    if (_loadingFlag <= 2) return enterStep();
    _done = true;
    SoundPlayer::getInstance()->playBgMusic(203, true);
    if (auto* opening = OpeningScene::create()) engine::Director::getInstance()->replaceScene(opening);
    return false;
}

bool LoadingScene::loadVillageScene() {
    if (_loadingFlag <= 2) return enterStep();
    switch (_loadingFlag) {
        case 3: VillageScene::getInstance(); return true;
        case 4: VillageScene::getInstance()->addVillage(); return true;
        case 5: VillageScene::getInstance()->addMainUILayer(); return true;
        default: break;
    }
    if (_loadingFlag <= 11) {
        // Flags 6 to 11 become map steps 1 to 6; flag 12 falls through to the final step.
        VillageMapControler::getInstance()->loadingMapProcess(_loadingFlag - 5);
        return true;
    }
    _done = true;
    auto* hub = DataManager::getInstance();
    // Comes before the music and the scene change, so the session has been entered when the field
    // appears.
    GameSession::getInstance()->enterGame();
    SoundPlayer::getInstance()->playBgMusic(VillageMapControler::getInstance()->getBgmMusicId(), true);
    engine::Director::getInstance()->replaceScene(VillageScene::getInstance());
    if (!hub->getIsNewGame()) KTPlayManager::getInstance()->setKTPlayNotificationEnabled(true);
    return false;
}

// Here the flag is itself the map step, 0 to 6, and flag 7 finishes. KTPlay notifications are off
// from the first step until the field is back.
bool LoadingScene::loadVillageMap() {
    if (_loadingFlag <= 6) {
        if (_loadingFlag == 0) KTPlayManager::getInstance()->setKTPlayNotificationEnabled(false);
        VillageMapControler::getInstance()->loadingMapProcess(_loadingFlag);
        return true;
    }
    _done = true;
    SoundPlayer::getInstance()->playBgMusic(VillageMapControler::getInstance()->getBgmMusicId(), true);
    // This scene was pushed over the field, so popping it brings the same field back; the music id
    // is read after the map steps have run.
    engine::Director::getInstance()->popScene();
    KTPlayManager::getInstance()->setKTPlayNotificationEnabled(true);
    return false;
}

bool LoadingScene::loadVillageToCoveScene() {
    engine::log("loadVillageToCoveScene _loadingFlag = %d", _loadingFlag);
    // One teardown per frame: the village view, then the save manager, then the session. Flags 0
    // and 4 only let a frame pass, and flag 5 opens the title.
    switch (_loadingFlag) {
        case 0: return true;
        case 1: VillageScene::destroyInstance(); return true;
        case 2: SaveManager::destroyInstance(); return true;
        case 3: GameSession::end(); return true;
        case 4: return true;
        default: break;
    }
    _done = true;
    SoundPlayer::getInstance()->playBgMusic(101, true);
    engine::Director::getInstance()->replaceScene(CoverScene::createScene());
    return false;
}
