/*
 * Passes the battle's screen requests on to the singletons that do the work, such as the scene,
 * the field layer, the result screen and the tips. The battle knows just the BattleScreens
 * interface; installBattleScreens hands it the one object that implements it here. That object
 * holds no state of its own, so what a call finds depends on which singletons exist at that
 * moment. destroyBattleScreens ends the singletons and then withdraws the object.
 */
#include "View/UI/Battle/BattleStandIns.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "View/Sprite/ShaderArmature.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Sprite.h"

// ---- result chain and revive offer ----


// ---- registration ----

engine::Node* BattleScreenStandIns::getBattleScene() { return BattleScene::getInstance(); }
void BattleScreenStandIns::pushBattleScene() { engine::Director::getInstance()->pushScene(BattleScene::getInstance()); }
void BattleScreenStandIns::popBattleScene() {
    auto* d = engine::Director::getInstance();
    // Pops only while the battle scene is the running one, so another scene on top is not taken
    // off by mistake. Asking isInstance first avoids creating a scene just to compare with it.
    if (BattleScene::isInstance() && d->getRunningScene() == BattleScene::getInstance()) d->popScene();
}
void BattleScreenStandIns::destroyBattleScene() {
    // The menu goes before the scene because its destructor detaches its root from the parent
    // node.
    BattleUiLayer::destroyInstance();
    BattleBackgroundUILayer::destroyInstance();
    BattleScene::destroyInstance();
}
void BattleScreenStandIns::showBattleUILayer(RoleController* role, int index) {
    BattleScene::getInstance()->showBattleUILayer(role, index);
}
// Built once per battle: later asks (the battle's end stopping its actions) get the same layer.
engine::Node* BattleScreenStandIns::createFieldLayer() {
    auto* l = BattleBackgroundUILayer::getInstance();
    return l->getLayer() ? l->getLayer() : l->createUiLayer();
}
void BattleScreenStandIns::setLayerScale(float s) { BattleBackgroundUILayer::getInstance()->setLayerScale(s); }
void BattleScreenStandIns::setMineRoles() { BattleBackgroundUILayer::getInstance()->setMineRoles(); }
void BattleScreenStandIns::setEnemyRoles() { BattleBackgroundUILayer::getInstance()->setEnemyRoles(); }
void BattleScreenStandIns::setAllPanelOpen() { BattleBackgroundUILayer::getInstance()->setAllPanelOpen(); }
void BattleScreenStandIns::setAllPanelClose() { BattleBackgroundUILayer::getInstance()->setAllPanelClose(); }
void BattleScreenStandIns::setIsShowSuper(bool s) { BattleBackgroundUILayer::getInstance()->setIsShowSuper(s); }
engine::Node* BattleScreenStandIns::getCenter() {
    // The centre is part of the built field, so a request that comes before the field exists
    // builds it first. The two point getters below forward without this step.
    createFieldLayer();
    return BattleBackgroundUILayer::getInstance()->getCenter();
}
engine::Vec2 BattleScreenStandIns::getEnemyCenterPoint() {
    return BattleBackgroundUILayer::getInstance()->getEnemyCenterPoint();
}
engine::Vec2 BattleScreenStandIns::getPlayerCenterPoint() {
    return BattleBackgroundUILayer::getInstance()->getPlayerCenterPoint();
}
void BattleScreenStandIns::showBackImage() { BattleBackgroundUILayer::getInstance()->showBackImage(); }
void BattleScreenStandIns::hideBackImage() { BattleBackgroundUILayer::getInstance()->hideBackImage(); }
void BattleScreenStandIns::showHunjiBackground() { BattleBackgroundUILayer::getInstance()->showHunjiBackground(); }
void BattleScreenStandIns::hideHunjiBackground() { BattleBackgroundUILayer::getInstance()->hideHunjiBackground(); }
void BattleScreenStandIns::canxueshanshuo(int p, bool blink, int side) {
    BattleBackgroundUILayer::getInstance()->canxueshanshuo(p, blink, side);
}
void BattleScreenStandIns::showCalculation(const std::map<int, RoleDataManager*>& roles, int result) {
    BattleCalculationUILayer::getInstance()->show(roles, result);
}
void BattleScreenStandIns::showResurgence() { ResurgenceUILayer::getInstance()->show(); }
void BattleScreenStandIns::showTips(const std::string& text, float seconds) {
    TipsUiLayer::getInstance()->showTips(text, seconds);
}
void BattleScreenStandIns::showSkillName(const std::string& text, const engine::Vec2& position, int tag) {
    TipsUiLayer::getInstance()->showSkillName(text, position, tag);
}
engine::SkeletonAnimation* BattleScreenStandIns::createSkeleton(const std::string& file) {
    // A ShaderArmature is preferred because the usual and stone looks below work on that class
    // alone. When none can be made from the file, the base class supplies the skeleton and the
    // fight goes on without those looks.
    if (ShaderArmature* s = ShaderArmature::create(file)) return s;
    return BattleScreens::createSkeleton(file);
}
void BattleScreenStandIns::setUsualLook(engine::SkeletonAnimation* s) {
    // The cast gives null for a skeleton of another class and for a null pointer, and the call
    // then does nothing.
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setUsuaState();
}
void BattleScreenStandIns::setStoneLook(engine::SkeletonAnimation* s) {
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setStoneState();
}

void installBattleScreens() {
    // The battle keeps a bare pointer, so the object is static and outlives every battle.
    // Installing again registers the same object.
    static BattleScreenStandIns standIns;
    setBattleScreens(&standIns);
}

// All entries are static functions of one signature, so a single loop can run them in the listed
// order. The scene stands last, after the layers shown over it. Unlike destroyBattleScene, which
// ends three singletons and keeps the registration, this is the full teardown.
void destroyBattleScreens() {
    // Every battle pop-up goes too: one kept past the director would hold widgets of its dispatcher.
    for (auto destroy : {&BattleUiLayer::destroyInstance, &BattleCalculationUILayer::destroyInstance,
                         &GetItemUILayer::destroyInstance, &ResurgenceUILayer::destroyInstance,
                         &BattleShopUILayer::destroyInstance, &BattleCheckUILayer::destroyInstance,
                         &BattleItemSelectUILayer::destroyInstance, &ShouFuEffectUILayer::destroyInstance,
                         &CatchedEffectUILayer::destroyInstance, &BattleBackgroundUILayer::destroyInstance,
                         &BattleScene::destroyInstance})
        destroy();
    // Cleared after the loop, so the registration still stands while the screens are being
    // destroyed.
    setBattleScreens(nullptr);
}
