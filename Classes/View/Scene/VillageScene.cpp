/*
 * Acts as the switchboard of the field: button presses, story requests and map changes arrive as
 * game events and end in show methods, which add a screen's root node to this scene or ask the
 * screen's singleton to close. Where a show method takes an open value, 1 opens and anything else
 * closes. The controllers reach the screens through hooks that init installs and the destructor
 * clears, so the hooks work only while this scene exists. Two flags, idle and login reward shown,
 * decide whether a map change may bring up the login reward.
 */
#include "View/Scene/VillageScene.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Village/VillageControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Platform/KTPlayManager.h"
#include "View/Scene/LoadingScene.h"
#include "View/Scene/WorldMapScene.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/VillageMiniMapUiLayer.h"
#include "View/UI/Soul/DuanZaoInfoUILayer.h"
#include "View/UI/Soul/DuanZaoListUILayer.h"
#include "View/UI/Soul/DuanZaoTaskUILayer.h"
#include "View/UI/Party/BagUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Progress/AchievementUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "View/UI/Progress/RankUILayer.h"
#include "View/UI/Progress/ShengLingTaiConfirmUILayers.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "View/UI/Shop/AuctionHouseUILayer.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/LuckyDrawUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"
#include "View/UI/Party/CureConfirmUILayer.h"
#include "View/UI/Party/BuyHunShiUILayer.h"
#include "View/UI/Party/SkillLearnUILayer.h"
#include "View/UI/Party/ZhenXingUILayer.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <memory>

// The base init comes first, so a failure there leaves no listener or hook behind. After that
// nothing here can fail, and the rest only wires events and hooks to this scene.
bool VillageScene::init() {
    if (!engine::Scene::init()) return false;
    setName("VillageScene");
    GAME_EVENT_LISTEN(ButtonTouchEvent, this, handleButtonTouchEvent);
    GAME_EVENT_LISTEN(PlotEventRunningEvent, this, eventRunningProcess);
    GAME_EVENT_LISTEN(OpenUiEvent, this, openUiProcess);
    GAME_EVENT_LISTEN(VillageChangeMapEvent, this, checkLoginReward);
    GAME_EVENT_LISTEN(ShowBattleStartEffectEvent, this, handleShowBattleStartEffectEvent);
    // The hooks are held outside this object, so the lambdas capture no this pointer and look for
    // the live instance when they are called.
    VillageMapControler::hooks().loadingVillageMap = [] { LoadingScene::loadingVillageMap(); };
    // The int handed in is not used; the world map opens the same way for every value.
    VillageMapControler::hooks().showWorldMap = [](int) {
        if (isInstance()) getInstance()->showWorldMapUILayer(1);
    };
    VillageMapControler::hooks().showMapSelect = [](int exitId) {
        if (isInstance()) getInstance()->showMapSelectUILayer(1, exitId);
    };
    // Gives null when no scene is live, so the area map gets a parent only while the field exists.
    VillageAreaMapControler::sceneParent() = []() -> engine::Node* { return isInstance() ? getInstance() : nullptr; };
    VillageMapScreenHooks& screens = VillageMiniMapControler::hooks();
    // initMiniMapUi runs last, once the root has been created and hangs under the parent.
    screens.createMiniMap = [](engine::Node* parent) {
        VillageMiniMapUiLayer* mini = VillageMiniMapUiLayer::getInstance();
        parent->addChild(mini->createUiLayer(), kMiniMapScreenZOrder);
        mini->initMiniMapUi();
    };
    screens.destroyMiniMap = [] { VillageMiniMapUiLayer::destroyInstance(); };
    // The update, centre and move hooks test isInstance first, so a call that arrives after the
    // screen has gone does nothing.
    screens.updateMiniMap = [] {
        if (VillageMiniMapUiLayer::isInstance()) VillageMiniMapUiLayer::getInstance()->update();
    };
    // The area is set up before the player's icon is placed on it, so keep these calls in order.
    screens.createAreaMap = [](engine::Node* parent, int areaId, int playerParentMapId) {
        VillageAreaMapUiLayer* areaMap = VillageAreaMapUiLayer::getInstance();
        parent->addChild(areaMap->createUiLayer());
        areaMap->initAreaMapUi(areaId);
        areaMap->showPlayerIcon(playerParentMapId);
    };
    screens.centreAreaMap = [](int parentMapId) {
        if (VillageAreaMapUiLayer::isInstance()) VillageAreaMapUiLayer::getInstance()->setMapCenter(parentMapId);
    };
    screens.moveAreaMap = [](int parentMapId, bool immediately) {
        if (VillageAreaMapUiLayer::isInstance())
            VillageAreaMapUiLayer::getInstance()->moveToMapCenter(parentMapId, immediately);
    };
    // Controllers show, hide and fold the heads-up display through these two hooks; both do
    // nothing while it does not exist.
    VillageControler::hooks().setHudVisible = [](bool visible) {
        if (MainUILayer::isInstance()) MainUILayer::getInstance()->setUIVisible(visible);
    };
    VillageControler::hooks().foldButtons = [] {
        if (!MainUILayer::isInstance()) return;
        MainUILayer* hud = MainUILayer::getInstance();
        hud->leftButtonsFold();
        hud->rightButtonsFold();
        hud->upButtonsFold();
    };
    return true;
}

