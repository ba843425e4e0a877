#include "View/UI/Battle/BattleStandIns.h"

#include "Base/Event/BattleEvents.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Control/Controler/Battle/RoleController.h"
#include "View/Sprite/ShaderArmature.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {
const int kBlinkTag = 101;
const int kHunjiBackgroundTag = 101;

std::string slotName(int side, int position) {
    return std::string(side == 1 ? "mine_" : "enemy_") + std::to_string(position) + "_ProjectNode";
}

}  // namespace

// ---- field layer ----

BattleBackgroundUILayer::BattleBackgroundUILayer() {
    GAME_EVENT_LISTEN(HpAndEnergyChangedEvent, this, handleHpAndMpEventRespond);
    GAME_EVENT_LISTEN(HunjiCartoonEvent, this, handleHunjiCartoonEventRespond);
}

BattleBackgroundUILayer::~BattleBackgroundUILayer() {
    GameEvent::removeAllGameEventListener(this);
    destroyUiLayer();
}

engine::Node* BattleBackgroundUILayer::createUiLayer() {
    if (!_layer) setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

void BattleBackgroundUILayer::destroyUiLayer() {
    if (!_layer) return;
    _layer->removeFromParent();
    setLayer(nullptr, false);
}

engine::Node* BattleBackgroundUILayer::getSlot(int side, int position) const {
    engine::Node* center = getCenter();
    return center ? center->getChildByName(slotName(side, position)) : nullptr;
}

engine::Node* BattleBackgroundUILayer::getCenter() const { return _layer ? _layer->getChildByName(kCenter) : nullptr; }

void BattleBackgroundUILayer::placeSide(int side) {
    auto* c = BattleController::getInstance();
    if (!c) return;
    for (auto& kv : c->rolesOfSide(side)) {
        RoleController* r = kv.second;
        engine::Node* slot = getSlot(side, r->getFightPosition());
        if (!slot) {
            engine::log("BattleBackgroundUILayer: no panel for position %d", r->getFightPosition());
            continue;
        }
        engine::Node* holder = slot->getChildByName("holder");
        engine::Node* panel = holder ? holder->getChildByName(kPanel) : nullptr;
        if (!panel) {
            engine::log("BattleBackgroundUILayer: slot %d has no panel", r->getFightPosition());
            continue;
        }
        r->addRole(panel);
        if (engine::Sprite* stone = r->getMubei()) {
            stone->removeFromParent();
            stone->setPosition(engine::Vec2(kPanelWidth / 2, 0));
            panel->addChild(stone);
        }
        r->setRolePos(slot->getPosition());
    }
}

void BattleBackgroundUILayer::setMineRoles() { placeSide(1); }
void BattleBackgroundUILayer::setEnemyRoles() { placeSide(2); }

void BattleBackgroundUILayer::showBackImage() {
    if (auto* b = _layer ? _layer->getChildByName(kBackImage) : nullptr) b->setVisible(true);
}
void BattleBackgroundUILayer::hideBackImage() {
    if (auto* b = _layer ? _layer->getChildByName(kBackImage) : nullptr) b->setVisible(false);
}
void BattleBackgroundUILayer::showHunjiBackground() {
    engine::Node* back = _layer ? _layer->getChildByName(kBackImage) : nullptr;
    if (!back || back->getChildByTag(kHunjiBackgroundTag)) return;
    engine::Node* image = engine::Sprite::create("hunjibackground.png");
    if (!image) image = engine::Node::create();
    image->setScale(2.0f);
    image->setAnchorPoint(engine::Vec2(0, 0));
    back->addChild(image, -1, kHunjiBackgroundTag);
}
void BattleBackgroundUILayer::hideHunjiBackground() {
    if (engine::Node* back = _layer ? _layer->getChildByName(kBackImage) : nullptr)
        back->removeChildByTag(kHunjiBackgroundTag);
}

void BattleBackgroundUILayer::canxueshanshuo(int fightPosition, bool blink, int side) {
    engine::Node* slot = getSlot(side == 1 ? 1 : 2, fightPosition);
    engine::Node* image = slot ? slot->getChildByName(kBlinkImage) : nullptr;
    if (!image) return;
    if (blink) {
        image->setVisible(true);
        if (!image->getActionByTag(kBlinkTag)) {
            auto* a = engine::RepeatForever::create(engine::Blink::create(1.0f, 1));
            a->setTag(kBlinkTag);
            image->runAction(a);
        }
    } else {
        image->stopAllActions();  // the blink puts back what it found, so hide afterwards
        image->setVisible(false);
    }
}

void BattleBackgroundUILayer::sendBattleChooseRoleEvent(int campId, int position) {
    postGameEvent<BattleChooseRoleEvent>([&](BattleChooseRoleEvent* e) {
        e->setCampId(campId);
        e->setFightPos(position);
    });
}

void BattleBackgroundUILayer::handleHpAndMpEventRespond(HpAndEnergyChangedEvent*) { ++_refreshes; }

void BattleBackgroundUILayer::handleHunjiCartoonEventRespond(HunjiCartoonEvent* event) {
    if (!event->getIsShow()) return;
    // The super-skill presentation ends at once; its end starts the order.
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([] {
        if (auto* c = BattleController::getInstance())
            if (RoleController* actor = c->getNowController()) actor->executeOrder();
    })));
}

// ---- order menu ----


