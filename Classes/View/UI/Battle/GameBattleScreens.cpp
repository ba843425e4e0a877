/*
 * Answers the battle's requests for screens by passing them on to the singleton layers, the battle
 * scene and the current village map. The object keeps no state of its own; what it reports is read
 * from those singletons at each call. Requests that make sense only while something exists, such
 * as popping the scene or telling the story layer about a battle, test for it first.
 * installBattleScreens() must run before the battle can reach any of this, and
 * destroyBattleScreens() tears the screens down and ends the registration.
 */
#include "View/UI/Battle/GameBattleScreens.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Village/VillageMapControler.h"
#include "View/Sprite/ShaderArmature.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Sprite.h"

engine::Node* GameBattleScreens::getBattleScene() { return BattleScene::getInstance(); }
// Pushed rather than replaced: the scene below stays on the director's stack, and popBattleScene()
// returns to it.
void GameBattleScreens::pushBattleScene() { engine::Director::getInstance()->pushScene(BattleScene::getInstance()); }
void GameBattleScreens::popBattleScene() {
    auto* d = engine::Director::getInstance();
    // Pops only while the battle scene is the running one; otherwise popScene() would take some
    // other scene off the stack. isInstance() comes first so that the comparison does not create a
    // scene.
    if (BattleScene::isInstance() && d->getRunningScene() == BattleScene::getInstance()) d->popScene();
}
// Narrower than destroyBattleScreens(): pop-ups such as the calculation or the drop list are left
// alone, and the screens stay registered for the next battle.
void GameBattleScreens::destroyBattleScene() {
    BattleUiLayer::destroyInstance();
    BattleBackgroundUILayer::destroyInstance();
    BattleScene::destroyInstance();
}
void GameBattleScreens::showBattleUILayer(RoleController* role, int index) {
    // Goes through the scene rather than to BattleUiLayer directly, although destroyBattleScene()
    // destroys that layer by itself.
    BattleScene::getInstance()->showBattleUILayer(role, index);
}
// Built once per battle: later asks (the battle's end stopping its actions) get the same layer.
engine::Node* GameBattleScreens::createFieldLayer() {
    auto* l = BattleBackgroundUILayer::getInstance();
    return l->getLayer() ? l->getLayer() : l->createUiLayer();
}
// This and the other forwards to the background layer do not build the field; getCenter() is the
// one that calls createFieldLayer() first.
void GameBattleScreens::setLayerScale(float s) { BattleBackgroundUILayer::getInstance()->setLayerScale(s); }
void GameBattleScreens::setMineRoles() { BattleBackgroundUILayer::getInstance()->setMineRoles(); }
void GameBattleScreens::setEnemyRoles() { BattleBackgroundUILayer::getInstance()->setEnemyRoles(); }
void GameBattleScreens::setAllPanelOpen() { BattleBackgroundUILayer::getInstance()->setAllPanelOpen(); }
void GameBattleScreens::setAllPanelClose() { BattleBackgroundUILayer::getInstance()->setAllPanelClose(); }
void GameBattleScreens::setIsShowSuper(bool s) { BattleBackgroundUILayer::getInstance()->setIsShowSuper(s); }
engine::Node* GameBattleScreens::getCenter() {
    // Called for its effect, the returned layer being ignored: it builds the field on the first
    // ask and changes nothing once a layer exists.
    createFieldLayer();
    return BattleBackgroundUILayer::getInstance()->getCenter();
}
engine::Vec2 GameBattleScreens::getEnemyCenterPoint() {
    return BattleBackgroundUILayer::getInstance()->getEnemyCenterPoint();
}
engine::Vec2 GameBattleScreens::getPlayerCenterPoint() {
    return BattleBackgroundUILayer::getInstance()->getPlayerCenterPoint();
}
void GameBattleScreens::showBackImage() { BattleBackgroundUILayer::getInstance()->showBackImage(); }
void GameBattleScreens::hideBackImage() { BattleBackgroundUILayer::getInstance()->hideBackImage(); }
void GameBattleScreens::showHunjiBackground() { BattleBackgroundUILayer::getInstance()->showHunjiBackground(); }
void GameBattleScreens::hideHunjiBackground() { BattleBackgroundUILayer::getInstance()->hideHunjiBackground(); }
void GameBattleScreens::canxueshanshuo(int p, bool blink, int side) {
    BattleBackgroundUILayer::getInstance()->canxueshanshuo(p, blink, side);
}
void GameBattleScreens::showCalculation(const std::map<int, RoleDataManager*>& roles, int result) {
    BattleCalculationUILayer::getInstance()->show(roles, result);
}
void GameBattleScreens::showResurgence() { ResurgenceUILayer::getInstance()->show(); }
void GameBattleScreens::showTips(const std::string& text, float seconds) {
    TipsUiLayer::getInstance()->showTips(text, seconds);
}
void GameBattleScreens::showSkillName(const std::string& text, const engine::Vec2& position, int tag) {
    TipsUiLayer::getInstance()->showSkillName(text, position, tag);
}
engine::SkeletonAnimation* GameBattleScreens::createSkeleton(const std::string& file) {
    // ShaderArmature is tried first because setUsualLook() and setStoneLook() work on that type
    // alone. When it cannot be created, the base class supplies a skeleton that those two calls
    // leave unchanged.
    if (ShaderArmature* s = ShaderArmature::create(file)) return s;
    return BattleScreens::createSkeleton(file);
}
void GameBattleScreens::setUsualLook(engine::SkeletonAnimation* s) {
    // The cast gives null for a null pointer as well as for a plain skeleton, so both are skipped
    // without an error.
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setUsuaState();
}
void GameBattleScreens::setStoneLook(engine::SkeletonAnimation* s) {
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setStoneState();
}

void GameBattleScreens::battleOccurProcess() {
    // Asks isInstance() first, so a battle outside a story does not bring a story layer into
    // being; battleEndProcess() does the same.
    if (PlotEventUILayer::isInstance()) PlotEventUILayer::getInstance()->battleOccurProcess();
}
void GameBattleScreens::battleEndProcess() {
    if (PlotEventUILayer::isInstance()) PlotEventUILayer::getInstance()->battleEndProcess();
}
int GameBattleScreens::getFieldMusicId() {
    VillageMapControler* map = VillageMapControler::current();
    // Without a current map there is no music to name, and the caller gets 0.
    return map ? map->getBgmMusicId() : 0;
}

void installBattleScreens() {
    // Built on the first call and kept until the program exits, so the registered pointer stays
    // valid; a later call registers the same object again.
    static GameBattleScreens screens;
    setBattleScreens(&screens);
}

// The destroyInstance functions are static and share one signature, which lets a single list hold
// them. A new battle pop-up has to be added to that list to be freed here. The background and the
// scene come last, after the pop-ups.
void destroyBattleScreens() {
    // Every battle pop-up goes too: one kept past the director would hold widgets of its dispatcher.
    for (auto destroy : {&BattleUiLayer::destroyInstance, &BattleCalculationUILayer::destroyInstance,
                         &GetItemUILayer::destroyInstance, &ResurgenceUILayer::destroyInstance,
                         &BattleShopUILayer::destroyInstance, &BattleCheckUILayer::destroyInstance,
                         &BattleItemSelectUILayer::destroyInstance, &ShouFuEffectUILayer::destroyInstance,
                         &CatchedEffectUILayer::destroyInstance, &BattleBackgroundUILayer::destroyInstance,
                         &BattleScene::destroyInstance})
        destroy();
    // Cleared after the loop, so the registration still holds while the screens are being torn
    // down.
    setBattleScreens(nullptr);
}