// Disconnects first and destroys second. With the listeners and hooks already gone, no event or
// hook fired while the screens and controllers are torn down can reach this half-destroyed scene.
// The area map's screen goes before its controller, and the heads-up display before the village
// controllers.
VillageScene::~VillageScene() {
    GameEvent::removeAllGameEventListener(this);
    VillageMapControler::hooks().loadingVillageMap = nullptr;
    VillageMapControler::hooks().showWorldMap = nullptr;
    VillageMapControler::hooks().showMapSelect = nullptr;
    // Assigning a fresh struct puts every hook in it back to its default at once, so a hook added
    // to the struct later is covered too.
    VillageControler::hooks() = VillageControlerHooks();
    VillageMiniMapControler::hooks() = VillageMapScreenHooks();
    VillageAreaMapControler::sceneParent() = nullptr;
    VillageAreaMapUiLayer::destroyInstance();
    VillageAreaMapControler::destroyInstance();
    VillageMiniMapUiLayer::destroyInstance();
    MainUILayer::destroyInstance();
    VillageControler::destroyInstance();
    VillageMapControler::destroyInstance();
}

// The base cleanup is reached only when the static instance pointer no longer names this object.
// Teardown that depends on the base cleanup must therefore clear the pointer first.
void VillageScene::cleanup() {
    if (instance == this) return;
    engine::Scene::cleanup();
}

void VillageScene::addVillage() {
    // The input layer holds the field map, so touches reach the map through it.
    auto* layer = VillageControler::getInstance();
    // A node can have only one parent, so a repeated call leaves the layer where it already hangs.
    if (!layer->getParent()) addChild(layer, kVillageZOrder, kVillageTag);
}

// The tag given here is how setMainUILayerVisible finds the root again later.
void VillageScene::addMainUILayer() { addChild(MainUILayer::getInstance()->createUiLayer(), kMainUIZOrder, kMainUITag); }

// Does nothing to the root if addMainUILayer has not run. uiAppear is started only when showing
// with mode 1; eventRunningProcess passes 0 and so skips it.
void VillageScene::setMainUILayerVisible(bool visible, int mode) {
    if (auto* hud = getChildByTag(kMainUITag)) hud->setVisible(visible);
    if (visible && mode == 1 && MainUILayer::isInstance()) MainUILayer::getInstance()->uiAppear(1);
}

// Reports a visit as achievement condition 19 with the shop type as its single parameter. The
// callers here send 1 from the shop, 3 from skill learning, 4 from HunLingShop, 6 from CaiLiaoShop
// and 7 from MysteriousShop, so a new screen needs a number of its own.
void VillageScene::pushInShopEvent(int shopType) { postAchievementProcess(AchievementConditionType(19), {shopType}); }

