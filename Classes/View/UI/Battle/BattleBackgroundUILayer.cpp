/*
 * Shows the battlefield: the background, a touch panel for each wired position of both sides, the
 * combatants with their bars and buff icons, and the cut-ins before a skill. createUiLayer builds
 * and wires the panels but leaves them closed to touch; setMineRoles and setEnemyRoles then put
 * the controller's roles into them. Touches are checked against the controller and the battle HUD
 * and leave as BattleChooseRoleEvent, while hp, energy and cut-in events come back in through the
 * two handlers. A cut-in holds the acting role's order back until its show is over, then
 * executeNowOrder releases it.
 */
#include "View/UI/Battle/BattleBackgroundUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {
const char* const kInvalidTarget = "无效的目标";
const char* const kNoMonsterCatch = "不能收服魂兽";
const float kTipSeconds = 2.0f;
const char* const kSpeedLineMovement = "Animation1";
const int kReviveItems[] = {111010, 111011};

// These two ids need a dead target; enemyPanelRespond demands a living one for other non-zero
// selections.
bool isReviveItem(int id) { return id == kReviveItems[0] || id == kReviveItems[1]; }

// The tutorial's "par1" of a touched panel, when it has one.
bool teachPar1(engine::Ref* sender, int& value) {
    auto* w = dynamic_cast<engine::ui::Widget*>(sender);
    if (!w) return false;
    auto it = w->getTeachParameters().find("par1");
    if (it == w->getTeachParameters().end()) return false;
    value = it->second;
    return true;
}

void tip(const char* text) { TipsUiLayer::getInstance()->showTips(text, kTipSeconds); }
}  // namespace

// Events can arrive from here on, before createUiLayer has run, which is why the hp handler checks
// _layer first.
BattleBackgroundUILayer::BattleBackgroundUILayer() {
    GAME_EVENT_LISTEN(HpAndEnergyChangedEvent, this, handleHpAndMpEventRespond);
    GAME_EVENT_LISTEN(HunjiCartoonEvent, this, handleHunjiCartoonEventRespond);
}

// Listeners go first, so that no event reaches the screen while it is being taken apart. The
// release pairs with the retain in refreshRoleStatus.
BattleBackgroundUILayer::~BattleBackgroundUILayer() {
    GameEvent::removeAllGameEventListener(this);
    engine::safeRelease(_buffRowTemplate);
    remove();
}

// Side 1, position 5 gives "mine_5_ProjectNode"; a side other than 1 gives the "enemy_" name. The
// layout's node names must keep this pattern, since getRoleNode finds them by it.
std::string BattleBackgroundUILayer::roleNodeName(int side, int position) {
    return std::string(side == 1 ? "mine_" : "enemy_") + std::to_string(position) + "_ProjectNode";
}

// May run again on a screen that already has a layer. The panel maps and _superCartoon point into
// the old node tree, so they are emptied before the new one is built. _center falls back to the
// layer itself, so the cut-ins still have a parent when the root panel is missing.
engine::Node* BattleBackgroundUILayer::createUiLayer() {
    resetLayer();
    _minePanels.clear();
    _enemyPanels.clear();
    _superCartoon = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    resetPosition();
    wirePanels(1);
    wirePanels(2);
    _center = _layer->getChildByName(kRootPanel);
    if (!_center) {
        logMissingWidget(kRootPanel);
        _center = _layer;
    }
    _bgImage = findWidget<engine::ui::ImageView>(kBgImage);
    if (_bgImage) {
        _bgImage->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
            bgImageRespond(s, t);
        });
        // The map's row supplies the picture: an image id of 7 loads "battleBackground_7.png".
        // Without a row the picture set in the layout remains.
        int mapId = FightDataManager::getInstance()->getFightMapId();
        auto* map = PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", mapId);
        if (map) _bgImage->loadTexture("battleBackground_" + std::to_string(map->getBgImageId()) + ".png");
        else engine::log("BattleBackgroundUILayer: no VillageMap row %d, the background stays", mapId);
    }
    setAllPanelClose();
    return _layer;
}

void BattleBackgroundUILayer::destroyUiLayer() { destroyInstance(); }