void BattleUiLayer::show(RoleController* role, int index) {
    _selected = role;
    _index = index;
}

void BattleUiLayer::sendBattleChooseOrderFinishEvent(int orderType, int campId, int orderId, int goalFightPos) {
    postGameEvent<BattleChooseOrderFinishEvent>([&](BattleChooseOrderFinishEvent* e) {
        e->setOrderType(static_cast<BattleChooseOrderType>(orderType));
        e->setCampId(campId);
        e->setOrderId(orderId);
        e->setGoalFightPos(goalFightPos);
        e->setRoleController(_selected);
    });
}

void BattleUiLayer::sendAutoFightEvent(bool isAuto) {
    postGameEvent<AutoFightEvent>([](AutoFightEvent*) {}, isAuto);
}

// ---- result chain and revive offer ----


void BattleCalculationUILayer::show(const std::map<int, RoleDataManager*>&, int result) {
    _shown = true;
    _result = result;
    if (result != 1) return;
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::CallFunc::create([] {
        if (BattleCalculationUILayer::isInstance()) BattleCalculationUILayer::getInstance()->checkBattleEnd();
    })));
}

void BattleCalculationUILayer::checkBattleEnd() {
    if (!_shown) return;
    _shown = false;
    sendBattleEndEvent();
}

void BattleCalculationUILayer::sendBattleEndEvent() { postBattleEndEvent(); }

float ResurgenceUILayer::autoDecline = -1;

void ResurgenceUILayer::show() {
    _shown = true;
    if (autoDecline < 0) return;
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(autoDecline), engine::CallFunc::create([] {
        if (ResurgenceUILayer::isInstance()) ResurgenceUILayer::getInstance()->decline();
    })));
}

void ResurgenceUILayer::decline() {
    if (!_shown) return;
    sendBattleResurgenceEvent(false);
    destroyUiLayer();
}

void ResurgenceUILayer::accept() {
    if (!_shown) return;
    _shown = false;
    sendBattleResurgenceEvent(true);
    if (BattleCalculationUILayer::isInstance()) BattleCalculationUILayer::getInstance()->close();
}

void ResurgenceUILayer::sendBattleResurgenceEvent(bool resurgence) {
    postGameEvent<BattleResurgenceEvent>([&](BattleResurgenceEvent* e) { e->setResurgence(resurgence); });
}

void ResurgenceUILayer::destroyUiLayer() {
    _shown = false;
    if (BattleCalculationUILayer::isInstance()) BattleCalculationUILayer::getInstance()->close();
    postBattleEndEvent();
}

// ---- registration ----

engine::Node* BattleScreenStandIns::getBattleScene() { return BattleScene::getInstance(); }
void BattleScreenStandIns::pushBattleScene() { engine::Director::getInstance()->pushScene(BattleScene::getInstance()); }
void BattleScreenStandIns::popBattleScene() {
    auto* d = engine::Director::getInstance();
    if (BattleScene::isInstance() && d->getRunningScene() == BattleScene::getInstance()) d->popScene();
}
void BattleScreenStandIns::destroyBattleScene() {
    BattleBackgroundUILayer::destroyInstance();
    BattleScene::destroyInstance();
}
void BattleScreenStandIns::showBattleUILayer(RoleController* role, int index) {
    BattleScene::getInstance()->showBattleUILayer(role, index);
}
engine::Node* BattleScreenStandIns::createFieldLayer() { return BattleBackgroundUILayer::getInstance()->createUiLayer(); }
void BattleScreenStandIns::setLayerScale(float s) { BattleBackgroundUILayer::getInstance()->setLayerScale(s); }
void BattleScreenStandIns::setMineRoles() { BattleBackgroundUILayer::getInstance()->setMineRoles(); }
void BattleScreenStandIns::setEnemyRoles() { BattleBackgroundUILayer::getInstance()->setEnemyRoles(); }
void BattleScreenStandIns::setAllPanelOpen() { BattleBackgroundUILayer::getInstance()->setAllPanelOpen(); }
void BattleScreenStandIns::setAllPanelClose() { BattleBackgroundUILayer::getInstance()->setAllPanelClose(); }
void BattleScreenStandIns::setIsShowSuper(bool s) { BattleBackgroundUILayer::getInstance()->setIsShowSuper(s); }
engine::Node* BattleScreenStandIns::getCenter() {
    auto* l = BattleBackgroundUILayer::getInstance();
    l->createUiLayer();
    return l->getCenter();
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
    if (ShaderArmature* s = ShaderArmature::create(file)) return s;
    return BattleScreens::createSkeleton(file);
}
void BattleScreenStandIns::setUsualLook(engine::SkeletonAnimation* s) {
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setUsuaState();
}
void BattleScreenStandIns::setStoneLook(engine::SkeletonAnimation* s) {
    if (auto* a = dynamic_cast<ShaderArmature*>(s)) a->setStoneState();
}

void installBattleScreens() {
    static BattleScreenStandIns standIns;
    setBattleScreens(&standIns);
    BattleController::installEventResponder();
}

void destroyBattleScreens() {
    for (auto destroy : {&BattleUiLayer::destroyInstance, &BattleCalculationUILayer::destroyInstance,
                         &ResurgenceUILayer::destroyInstance, &BattleBackgroundUILayer::destroyInstance,
                         &BattleScene::destroyInstance})
        destroy();
    setBattleScreens(nullptr);
    setBattleEventResponder(nullptr);
}