void VillageScene::showSaveConfirmUILayer(int open) {
    if (open == 1) addChild(SaveConfirmUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else SaveConfirmUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showCureConfirmUILayer(int open) {
    if (open == 1) addChild(CureConfirmUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else CureConfirmUILayer::getInstance()->destroyUiLayer();
}

// A close with no live layer does nothing: the isInstance test keeps the close path from asking
// getInstance for a layer nobody opened. Several show methods below follow the same pattern.
void VillageScene::showZhenXingUILayer(int open) {
    if (open == 1) addChild(ZhenXingUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else if (ZhenXingUILayer::isInstance()) ZhenXingUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showSkillLearnUILayer(int open) {
    if (open != 1) {
        if (SkillLearnUILayer::isInstance()) SkillLearnUILayer::getInstance()->destroyUiLayer();
        return;
    }
    addChild(SkillLearnUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    // Reached only on the opening path, so closing the screen is not counted as a visit.
    pushInShopEvent(3);
}

// hunshiShopKid matters only when opening; openUiProcess sends 0 with a close.
void VillageScene::showBuyHunshi(int open, int hunshiShopKid) {
    if (open == 1) addChild(BuyHunShiUILayer::getInstance()->createUiLayer(hunshiShopKid), kScreenZOrder);
    else if (BuyHunShiUILayer::isInstance()) BuyHunShiUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showSystemSetUILayer(int open) {
    if (open == 1) addChild(SystemSetUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else SystemSetUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showContinuousLoginUILayer(int open) {
    if (open != 1) return ContinuousLoginUILayer::getInstance()->destroyUiLayer();
    addChild(ContinuousLoginUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    // Set by every opening, whether from button 7, interface id 13 or the map-change check, and
    // not lowered on close. checkLoginReward therefore does not bring the screen up a second time
    // during the life of this scene.
    _isLoginRewardShown = true;
}

void VillageScene::showContinuousTopUpUILayer(int open) {
    if (open == 1) addChild(ContinuousTopUpUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else ContinuousTopUpUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showRoleListUILayer(int open) {
    if (open == 1) addChild(RoleListUILayer::getInstance()->createUiLayer(), kListZOrder);
    else if (RoleListUILayer::isInstance()) RoleListUILayer::getInstance()->destroyUiLayer();
}

// The bag's order of 22 puts it just above the heads-up display at 21 and below the lists at 25,
// so a role list or shop opened with it covers it.
void VillageScene::showBagUILayer(int open) {
    if (open == 1) addChild(BagUILayer::getInstance()->createUiLayer(BagType_Village), kBagZOrder);
    else if (BagUILayer::isInstance()) BagUILayer::getInstance()->destroyUiLayer();
}

// The world map is a whole scene on the director's stack, not a child of this one, so the field
// stays underneath and returns on the pop. Closing pops whatever scene is on top, so ask for it
// only while the world map is showing.
void VillageScene::showWorldMapUILayer(int open) {
    auto* director = engine::Director::getInstance();
    if (open == 1) {
        // create gives null when the scene cannot be set up; nothing is pushed then and the field
        // stays in view.
        if (auto* scene = WorldMapScene::create()) director->pushScene(scene);
    } else {
        director->popScene();
    }
}

// shopNumber is used only when opening, and the visit is reported as type 1 whatever the number
// is.
void VillageScene::showShopUILayer(int open, int shopNumber) {
    if (open != 1) return ShopUILayer::getInstance()->destroyUiLayer();
    addChild(ShopUILayer::getInstance()->createUiLayer(shopNumber), kListZOrder);
    pushInShopEvent(1);
}

void VillageScene::showCaiLiaoShopUILayer(int open) {
    if (open != 1) return CaiLiaoShopUILayer::getInstance()->destroyUiLayer();
    addChild(CaiLiaoShopUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    pushInShopEvent(6);
}

// Unlike the shops around it, this screen reports no visit through pushInShopEvent.
void VillageScene::showAuctionHouseUILayer(int open, int auctionHouseKid) {
    if (open != 1) return AuctionHouseUILayer::getInstance()->destroyUiLayer();
    addChild(AuctionHouseUILayer::getInstance()->createUiLayer(auctionHouseKid), kScreenZOrder);
}

void VillageScene::showMysteriousShopUILayer(int open) {
    if (open != 1) return MysteriousShopUILayer::getInstance()->destroyUiLayer();
    addChild(MysteriousShopUILayer::getInstance()->createUiLayer(), kListZOrder);
    pushInShopEvent(7);
    // Asked for only on opening, after the layer has been added and the visit reported.
    KTPlayManager::getInstance()->showInterstitialNotification("mysteriousshop");
}

void VillageScene::showHunLingShopUILayer(int open) {
    if (open != 1) return HunLingShopUILayer::getInstance()->destroyUiLayer();
    addChild(HunLingShopUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    pushInShopEvent(4);
}

void VillageScene::showLuckyDrawUILayer(int open) {
    if (open != 1) return LuckyDrawUILayer::getInstance()->destroyUiLayer();
    addChild(LuckyDrawUILayer::getInstance()->createUiLayer(), kScreenZOrder);
}

void VillageScene::showSaleBagUILayer(int open, int bag) {
    if (open == 1) addChild(SaleBagUILayer::getInstance()->createUiLayer(bag), kScreenZOrder);
    else SaleBagUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showSignGiftUILayer(int open) {
    if (open == 1) addChild(SignGiftUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else SignGiftUILayer::getInstance()->destroyUiLayer();
}

// Takes no open value and adds no child here: the layer's own show() does the work.
void VillageScene::showGiftExchangeLayer() { GiftExchangeUILayer::getInstance()->show(); }

void VillageScene::showDuanZaoInfoUILayer(int open) {
    if (open == 1) addChild(DuanZaoInfoUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else if (DuanZaoInfoUILayer::isInstance()) DuanZaoInfoUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showDuanZaoTaskUILayer(int open, int level) {
    if (open == 1) addChild(DuanZaoTaskUILayer::getInstance()->createUiLayer(level), kScreenZOrder);
    else if (DuanZaoTaskUILayer::isInstance()) DuanZaoTaskUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showDuanZaoListUILayer(int open, int duanZaoType) {
    if (open == 1) addChild(DuanZaoListUILayer::getInstance()->createUiLayer(duanZaoType), kScreenZOrder);
    else if (DuanZaoListUILayer::isInstance()) DuanZaoListUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showAchievementUILayer(int open) {
    if (open == 1) addChild(AchievementUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else if (AchievementUILayer::isInstance()) AchievementUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showIllustratedUILayer(int open, int keyId) {
    if (open == 1) addChild(IllustratedUILayer::getInstance()->createUiLayer(keyId), kScreenZOrder);
    else IllustratedUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showTaskUILayerByType(int open, int taskType) {
    if (open == 1) addChild(TaskUILayer::getInstance()->createUiLayer(taskType), kScreenZOrder);
    else if (TaskUILayer::isInstance()) TaskUILayer::getInstance()->destroyUiLayer();
}

// The challenge pop-ups close only by their own buttons: a close request reaches
// their destroyUiLayer, which leaves them open.
void VillageScene::showShengLingTaiEnterConfirmUILayer(int open, int rowId) {
    if (open == 1) addChild(ShengLingTaiEnterConfirmUILayer::getInstance()->createUiLayer(rowId), kScreenZOrder);
    else ShengLingTaiEnterConfirmUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showShengLingTaiQuitConfirmUILayer(int open) {
    if (open == 1) addChild(ShengLingTaiQuitConfirmUILayer::getInstance()->createUiLayer(), kScreenZOrder);
    else ShengLingTaiQuitConfirmUILayer::getInstance()->destroyUiLayer();
}

// An opening can end in two ways: a root node that is added as usual, or null, in which case the
// singleton is dropped and the story is answered as if the screen had come and gone.
void VillageScene::showMapSelectUILayer(int open, int exitId) {
    if (open != 1) {
        MapSelectUILayer::getInstance()->destroyUiLayer();
        return;
    }
    if (engine::Node* root = MapSelectUILayer::getInstance()->createUiLayer(exitId)) {
        addChild(root, kScreenZOrder);
        return;
    }
    // No list for an exit the map lacks: a waiting story still gets its replies.
    MapSelectUILayer::destroyInstance();
    // Passing 1 marks this as a failed opening, so all three replies are sent and not just the
    // closing one.
    answerForScreenThatCannotOpen(1);
}

// Opening goes through the controller and not through addChild here, while closing goes straight
// to the layer.
void VillageScene::showAreaMapUILayer(int open, int areaId) {
    if (open == 1) VillageAreaMapControler::getInstance()->showAreaMap(areaId);
    else VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
}

void VillageScene::showInfiniteArenaUILayer(int open, int arenaId) {
    if (open == 1) addChild(InfiniteArenaUILayer::getInstance()->createUiLayer(arenaId), kScreenZOrder);
    else InfiniteArenaUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showInfiniteArenaEnterConfirmUILayer(int open, int arenaId) {
    if (open == 1) addChild(InfiniteArenaEnterConfirmUILayer::getInstance()->createUiLayer(arenaId), kScreenZOrder);
    else InfiniteArenaEnterConfirmUILayer::getInstance()->destroyUiLayer();
}

void VillageScene::showInfiniteArenaQuitConfirmUILayer(int open, int arenaId) {
    if (open == 1) addChild(InfiniteArenaQuitConfirmUILayer::getInstance()->createUiLayer(arenaId), kScreenZOrder);
    else InfiniteArenaQuitConfirmUILayer::getInstance()->destroyUiLayer();
}

// Closing destroys the whole singleton, not just its layer, so the next opening starts from a new
// object. The number is cast straight to the enum, so callers must pass a real RankType value.
void VillageScene::showRankUILayer(int open, int rankType) {
    if (open == 1) addChild(RankUILayer::getInstance()->createUiLayer(RankType(rankType)), kScreenZOrder);
    else if (RankUILayer::isInstance()) RankUILayer::destroyInstance();
}

void VillageScene::showRankNameUILayer(int open, int rankType) {
    if (open == 1) addChild(RankNameUILayer::getInstance()->createUiLayer(RankType(rankType)), kScreenZOrder);
    else if (RankNameUILayer::isInstance()) RankNameUILayer::destroyInstance();
}

// Acts only on the end of a touch, so a press that also reports its beginning and its moves opens
// one screen and not several.
void VillageScene::handleButtonTouchEvent(ButtonTouchEvent* event) {
    if (event->getTouchType() != ButtonTouchEvent::kTouchEnded) return;
    // Names for tags 12 to 16, in tag order; these buttons write a log line and open nothing.
    static const char* const kLogOnly[] = {"商店", "银行", "材料", "卷轴", "道馆"};
    int tag = event->getButtonTag();
    // Button tags are a separate numbering from the interface ids in openUiProcess: tag 1 opens
    // the achievements here, while id 1 opens the shop there.
    switch (tag) {
        case 1: showAchievementUILayer(1); break;
        case 2: showRoleListUILayer(1); break;
        case 3: showBagUILayer(1); break;
        case 4: showTaskUILayerByType(1, 1); break;
        case 5: showWorldMapUILayer(1); break;
        case 6: showIllustratedUILayer(1, 0); break;
        case 7: showContinuousLoginUILayer(1); break;
        case 8: showMysteriousShopUILayer(1); break;
        case 9: showContinuousTopUpUILayer(1); break;
        // Saving is requested by an event, so this button opens no screen itself.
        case 10: postGameEvent<SaveGameEvent>(); break;
        case 11: showSystemSetUILayer(1); break;
        // Tag 14 reads index 14 - 12 = 2, the third name. A tag added to this case list needs its
        // own entry in kLogOnly, or the index runs past the end.
        case 12: case 13: case 14: case 15: case 16: engine::log("%s", kLogOnly[tag - 12]); break;
        case 17: showZhenXingUILayer(1); break;
        case 18: showLuckyDrawUILayer(1); engine::log("抽宠"); break;
        case 19:
            KTPlayManager::getInstance()->showKTPlayC();
            KTPlayManager::getInstance()->showInterstitialNotification("community");
            break;
        case 20: showGiftExchangeLayer(); break;
        // 204 stands for row 19204 of "Store", by the rule given for bag in the header.
        case 21: showSaleBagUILayer(1, 204); break;
        case 22: showSignGiftUILayer(1); break;
        case 23: showRankUILayer(1, RankType_Friend); break;
        default: break;
    }
}

// A running story hides the heads-up display and marks the field as busy; the event for its end
// undoes both.
void VillageScene::eventRunningProcess(PlotEventRunningEvent* event) {
    bool running = event->getIsRunning();
    // Two separate switches: this one speaks to the display's own object, the next call to its
    // root node under this scene.
    if (MainUILayer::isInstance()) MainUILayer::getInstance()->setUIVisible(!running);
    setMainUILayerVisible(!running, 0);
    // checkLoginReward reads this flag, so the reward screen stays away while a story is running.
    _isVillageIdle = !running;
}

// The event's type is the open value and its id picks the screen. Each id is matched once, so the
// order of the tests does not matter, and an unknown id does nothing.
void VillageScene::openUiProcess(OpenUiEvent* event) {
    int open = event->getType();
    int id = event->getUiId();
    // Gives 0 when the event has no parameters, so a request may come with an empty list. Some
    // branches also send 0 on every close: id 9 with parameter 7 opens the illustrated screen on
    // key 7, but closes it with key 0.
    auto first = [event] { return event->getParameters().empty() ? 0 : event->getParameter(0); };
    if (id == 1) showShopUILayer(open, first());
    else if (id == 2) showCaiLiaoShopUILayer(open);
    else if (id == 3) showHunLingShopUILayer(open);
    else if (id == 5) showAuctionHouseUILayer(open, first());
    else if (id == 4) showSkillLearnUILayer(open);
    else if (id == 11) showCureConfirmUILayer(open);
    else if (id == 16) showBuyHunshi(open, open == 1 ? first() : 0);
    else if (id == 17) showZhenXingUILayer(open);
    else if (id == 12) showSaveConfirmUILayer(open);
    else if (id == 6) showDuanZaoInfoUILayer(open);
    else if (id == 7) showDuanZaoTaskUILayer(open, first());
    else if (id == 8) showMapSelectUILayer(open, first());
    else if (id == 10) showAreaMapUILayer(open, first());
    else if (id == 13) showContinuousLoginUILayer(open);
    else if (id == 18) showSaleBagUILayer(open, first());
    else if (id == 9) showIllustratedUILayer(open, open == 1 ? first() : 0);
    else if (id == 14) showShengLingTaiEnterConfirmUILayer(open, first());
    else if (id == 15) showShengLingTaiQuitConfirmUILayer(open);
    else if (id == 19) showInfiniteArenaUILayer(open, open == 1 ? first() : 0);
    else if (id == 20) showInfiniteArenaEnterConfirmUILayer(open, open == 1 ? first() : 0);
    else if (id == 21) showInfiniteArenaQuitConfirmUILayer(open, open == 1 ? first() : 0);
}

// The replies of a screen opened and closed at once, a frame apart, so each finds the
// story's next command begun: "openui", a pop-up's "wait" 2, then "closeui" 0 (no choice).
void VillageScene::answerForScreenThatCannotOpen(int open) {
    // The count starts at 0 for an opening, which leads through all three replies, or at 2 for a
    // close, which sends only the last. It is kept behind a shared pointer because the scheduler
    // holds on to the lambda after this method returns, and a plain captured int could not be
    // changed inside it.
    auto step = std::make_shared<int>(open == 1 ? 0 : 2);
    // An interval of 0 runs the callback each frame. The repeat count excludes the first run, so 2
    // gives three runs, one for each reply, and 0 gives a single run.
    schedule(
        [step](float) {
            // Reads the step before raising it: an opening sees 0, 1 and 2 on successive frames, a
            // close sees only 2.
            int now = (*step)++;
            if (now == 0) postPlotEventProcess("openui");
            else if (now == 1) postPlotEventProcess("wait", {2});
            else if (now == 2) postPlotEventProcess("closeui", {0});
        },
        0.0f, open == 1 ? 2 : 0, 0.0f, "screenCannotOpen");
}

// Leaves early while a story runs, once the reward screen has been shown, or when there is no data
// manager. A map change that falls in a story is not remembered; the next change made while idle
// asks again.
void VillageScene::checkLoginReward(VillageChangeMapEvent*) {
    if (!_isVillageIdle || _isLoginRewardShown || !DataManager::isInstance()) return;
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    // Asked only here: the question also counts a new login day.
    if (player && player->checkLoginInRewardCanReceived()) showContinuousLoginUILayer(1);
}

// The notification node belongs to the director and is drawn over the running scene, so the effect
// covers the field and its screens. Without such a node no effect is created. The order of 1000
// counts only among that node's own children.
void VillageScene::handleShowBattleStartEffectEvent(ShowBattleStartEffectEvent*) {
    if (auto* top = engine::Director::getInstance()->getNotificationNode())
        top->addChild(BattleStartEffectUILayer::getInstance()->createUiLayer(), kBattleStartZOrder);
}