// Connects one side's panels to its responder. A position whose node or panel is missing is
// skipped and gets no map entry, so the rest of the side still works.
void BattleBackgroundUILayer::wirePanels(int side) {
    std::map<int, engine::ui::Widget*>& panels = side == 1 ? _minePanels : _enemyPanels;
    for (int n : kTouchPositions) {
        engine::Node* node = getRoleNode(side, n);
        auto* panel = node ? findWidget<engine::ui::Widget>(kRootPanel, node) : nullptr;
        if (!panel) {
            // findWidget has already dealt with a missing panel; only a missing role node is left
            // to tell here.
            if (!node) logMissingWidget(roleNodeName(side, n));
            continue;
        }
        // The responders get the position back from this tag: side 1 subtracts 10 and side 2
        // subtracts 20, so the layout must tag position 3 as 13 or 23.
        panel->setTag(node->getTag());
        panel->addTouchEventListener([this, side](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
            if (side == 1) minePanelRespond(s, t);
            else enemyPanelRespond(s, t);
        });
        panels[n] = panel;
        // Positions three apart share a z-order: 2 and 5 both get 1, since (5 - 1) % 3 = 1. Within
        // a group of three, the higher number is drawn over the lower.
        if (engine::Node* parent = node->getParent()) parent->reorderChild(node, (n - 1) % 3);
        // The bar frames stay hidden on empty positions; placeSide shows them once a role stands
        // there.
        for (const char* frame : {kHpBg, kMpBg})
            if (engine::Node* f = uilookup::seekWidget(node, frame)) f->setVisible(false);
        char name[32];
        snprintf(name, sizeof name, "%s_posPanel_%d", side == 1 ? "mine" : "enemy", n);
        // From here the panel no longer answers to kRootPanel; it is reached through the map, or
        // by a name such as "mine_posPanel_5", which is also its tutorial name.
        panel->setName(name);
        TeachManager::getInstance()->addTeachNode(name, panel);
    }
}

engine::Node* BattleBackgroundUILayer::getRoleNode(int side, int position) const {
    return uilookup::seekWidget(_layer, roleNodeName(side, position));
}

// Null for a position that wirePanels skipped or never wired.
engine::ui::Widget* BattleBackgroundUILayer::getTouchPanel(int side, int position) const {
    const auto& panels = side == 1 ? _minePanels : _enemyPanels;
    auto it = panels.find(position);
    return it == panels.end() ? nullptr : it->second;
}

void BattleBackgroundUILayer::setLayerScale(float) {
    // The scale is not applied to any node: the panels keep their layout.
    if (engine::Node* first = getRoleNode(1, 1)) _contentSize = first->getContentSize();
    // The centre of a side is taken from its position 5: half the node's width to the right and
    // 100 up. A node at x 300 with width 120 gives x 360. If the node is missing, the earlier
    // point stays.
    if (engine::Node* mine = getRoleNode(1, 5))
        _playerCenterPoint = mine->getPosition() + engine::Vec2(mine->getContentSize().width / 2, 100);
    if (engine::Node* enemy = getRoleNode(2, 5))
        _enemyCenterPoint = enemy->getPosition() + engine::Vec2(enemy->getContentSize().width / 2, 100);
}

// Puts the side's roles on their nodes, shows the bar frames and fills the bars. It needs a
// controller and the nodes from createUiLayer; a role without a node is logged and skipped, and
// the others are still placed.
void BattleBackgroundUILayer::placeSide(int side) {
    auto* c = BattleController::getInstance();
    if (!c) return;
    for (auto& kv : c->rolesOfSide(side)) {
        RoleController* r = kv.second;
        // refreshMineRoleStatus looks the node up by this same fight position, so later updates of
        // a side 1 role reach the node it was placed on.
        int position = side == 1 ? r->getRoleDataManager()->getFightPosition() : kv.first;
        engine::Node* node = getRoleNode(side, position);
        if (!node) {
            engine::log("BattleBackgroundUILayer: no panel for position %d of side %d", position, side);
            continue;
        }
        // A role node without its panel (told) holds the combatant itself: the battle must go on.
        engine::Node* pos = uilookup::seekWidget(node, kPosPanel);
        if (!pos) pos = node;
        for (const char* frame : {kHpBg, kMpBg})
            if (engine::Node* f = uilookup::seekWidget(node, frame)) f->setVisible(true);
        refreshRoleStatus(r, node);
        engine::Sprite* stone = r->getMubei();
        // A node can have only one parent, so the stone leaves its old one before it is added
        // here. The sides add role and stone in opposite order, and among siblings of equal
        // z-order the one added later is drawn on top.
        auto placeStone = [&] {
            if (!stone) return;
            stone->removeFromParent();
            stone->setPosition(engine::Vec2(pos->getContentSize().width / 2, 0));
            pos->addChild(stone, 0);
        };
        if (side == 1) {
            r->addRole(pos);
            placeStone();
        } else {
            placeStone();
            r->addRole(pos);
        }
        // The position panel sits two levels below the node whose position the role takes over,
        // hence the grandparent. When the role node itself serves as the panel, it is used
        // directly.
        engine::Node* projectNode = pos == node ? node : pos->getParent() ? pos->getParent()->getParent() : nullptr;
        if (!projectNode) continue;
        r->setRolePos(projectNode->getPosition());
        if (side == 1)
            engine::log("posPanel.x = %f,posPanel.y = %f", projectNode->getPosition().x, projectNode->getPosition().y);
    }
}

