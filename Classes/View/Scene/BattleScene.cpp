/*
 * Ties a running battle to its screens. init subscribes the scene to button touches and catches
 * and adds the order menu hidden; update passes the frame time on to the fighters held by
 * BattleController. Buttons reach the scene as tagged events, which handleButtonTouchEvent turns
 * into calls on the shop, the controller or the order menu. The destructor ends the subscriptions
 * and then takes the battle's singletons down with it.
 */
#include "View/Scene/BattleScene.h"

#include "Base/Event/SceneEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "View/UI/Battle/BattleShopUILayer.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "engine/Log.h"

bool BattleScene::init() {
    if (!engine::Scene::init()) return false;
    setName("BattleScene");
    GAME_EVENT_LISTEN(ButtonTouchEvent, this, handleButtonTouchEvent);
    GAME_EVENT_LISTEN(CatchHunshiEvent, this, handleCatchHunshiEvent);
    addBattleUILayer();
    return true;
}

void BattleScene::addBattleUILayer() {
    BattleUiLayer* hud = BattleUiLayer::getInstance();
    engine::Node* root = hud->createUiLayer();
    // Sits at z 200 and stays hidden until showBattleUILayer or setMainUILayerVisible opens it.
    if (root) addChild(root, kBattleUIZOrder);
    hud->hide();
}

// A scene freed late, after the next battle made its own, leaves that battle alone.
BattleScene::~BattleScene() {
    // Comes before the early return below: the listeners are bound to this object, so they must go
    // even when the other singletons stay.
    GameEvent::removeAllGameEventListener(this);
    if (isInstance()) return;
    BattleUiLayer::destroyInstance();
    BattleBackgroundUILayer::destroyInstance();
    BattleCalculationUILayer::destroyInstance();
    BattleShopUILayer::destroyInstance();
    ResurgenceUILayer::destroyInstance();
    BattleCheckUILayer::destroyInstance();
    BattleItemSelectUILayer::destroyInstance();
    ShouFuEffectUILayer::destroyInstance();
    BattleController::destroyInstance();
}

void BattleScene::update(float dt) {
    if (auto* c = BattleController::getInstance())
        for (auto* r : c->getRoles())
            if (r) r->update(dt);
}

void BattleScene::showBattleUILayer(RoleController* role, int index) {
    BattleUiLayer::getInstance()->showMineMenuByRoleController(role, index);
}

void BattleScene::setMainUILayerVisible(bool visible, int mode) {
    // Hiding ignores the mode, showing needs mode 1: (false, 0) hides, (true, 1) shows, (true, 0)
    // leaves the menu as it was.
    if (!visible) BattleUiLayer::getInstance()->hide();
    else if (mode == 1) BattleUiLayer::getInstance()->show();
}

void BattleScene::showBattleShopUILayer() {
    addChild(BattleShopUILayer::getInstance()->createUiLayer(), kBattleShopZOrder);
    postAchievementProcess(AchievementConditionType(19), {2});
}

void BattleScene::handleButtonTouchEvent(ButtonTouchEvent* event) {
    // Only the release counts, so the earlier phases of a press give no order.
    if (event->getTouchType() != ButtonTouchEvent::kTouchEnded) return;
    auto* battle = BattleController::getInstance();
    switch (event->getButtonTag()) {
        case 101: showBattleShopUILayer(); break;
        case 102:
            if (battle) {
                // Set before the order is given, so chooseOrder already runs with auto-fight on.
                battle->setIsAutoFight(true);
                battle->chooseOrder(0);
            }
            engine::log("开始战斗");
            break;
        case 103: {
            auto* hud = BattleUiLayer::getInstance();
            // Read before the finish event goes out, so the mark below lands on the role that was
            // selected at the press, whatever the event changes.
            RoleController* role = hud->getSelectedRoleController();
            hud->sendBattleChooseOrderFinishEvent(2, 0, -3, 0);
            if (role) role->setIsDaiji(true);
            engine::log("待机");
            break;
        }
        case 104: engine::log("返回上一人"); break;
        case 105: engine::log("逃跑"); break;
        default: break;
    }
}

void BattleScene::showCatchEffectUILayer(HunshiDataManager* member) { CatchedEffectUILayer::getInstance()->show(member); }

void BattleScene::handleCatchHunshiEvent(CatchHunshiEvent* event) {
    if (HunshiDataManager* member = event->getHunshiDM()) showCatchEffectUILayer(member);
}