void BattleBackgroundUILayer::setMineRoles() { placeSide(1); }
void BattleBackgroundUILayer::setEnemyRoles() { placeSide(2); }

void BattleBackgroundUILayer::refreshMineRoleStatus(RoleController* role) {
    if (engine::Node* node = getRoleNode(1, role->getRoleDataManager()->getFightPosition()))
        refreshRoleStatus(role, node);
}

void BattleBackgroundUILayer::refreshEnemyRoleStatus(RoleController* role) {
    if (engine::Node* node = getRoleNode(2, role->getRoleDataManager()->getFightPosition()))
        refreshRoleStatus(role, node);
}

// Brings one role's bars and buff icons up to date, both at placement and after each hp or energy
// event. Each widget is optional: a missing bar doesn't keep the other from being set.
void BattleBackgroundUILayer::refreshRoleStatus(RoleController* role, engine::Node* projectNode) {
    // Multiplying by 100.0 keeps the fraction, so 45 of 60 gives 75 and 1 of 3 gives about 33.3. A
    // maximum of zero or less gives an empty bar instead of a division by zero.
    auto percent = [](int cur, int max) { return max > 0 ? float(cur * 100.0 / max) : 0.0f; };
    if (auto* hp = uilookup::seekWidget<engine::ui::LoadingBar>(projectNode, kHpBar))
        hp->setPercent(percent(role->getCurHp(), role->getMaxHp()));
    if (auto* mp = uilookup::seekWidget<engine::ui::LoadingBar>(projectNode, kMpBar))
        mp->setPercent(percent(role->getCurEnergy(), role->getMaxEnergy()));
    auto* buffs = uilookup::seekWidget<engine::ui::ListView>(projectNode, kBuffList);
    if (!buffs) return;
    // The rows are rebuilt from nothing each time, so a buff that has ended vanishes without any
    // matching of old and new rows.
    buffs->removeAllItems();
    const engine::Vector<BuffController*>& list = role->getBuffs();
    if (list.empty()) return;
    // The row layout is loaded at the first buff and kept. The retain lets it outlive the
    // temporary layout node it was found in. A failed load leaves the pointer null, so the next
    // refresh tries again.
    if (!_buffRowTemplate) {
        _buffRowTemplate = getBattleBuffItemUI();
        engine::safeRetain(_buffRowTemplate);
    }
    engine::ui::Widget* model = _buffRowTemplate;
    if (!model) return;
    for (BuffController* buff : list) {
        // Each buff needs a row of its own, since one widget can't be in the list twice; the
        // template itself is never added.
        engine::ui::Widget* row = model->clone();
        if (auto* icon = uilookup::seekWidget<engine::ui::ImageView>(row, kIconImage))
            icon->loadTexture(buff->getPath());
        buffs->pushBackCustomItem(row);
    }
}

engine::ui::Widget* BattleBackgroundUILayer::getBattleBuffItemUI() {
    engine::Node* file = BaseUI::createUiLayer(kBuffItemFile);
    return findWidget<engine::ui::Widget>(kRootPanel, file);
}

void BattleBackgroundUILayer::bgImageRespond(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // The background belongs to neither side, so both values are -1; an empty panel sends its own
    // side with -1 as the position.
    sendBattleChooseRoleEvent(-1, -1);
}

// Acts at the touch's end only. An empty position is reported as (1, -1), a role that can't be
// chosen gives a tip, and a valid one is sent only while the controller is choosing a target;
// otherwise the touch does nothing.
void BattleBackgroundUILayer::minePanelRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* c = BattleController::getInstance();
    auto* panel = dynamic_cast<engine::ui::Widget*>(sender);
    if (!c || !panel) return;
    int par1 = 0;
    // The tutorial value is handed over before the role is looked at, so it takes effect even when
    // the touch is then refused.
    if (teachPar1(sender, par1)) c->setTeach_NoDead(par1);
    int tag = panel->getTag();
    RoleController* role = c->getPlayerRoleControllerWithPos(tag - 10);
    if (!role) {
        sendBattleChooseRoleEvent(1, -1);
        return;
    }
    if (!role->getChooseState()) {
        tip(kInvalidTarget);
        return;
    }
    if (c->getIsChooseOrder()) sendBattleChooseRoleEvent(1, tag);
}

// Follows the same steps as minePanelRespond, then adds checks that depend on what the HUD is
// choosing a target for: a catch, an item or a skill.
void BattleBackgroundUILayer::enemyPanelRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* c = BattleController::getInstance();
    auto* panel = dynamic_cast<engine::ui::Widget*>(sender);
    if (!c || !panel) return;
    int par1 = 0;
    if (teachPar1(sender, par1)) c->setTeach_NoDead(par1);
    int tag = panel->getTag();
    int position = tag - 20;
    RoleController* role = c->getEnemyRoleControllerWithPos(position);
    if (!role) {
        sendBattleChooseRoleEvent(2, -1);
        return;
    }
    if (!role->getChooseState()) {
        tip(kInvalidTarget);
        return;
    }
    BattleUiLayer* hud = BattleUiLayer::getInstance();
    int kind = hud->getChooseRoleType();
    if (kind == BattleChooseRoleType_Catch && role->getRoleDataManager()->getRoleType() == 2) {
        tip(kNoMonsterCatch);
        return;
    }
    // Item and skill ids end up in one number, so the checks below serve both. Zero, which also
    // stands for the other kinds of choice, passes them untested.
    int selection = kind == BattleChooseRoleType_Item    ? hud->getSelectedItemKid()
                    : kind == BattleChooseRoleType_Skill ? hud->getSelectedSkillUid()
                                                         : 0;
    // With 111010 selected, a living enemy at the position finds no dead role there, so the tip
    // appears and no event is sent.
    if (isReviveItem(selection) && !c->getRoleController(2, position, LiveState_Dead)) {
        tip(kInvalidTarget);
        return;
    }
    if (selection != 0 && !isReviveItem(selection) && !c->getRoleController(2, position, LiveState_Live)) {
        tip(kInvalidTarget);
        return;
    }
    if (c->getIsChooseOrder()) sendBattleChooseRoleEvent(2, tag);
}

// For a chosen role, fightPos carries the panel's tag, not the bare position: position 3 arrives
// as 13 for side 1 and 23 for side 2. A value of -1 means that no role was hit.
void BattleBackgroundUILayer::sendBattleChooseRoleEvent(int campId, int fightPos) {
    postGameEvent<BattleChooseRoleEvent>([&](BattleChooseRoleEvent* e) {
        e->setCampId(campId);
        e->setFightPos(fightPos);
    });
}

void BattleBackgroundUILayer::showBackImage() {
    if (_bgImage) _bgImage->setVisible(true);
}

void BattleBackgroundUILayer::hideBackImage() {
    if (_bgImage) _bgImage->setVisible(false);
}

// Adds the picture beside the battle background at z-order -1. No pointer is kept:
// hideHunjiBackground finds it by its tag, and an empty node carries that tag when the picture
// can't be loaded.
void BattleBackgroundUILayer::showHunjiBackground() {
    engine::Node* parent = _bgImage ? _bgImage->getParent() : nullptr;
    if (!parent) return;
    engine::Node* image = engine::Sprite::create("hunjibackground.png");
    if (!image) image = engine::Node::create();
    image->setScale(2.0f);
    image->setAnchorPoint(engine::Vec2(0, 0));
    parent->addChild(image, -1, kHunjiBackgroundTag);
}

void BattleBackgroundUILayer::hideHunjiBackground() {
    if (engine::Node* parent = _bgImage ? _bgImage->getParent() : nullptr)
        parent->removeChildByTag(kHunjiBackgroundTag, true);
}

// Covers the background too, so while the panels are closed a touch there sends no (-1, -1) event
// either.
void BattleBackgroundUILayer::setPanelsTouchable(bool on) {
    if (_bgImage) _bgImage->setTouchEnabled(on);
    for (auto* panels : {&_minePanels, &_enemyPanels})
        for (auto& kv : *panels) kv.second->setTouchEnabled(on);
}

void BattleBackgroundUILayer::setAllPanelOpen() { setPanelsTouchable(true); }
void BattleBackgroundUILayer::setAllPanelClose() { setPanelsTouchable(false); }

void BattleBackgroundUILayer::canxueshanshuo(int fightPosition, bool on, int side) {
    engine::Node* node = getRoleNode(side == 1 ? 1 : 2, fightPosition);
    engine::Node* image = uilookup::seekWidget(node, kBlinkImage);
    if (!image) return;
    if (!on) {
        image->stopAllActions();  // the blink puts back what it found, so hide afterwards
        image->setVisible(false);
        return;
    }
    // Asking again while the image blinks leaves the running blink alone, so repeated calls
    // neither restart it nor stack a second one.
    if (image->getActionByTag(kBlinkTag)) return;
    image->setVisible(true);
    // At one second per round this count lasts about 136 years, so in practice the blink runs
    // until it is switched off.
    auto* repeat = engine::Repeat::create(engine::Blink::create(1.0f, 4), 4294967295u);
    repeat->setTag(kBlinkTag);
    image->runAction(repeat);
}

// Player id 1 is refreshed as side 1 and id 2 as side 2; another id changes nothing.
void BattleBackgroundUILayer::handleHpAndMpEventRespond(HpAndEnergyChangedEvent* event) {
    RoleController* role = event->getRoleController();
    if (!role || !_layer) return;
    if (role->getPlayerid() == 1) refreshMineRoleStatus(role);
    else if (role->getPlayerid() == 2) refreshEnemyRoleStatus(role);
}

void BattleBackgroundUILayer::handleHunjiCartoonEventRespond(HunjiCartoonEvent* event) {
    if (event->getIsShow()) showSuperCartoon(event->getPath(), event->getName());
    else closeSuperCartoon();
}

// Ends the wait of a cut-in: the acting role's order runs from here. It does nothing when the
// battle or the acting role is gone by then.
void BattleBackgroundUILayer::executeNowOrder() {
    if (auto* c = BattleController::getInstance())
        if (RoleController* actor = c->getNowController()) actor->executeOrder();
}

// Slides in the given picture over an armature. Without a usable picture, or without a parent for
// it, the speed lines are played instead, and they take over releasing the order. A missing
// armature only costs the effect; the picture and the order still go on.
void BattleBackgroundUILayer::showSuperCartoon(const std::string& picture, const std::string& armatureName) {
    engine::Sprite* sprite = !picture.empty() && engine::FileUtils::getInstance()->isFileExist(picture)
                                 ? engine::Sprite::create(picture)
                                 : nullptr;
    if (!sprite || !_center) {
        showSuduxian(armatureName);
        return;
    }
    closeSuperCartoon();
    // Turns the screen's middle into a height inside _center: a middle of 360 with _center at 40
    // gives 320.
    float y = VisibleRect::center().y - _center->getPosition().y;
    auto* adm = engine::armature::ArmatureDataManager::getInstance();
    adm->addArmatureFileInfo(std::string(kCutInArmature) + ".ExportJson");
    _superCartoon = engine::armature::Armature::create(kCutInArmature);
    if (auto* c = BattleController::getInstance()) c->recordEffectName(kCutInArmature);
    if (_superCartoon) {
        _center->addChild(_superCartoon, kCutInZOrder);
        _superCartoon->getAnimation()->play("Animation1", -1, 1);
        _superCartoon->setOpacity(200);
        _superCartoon->setPosition(engine::Vec2(0, y));
        _superCartoon->setScale(2.0f);
        _superCartoon->getAnimation()->setMovementEventCallFunc(
            [](engine::armature::Armature*, engine::armature::MovementEventType, const std::string&) {});
        _superCartoon->getAnimation()->setFrameEventCallFunc([this](engine::armature::Bone*, const std::string& name, int, int) {
            if (name == "show" && !_isShowSuper) _isShowSuper = true;
        });
    } else {
        engine::log("BattleBackgroundUILayer: no armature %s for the cut-in", kCutInArmature);
    }
    _center->addChild(sprite, kCutInPictureZOrder);
    sprite->setScaleY(0.1f);
    sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    sprite->setPosition(engine::Vec2(-640, y));
    // The picture opens, holds and closes in 0.05 + 0.8 + 0.05 = 0.9 seconds and then removes
    // itself, shortly before the one-second timer below closes the armature. Lengthening this
    // means lengthening that delay as well.
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.0f, 1.0f),
                                               engine::DelayTime::create(0.8f),
                                               engine::ScaleTo::create(0.05f, 1.0f, 0.01f), engine::RemoveSelf::create()));
    // The timer runs on the scene and captures nothing, so the order is still released if this
    // screen is destroyed in the meantime; isInstance() guards the part that needs the screen.
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene())
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
            if (BattleBackgroundUILayer::isInstance()) BattleBackgroundUILayer::getInstance()->closeSuperCartoon();
            executeNowOrder();
        })));
}

// Plays the named armature's speed lines with the background hidden, and releases the order when
// the movement ends. With no name, armature or parent, the order is released without a show.
void BattleBackgroundUILayer::showSuduxian(const std::string& armatureName) {
    closeSuperCartoon();
    auto* adm = engine::armature::ArmatureDataManager::getInstance();
    if (!armatureName.empty()) adm->addArmatureFileInfo(armatureName + ".ExportJson");
    _superCartoon = armatureName.empty() ? nullptr : engine::armature::Armature::create(armatureName);
    if (!_superCartoon || !_center) {
        // Without its speed lines the skill still goes on, at once.
        engine::log("BattleBackgroundUILayer: no speed-line armature \"%s\", the skill goes on", armatureName.c_str());
        _superCartoon = nullptr;
        BattleController* c = BattleController::getInstance();
        if (c) c->delayDo(0, [] { executeNowOrder(); });
        return;
    }
    _superCartoon->setScale(RoleController::_armatureScale);
    _superCartoon->setPosition(engine::Vec2(0, VisibleRect::center().y - _center->getPosition().y));
    _center->addChild(_superCartoon, kCutInZOrder);
    hideBackImage();
    _superCartoon->getAnimation()->play(kSpeedLineMovement);
    if (!_superCartoon->getAnimation()->isPlaying()) {
        // The skill waits for the movement's end: an armature without it is damaged, and the skill goes on.
        const std::string file = armatureName + ".ExportJson";
        engine::tellDamagedFile(file, engine::formatLine("armature: \"%s\" has no movement \"%s\"", file.c_str(),
                                                         kSpeedLineMovement));
        // The background was hidden before play(), and no movement end will come to show it again,
        // so this exit has to do it.
        showBackImage();
        engine::runOnMainThread([] {
            if (BattleBackgroundUILayer::isInstance()) BattleBackgroundUILayer::getInstance()->closeSuperCartoon();
            executeNowOrder();
        });
        return;
    }
    _superCartoon->setOpacity(200);
    _superCartoon->getAnimation()->setMovementEventCallFunc(
        [this](engine::armature::Armature*, engine::armature::MovementEventType type, const std::string& movement) {
            if (movement != kSpeedLineMovement) return;
            // A looping movement reports the end of a round as LOOP_COMPLETE, so both kinds count
            // as the end; waiting for COMPLETE alone could leave the order held back.
            if (type != engine::armature::MovementEventType::COMPLETE && type != engine::armature::MovementEventType::LOOP_COMPLETE)
                return;
            showBackImage();
            // Not from inside the armature's own callback: it leaves its parent here.
            engine::runOnMainThread([] {
                // The queued call may run after the screen is gone, so it captures nothing and
                // asks for the instance again.
                if (BattleBackgroundUILayer::isInstance()) BattleBackgroundUILayer::getInstance()->closeSuperCartoon();
                executeNowOrder();
            });
        });
    _superCartoon->getAnimation()->setFrameEventCallFunc([this](engine::armature::Bone*, const std::string& name, int, int) {
        if (name == "show" && !_isShowSuper) _isShowSuper = true;
    });
}

// Can be called at any time, also twice: without a cut-in it returns at once. The parent holds the
// armature, so the pointer is cleared along with the removal and can't be used afterwards.
void BattleBackgroundUILayer::closeSuperCartoon() {
    if (!_superCartoon) return;
    _superCartoon->removeFromParent();
    _superCartoon = nullptr;
}
