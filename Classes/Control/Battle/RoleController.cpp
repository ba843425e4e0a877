/*
 * Runs one combatant through a battle: its skeleton and panel nodes, HP and energy, buffs, and
 * both ends of an attack. initHunjiDataManager turns the order into a skill and getGoalRoles turns
 * it into targets. attack() then calls attacked() on the targets, whose checks lead to suffer()
 * and changeHp(); intensify() and add() are the matching path for helpful skills and items. Buffs
 * write to one effect table, from which the gaibian methods derive the current attributes. Delayed
 * calls hold a BattleRef, because the combatant may be let go before they run.
 */
#include "Control/Battle/RoleController.h"

#include <cmath>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/Shake.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleFloatingText.h"
#include "Control/Battle/BattleRef.h"
#include "Control/Battle/BattleScreens.h"
#include "Control/Battle/BuffsDelegate.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Action.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"

namespace {

HunjiData* rowOf(HunjiDataManager* skill) { return skill ? skill->getHunjiData() : nullptr; }
int goalOf(HunjiDataManager* skill) { return rowOf(skill) ? rowOf(skill)->getGoal() : 0; }
int attackTypeOf(HunjiDataManager* skill) { return rowOf(skill) ? rowOf(skill)->getAttackType() : 0; }
// Goals 6 and 8 count as close range: checkCanChooseRole offers only the front living row for
// them, and the flying, poison and counter checks depend on them through actingNear.
bool nearGoal(int goal) { return goal == 6 || goal == 8; }

// The result is never null and carries a retain of its own, which dropNode gives back in
// releaseRole.
engine::Sprite* battleSprite(const std::string& file) {
    engine::Sprite* s = engine::Sprite::create(file);
    if (!s) s = engine::Sprite::create();  // the missing picture is logged by the engine
    s->retain();
    return s;
}

void dropNode(engine::Node*& node) {
    if (!node) return;
    node->removeFromParent();
    node->release();
    node = nullptr;
}

// The creature effect of the special death ending.
const char* const kSpecialDeathEffect = "teshusiwang";

// The role type is tested first because the static_cast is valid only for a ROLE_TYPE_HUNSHI
// record; other fighters get null and use the default attack names.
WuhunData* currentSoulRow(RoleDataManager* record) {
    if (!record || record->getRoleType() != ROLE_TYPE_HUNSHI) return nullptr;
    auto* member = static_cast<HunshiDataManager*>(record);
    WuhunDataManager* soul = member->getCurrentWuhun();
    return soul ? soul->getWuhunData() : nullptr;
}

}  // namespace

RoleController* RoleController::create(RoleDataManager* record, int side) {
    auto* r = new RoleController();
    // init runs before autorelease, so an object that fails can be deleted directly. A caller that
    // keeps the result has to retain it.
    if (r->init(record, side)) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

bool RoleController::init(RoleDataManager* record, int side) {
    if (!record) {
        engine::log("RoleController: no fighter record");
        return false;
    }
    setRoleDataManager(record);
    _playerid = side;
    _effects.fill(0);
    initRole();
    return true;
}

RoleController::~RoleController() {
    // Ending a buff writes to the effect table and recomputes attributes, so it is done while the
    // combatant is still whole. The list is then empty, which makes updateShowBuff end the icon
    // strip; false keeps it from posting an event about an object being destroyed.
    for (auto* b : _buffs) b->end();
    _buffs.clear();
    updateShowBuff(false);
    _passives.clear();
    _goals.clear();
    for (auto& kv : _boneParticles) kv.second->release();
    for (auto* p : _leftParticles) p->release();
    for (auto* p : _rightParticles) p->release();
    releaseRole();
    if (_record) _record->release();
}

void RoleController::setRoleDataManager(RoleDataManager* record) {
    // Retaining before releasing keeps the record alive when the same one is set again.
    if (record) record->retain();
    if (_record) _record->release();
    _record = record;
}

int RoleController::getFightPosition() const { return _record ? _record->getFightPosition() : 0; }
int RoleController::getRoleType() const { return _record ? _record->getRoleType() : 0; }

void RoleController::changeBuffEffect(int key, int value) {
    // Keys 101 to 131 map to slots 0 to 30, so 104 lands in slot 3. Other keys are ignored here
    // and read as 0 in getBuffEffect, which keeps a bad effect type out of the array.
    if (key < BuffEffect_First || key > BuffEffect_Last) return;
    _effects[size_t(key - BuffEffect_First)] = value;
}

int RoleController::getBuffEffect(int key) const {
    if (key < BuffEffect_First || key > BuffEffect_Last) return 0;
    return _effects[size_t(key - BuffEffect_First)];
}

// ---- construction and the panel ----

void RoleController::initRole() {
    BattleScreens* screens = battleScreens();
    std::string file = _record->getFileName();
    std::string skin = _record->getFullSkinName();
    std::string weapon = _record->getFullWeaponName();
    std::string slot;
    _animation = screens->createSkeleton(file);
    _skeletonFile = file + ".json";
    _animation->retain();
    // The combatant outlives the callbacks of its own skeleton.
    _animation->setCompleteListener([this](int track, int) {
        BattleRef<RoleController> keep(this);
        engine::TrackEntry* e = _animation ? _animation->getCurrent(track) : nullptr;
        onComplete(false, e ? e->getAnimationName() : std::string());
    });
    _animation->setEventListener([this](int, engine::SkeletonEvent* e) {
        BattleRef<RoleController> keep(this);
        if (e) onEvent(false, *e);
    });
    _animation->setSkin(skin);
    if (WuhunData* soul = currentSoulRow(_record)) {
        _attackName = soul->getAttackName();
        _spAttackName = soul->getSpAttackName();
        // Only the skins "2" and "3" name a weapon slot. For other skins slot stays empty and no
        // weapon is attached below.
        if (soul->getWuhunSkinName() == "2") slot = "wuqi";
        if (soul->getWuhunSkinName() == "3") slot = "wuqi2";
    } else {
        _attackName = "attack";
        _spAttackName = "spAttack";
    }
    if (!slot.empty()) _animation->setAttachment(slot, weapon);
    _mubei = battleSprite("mubei.png");
    _mubei->setAnchorPoint(engine::Vec2(0.5f, 0));
    _yingzi = battleSprite("yinying.png");
    _yingzi->setOpacity(170);
    _guanghuan = battleSprite("guanghuan.png");
    _guanghuan->setOpacity(191);
    _guanghuan->setVisible(false);
    _chooseArrow = battleSprite("choose_arrow.png");
    _chooseArrow->setVisible(false);
    // One drawing serves both sides: the player's own side is mirrored so that the two face each
    // other.
    _animation->setScaleX(_playerid == STANDPOINT_SELF ? -1.0f : 1.0f);
    _isAutoAttack = true;
    initRoleAnimation();
    setRoleLiveState(LiveState_Live, false);
    initRoleData();
    BattleRef<RoleController> self(this);
    // A random wait of 0.01 to 0.30 seconds keeps the fighters' idle loops from moving in step.
    battle::later(float(engine::random(1, 30)) / 100.0f, [self] { self->doAction("stand", true); });
    checkHpBlink();
}

void RoleController::initRoleData() {
    // These entries are percentages with 100 as neutral: a power of 250 with a buff of 20 gives
    // 250 * 120 / 100 = 300. They must be set before recomputeAll, or the attributes would be
    // computed from 0. The remaining entries start at 0 from init.
    for (int key : {101, 102, 103, 104, 113, 127}) changeBuffEffect(key, 100);
    _power = _record->getAttribute(ATTR_POWER);
    _defence = _record->getAttribute(ATTR_DEFENCE);
    _speed = _record->getAttribute(ATTR_SPEED);
    _spirit = _record->getAttribute(ATTR_SPIRIT);
    // Current HP and energy come from the record's current values, not from its maxima, so a
    // fighter can enter the battle already hurt.
    _curHp = _record->getAttribute_cur(ATTR_HP);
    _curEnergy = _record->getAttribute_cur(ATTR_ENERGY);
    _maxHp = _record->getAttribute(ATTR_HP);
    _maxEnergy = _record->getAttribute(ATTR_ENERGY);
    recomputeAll();
    _curSpirit = int(_spirit);
}

void RoleController::recomputeAll() {
    gaibianfangyu();
    gaibianliliang();
    gaibianminjie();
    gaibianmingzhong();
    gaibiangongjishanghai();
    gaibianchengshoushanghai();
}

void RoleController::addRole(engine::Node* panel) {
    if (!panel) return;
    // The nodes are detached before being added because a node has one parent at a time; the
    // member's own retain keeps them alive in between. The z orders put the shadow (-2) under the
    // ring (-1), both under the skeleton, and the arrow (1101) on top.
    const engine::Size& size = panel->getContentSize();
    engine::Vec2 foot(size.width / 2, 0);
    if (_animation) {
        _animation->removeFromParent();
        _animation->setPosition(foot);
        panel->addChild(_animation);
    }
    if (_guanghuan) {
        _guanghuan->removeFromParent();
        _guanghuan->setPosition(foot);
        panel->addChild(_guanghuan, -1);
    }
    if (_yingzi) {
        _yingzi->removeFromParent();
        _yingzi->setPosition(foot);
        panel->addChild(_yingzi, -2);
    }
    if (_chooseArrow) {
        _chooseArrow->removeFromParent();
        _chooseArrow->setPosition(
            engine::Vec2(size.width / 2, size.height + _chooseArrow->getContentSize().height));
        panel->addChild(_chooseArrow, 1101);
    }
    if (_shouAnimation) {
        _shouAnimation->removeFromParent();
        _shouAnimation->setPosition(foot);
        panel->addChild(_shouAnimation);
    }
}

void RoleController::releaseRole() {
    // Runs from leaveBattle and again from the destructor; the cleared pointers make the second
    // pass do nothing. The listeners are removed first, since they capture this and the skeleton
    // may still be held elsewhere.
    for (engine::SkeletonAnimation** s : {&_animation, &_shouAnimation}) {
        if (!*s) continue;
        (*s)->setCompleteListener(nullptr);
        (*s)->setEventListener(nullptr);
        // dropNode clears only this local copy, so the member is set to null separately.
        engine::Node* node = *s;
        dropNode(node);
        *s = nullptr;
    }
    for (engine::Sprite** s : {&_mubei, &_yingzi, &_guanghuan, &_chooseArrow}) {
        engine::Node* node = *s;
        dropNode(node);
        *s = nullptr;
    }
}

void RoleController::leaveBattle() {
    // The goals can include other combatants, so the list is emptied on leaving instead of waiting
    // for the destructor.
    _goals.clear();
    _hunji = nullptr;
    releaseRole();
}

engine::SkeletonAnimation* RoleController::getRole() const {
    // Opacity decides who stands on the field: a skeleton faded to 0 gives way to the beast if
    // there is one. Without a beast the faded skeleton is still returned, and the result is null
    // only when neither exists.
    if (_animation && _animation->getOpacity() != 0) return _animation;
    return _shouAnimation ? _shouAnimation : _animation;
}

engine::Node* RoleController::getSlotNode() const {
    engine::Node* n = getRole();
    // The slot lies three parents above the skeleton; a shorter chain gives null.
    for (int i = 0; i < 3 && n; ++i) n = n->getParent();
    return n;
}

void RoleController::setChooseState(bool pickable) {
    _chooseState = pickable;
    engine::SkeletonAnimation* standing = getRole();
    if (pickable) {
        if (standing) battleScreens()->setUsualLook(standing);
        if (_guanghuan) {
            _guanghuan->setVisible(true);
            // The old pulse is stopped first, so marking a fighter pickable twice does not run two
            // pulses at once. The repeat count is the largest 32-bit unsigned value, in practice
            // endless.
            _guanghuan->stopAllActions();
            _guanghuan->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f), engine::ScaleTo::create(0.3f, 0.85f)),
                4294967295u));
        }
        if (_chooseArrow) {
            _chooseArrow->setVisible(true);
            // The bobbing moves are relative, so an arrow stopped halfway would keep its offset.
            // Placing it again gives the new bob the proper base height.
            if (engine::Node* p = _chooseArrow->getParent())
                _chooseArrow->setPosition(engine::Vec2(p->getContentSize().width / 2,
                                                       p->getContentSize().height +
                                                           _chooseArrow->getContentSize().height));
            _chooseArrow->stopActionByTag(0);
            auto* bob = engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.3f, engine::Vec2(0, 5)), engine::MoveBy::create(0.3f, engine::Vec2(0, -5))));
            bob->setTag(0);
            _chooseArrow->runAction(bob);
        }
    } else {
        if (standing) battleScreens()->setStoneLook(standing);
        if (_guanghuan) {
            _guanghuan->stopAllActions();
            _guanghuan->setVisible(false);
        }
        if (_chooseArrow) {
            _chooseArrow->setVisible(false);
            _chooseArrow->stopActionByTag(0);
        }
    }
}

void RoleController::showTestText(const engine::Vec2& point) {
    auto* c = BattleController::getInstance();
    if (c && c->getShowTestState() == 1) return;
    engine::Node* center = battleScreens()->getCenter();
    // Side and position make the tag: side 1, position 4 gives 10 + 4 + 1001 = 1015. Positions
    // stay within 1 to 9, so two fighters do not share a tag, and a second call finds and removes
    // its own label.
    int tag = _playerid * 10 + getFightPosition() + 1001;
    if (_testText) {
        center->removeChildByTag(tag);
        _testText = false;
        return;
    }
    std::string text = "playerid = " + std::to_string(_playerid) + "\n" + "position = " +
                       std::to_string(getFightPosition()) + "\n" + "power = " + std::to_string(int(_curPower)) +
                       "\n" + "defense = " + std::to_string(int(_curDefence)) + "\n" +
                       "speed = " + std::to_string(int(_curSpeed)) + "\n" + "主动buff\n";
    for (auto* b : _buffs) text += b->getName() + "\n";
    text += "被动buff\n";
    auto* label = engine::Label::createWithSystemFont(text, "Arial", 30);
    label->setColor(engine::Color3B(0, 0, 255));
    label->setPosition(point);
    center->addChild(label, 1000, tag);
    _testText = true;
}

// ---- animations ----

void RoleController::doAction(const std::string& name, bool loop) {
    // The movement goes to whichever skeletons are visible. asked records that there was one,
    // played that at least one had the movement; only asked without played leads to the fallback
    // at the end.
    bool played = false, asked = false;
    const bool attack = name == _attackName || name == _spAttackName;
    if (!attack && _attackOn && _acting && !_effectStarted) {
        // An attack cut short by another movement before its "attackEnv" (one its file lacks)
        // still starts its effect.
        BattleRef<RoleController> self(this);
        battle::later(0, [self] {
            // Checked again on the next frame, because the effect may have started or the action
            // may have ended in the meantime.
            if (!self->_acting || self->_effectStarted) return;
            engine::SkeletonEvent e;
            e.name = "attackEnv";
            self->onEvent(false, e);
        });
    }
    // Read by the next call: only a movement that follows an attack, and is not itself one, can
    // cut that attack short.
    _attackOn = attack;
    if (_animation && _animation->getOpacity() != 0) {
        asked = true;
        checkAttackEvent(_animation, _skeletonFile, name);
        played = _animation->setAnimation(0, name, loop) != nullptr;
    }
    if (_shouAnimation && _shouAnimation->getOpacity() != 0) {
        asked = true;
        std::string use = name;
        // A beast may have only the unnumbered movements, so "attack2" falls back to "attack" and
        // "spAttack4" to "spAttack". The person's skeleton gets no such substitute.
        if (!_shouAnimation->findAnimation(use)) {
            if (name == "attack1" || name == "attack2" || name == "attack3") use = "attack";
            if (name == "spAttack1" || name == "spAttack2" || name == "spAttack3" || name == "spAttack4")
                use = "spAttack";
        }
        // onComplete receives the name that was really played, so the substitute is kept to
        // recognise the end of the attack.
        if (name == _attackName || name == _spAttackName) _shouAttackName = use;
        checkAttackEvent(_shouAnimation, _shouSkeletonFile, use);
        played = (_shouAnimation->setAnimation(0, use, loop) != nullptr) || played;
    }
    if (!asked || played) return;
    // A movement the skeleton file lacks ends at once, on the next frame, so
    // the action it belongs to goes on; an idle loop simply stays still.
    if (battle::firstNotice("movement " + _record->getFileName() + "/" + name))
        engine::log("RoleController: \"%s\" has no movement \"%s\", it ends at once", _record->getFileName().c_str(),
                    name.c_str());
    if (loop) return;
    BattleRef<RoleController> self(this);
    // Settled now and carried into the callback, since the opacity may have changed by the next
    // frame.
    bool beast = !(_animation && _animation->getOpacity() != 0);
    battle::later(0, [self, name, beast] {
        // The event comes before the completion, so the effect starts while the attack is still
        // the current movement.
        if (name == self->_attackName || name == self->_spAttackName) {
            engine::SkeletonEvent e;
            e.name = "attackEnv";
            self->onEvent(beast, e);
        }
        self->onComplete(beast, name);
    });
}

void RoleController::checkAttackEvent(engine::SkeletonAnimation* s, const std::string& file,
                                      const std::string& movement) {
    // Only reports a missing event; playback goes on either way. The check applies to attack
    // movements of the acting fighter and passes over idle and hit movements.
    if (!_acting || (movement != _attackName && movement != _spAttackName && movement != _shouAttackName)) return;
    const engine::SkeletonAnimationData* a = s->findAnimation(movement);
    if (!a) return;  // the missing movement is told where it is played
    for (const auto& e : a->events)
        if (e.second.name == "attackEnv") return;
    engine::tellDamagedFile(file, engine::formatLine("RoleController: %s movement \"%s\" has no event \"attackEnv\", "
                                                     "its effect starts at the movement's end",
                                                     file.c_str(), movement.c_str()));
}

void RoleController::onComplete(bool beast, const std::string& name) {
    engine::SkeletonAnimation* s = beast ? _shouAnimation : _animation;
    // A skeleton faded out in mid-movement no longer decides what comes next.
    if (!s || s->getOpacity() == 0) return;
    // A soul beast plays "attack" or "spAttack" for an attack its file has under no other name.
    bool attackEnded = name == _attackName || name == _spAttackName || (beast && name == _shouAttackName);
    if (_acting && !_effectStarted && attackEnded) {
        // An attack whose file lacks "attackEnv" (told as it starts) still starts its effect.
        engine::SkeletonEvent e;
        e.name = "attackEnv";
        onEvent(beast, e);
    }
    // Clears what the finished movement left on the bones, so the next one starts from the setup
    // pose.
    s->setBonesToSetupPose();
    std::vector<std::string> order = beast ? std::vector<std::string>{"attack", "spAttack", "stand", "underattack",
                                                                      _attackName, _spAttackName}
                                           : std::vector<std::string>{_attackName, _spAttackName, "stand",
                                                                      "underattack", "wuhunzhanshi2", "wuhunzhanshi3"};
    for (const auto& candidate : order) {
        if (candidate != name) continue;
        // The hit movement is where a fighter without HP turns to "dead". That name is not in the
        // list above, so its loop completes without being sent back to "stand".
        if (name == "underattack" && _curHp <= 0) {
            _curHp = 0;
            doAction("dead", true);
        } else {
            doAction("stand", true);
        }
        return;
    }
}

// ---- HP, energy, life ----

void RoleController::changeHp(int delta) {
    // HP, the record, the life state and the display are brought up to date here in that order.
    // The reference covers the whole chain, because a death handled on the way can make others let
    // go of the combatant.
    BattleRef<RoleController> keep(this);
    // Healing stops at the maximum: 950 of 1000 with +100 becomes +50, and the floating number
    // shows 50. A loss is not trimmed for the number: 30 HP with -100 shows -100 and ends at 0.
    if (int(_curHp) + delta > int(_maxHp)) delta = _maxHp - _curHp;
    _curHp = _curHp + delta;
    if (delta != 0) Number::create(delta, _rolePos, 1)->start();
    if (_curHp <= 0) {
        _curHp = 0;
        // Called at the moment HP reaches 0, before checkRoleLiveState removes the buffs.
        jiejingbaofa();
        auto* c = BattleController::getInstance();
        // The teaching battle puts HP back to 1 before the life check below, so the fighter does
        // not count as dead.
        if (c && c->getTeach_NoDead() == 1) _curHp = 1;
    }
    _record->setAttribute_cur(ATTR_HP, float(int(_curHp)));
    sendHpAndMpChangeEvent();
    checkRoleLiveState();
    if (delta < 0) roleRedStart();
    checkHpBlink();
}

void RoleController::changeMP(int delta, bool showNumber) {
    if (delta == 0) return;
    // Trimmed at both ends: 30 energy with -50 becomes -30, and a gain stops at the maximum. A
    // change trimmed to 0 shows no number.
    if (int(_curEnergy) + delta > int(_maxEnergy)) delta = _maxEnergy - _curEnergy;
    if (int(_curEnergy) < -delta) delta = -_curEnergy;
    _curEnergy = _curEnergy + delta;
    if (delta != 0 && showNumber) Number::create(delta, _rolePos, 2)->start();
    if (_playerid == STANDPOINT_SELF) {
        if (_curEnergy < 0) _curEnergy = 0;
        _record->setAttribute_cur(ATTR_ENERGY, float(int(_curEnergy)));
        sendHpAndMpChangeEvent();
    } else {
        // The opposing side is refilled after a change, so it shows the cost without running
        // short, and its record is not written.
        _curEnergy = int(_maxEnergy);
    }
}

void RoleController::checkHpBlink() {
    if (_playerid != STANDPOINT_SELF) return;
    // Strictly below a quarter and not 0: with a maximum of 1000, 249 HP blinks while 250 and 0 do
    // not.
    bool blink = double(int(_curHp)) < double(int(_maxHp)) * 0.25 && _curHp != 0;
    battleScreens()->canxueshanshuo(getFightPosition(), blink, _playerid);
}

void RoleController::roleRedStart() {
    if (engine::Node* r = getRole()) r->setColor(engine::Color3B(255, 0, 0));
    BattleRef<RoleController> self(this);
    battle::later(0.2f, [self] { self->roleRedEnd(); });
}

void RoleController::roleRedEnd() {
    if (engine::Node* r = getRole()) r->setColor(engine::Color3B(255, 255, 255));
}

void RoleController::sendHpAndMpChangeEvent() {
    postGameEvent<HpAndEnergyChangedEvent>([](HpAndEnergyChangedEvent*) {}, this);
}

void RoleController::setRoleLiveState(int state, bool playSound) {
    // Asking isInstance first avoids creating a sound player just for this call.
    auto* sound = SoundPlayer::isInstance() ? SoundPlayer::getInstance() : nullptr;
    if (state == LiveState_Live) {
        if (engine::Node* r = getRole()) r->setVisible(true);
        if (_mubei) _mubei->setVisible(false);
        _liveState = state;
        if (playSound && sound) sound->playEffectMusic(_record->getSoundFileName(0));
        return;
    }
    // Type 2 keeps the body visible and shows no gravestone. The controller is told at once, and
    // the effect and the shake follow a second later.
    if (_record->getDeadEffectType() == 2) {
        _liveState = state;
        if (auto* c = BattleController::getInstance()) c->setIsTeshuDeadEffect(true);
        if (playSound && sound) sound->playEffectMusic(_record->getSoundFileName(1));
        BattleRef<RoleController> self(this);
        battle::later(1.0f, [self] {
            self->playEffect(kSpecialDeathEffect, EffectType_TeshuDead, 1);
            if (engine::Node* r = self->getRole()) r->runAction(Shake::create(10.0f, 10));
        });
        return;
    }
    if (engine::Node* r = getRole()) r->setVisible(false);
    if (_mubei) _mubei->setVisible(true);
    _liveState = state;
    if (playSound && sound) sound->playEffectMusic(_record->getSoundFileName(1));
}

void RoleController::checkRoleLiveState() {
    // Death is handled once. The state turns to Dead before the buffs are removed, so a later HP
    // change on the fallen fighter stops at this test.
    if (_curHp > 0 || _liveState == LiveState_Dead) return;
    setRoleLiveState(LiveState_Dead, true);
    removeAllBuffs();
    if (_playerid == STANDPOINT_ENEMY) postAchievementProcess(AchievementConditionType_DefeatRole, {_attackedTimes});
}

void RoleController::resurgence() {
    _record->resurrection();
    // Set directly instead of through changeHp, so a revival shows no healing number; the event at
    // the end refreshes the display.
    _curHp = int(_maxHp);
    _curEnergy = int(_maxEnergy);
    setRoleLiveState(LiveState_Live, false);
    doAction("stand", true);
    sendHpAndMpChangeEvent();
}

void RoleController::duobi() {
    engine::Node* r = getRole();
    if (!r) return;
    engine::Vec2 step(getFightPosition() == 1 ? -80.0f : 80.0f, 0);
    // The two moves cancel out, so after 0.3 seconds the fighter is back where it stood.
    r->runAction(engine::Sequence::create(engine::MoveBy::create(0.15f, step), engine::MoveBy::create(0.15f, -step)));
}

// Looks for the first passive skill with a key from 520009 to 520012 and, if its roll succeeds,
// puts buff 198 at level 1 on the living fighters of the other side.
void RoleController::jiejingbaofa() {
    HunjiDataManager* burst = nullptr;
    for (auto* h : _record->getHunjiList_Passive()) {
        int k = h->getKeyId();
        if (k >= 520009 && k <= 520012) {
            burst = h;
            break;
        }
    }
    if (!burst) return;
    const auto& state = rowOf(burst)->getState();
    int r = engine::random(0, 100);
    // The second state entry is the chance: with 30, a roll of 0 to 30 succeeds. A failed roll
    // does not set _burstUsed, so the next time HP reaches 0 it is tried again; after a success it
    // is not.
    if (state.size() < 2 || state[1] < r || _burstUsed) return;
    _burstUsed = true;
    if (auto* c = BattleController::getInstance()) {
        for (auto& kv : c->rolesOfSide(_playerid == STANDPOINT_SELF ? STANDPOINT_ENEMY : STANDPOINT_SELF)) {
            RoleController* other = kv.second;
            if (other->getCurHp() <= 0) continue;
            other->addBuffByBuffId(198, 1);
            other->updateShowBuff(true);
        }
    }
    updateShowBuff(true);
}

// ---- buffs ----

void RoleController::addBuffByBuffId(int buffId, int level) {
    // A buff already present is replaced, not stacked: the old one is ended so that its effect
    // leaves the table, and a new one with full rounds goes to the end of the list.
    for (ssize_t i = 0; i < ssize_t(_buffs.size()); ++i) {
        BuffController* old = _buffs.at(i);
        if (old->getBuffId() != buffId) continue;
        BattleRef<BuffController> keep(old);
        old->end();
        _buffs.erase(i);
        // Removing an entry before the one updateBuff stands at moves the rest down by one. With
        // the index at 2 and entry 0 removed it becomes 1, so no buff is skipped.
        if (_buffIndex > size_t(i)) --_buffIndex;
        if (auto* b = BuffController::createBuffer(buffId, this, level)) {
            b->start();
            _buffs.pushBack(b);
        }
        return;
    }
    // The limit of ten concerns new ids only; renewing a buff has already returned above.
    if (_buffs.size() >= 10) return;
    BuffController* b = BuffController::createBuffer(buffId, this, level);
    if (!b) return;
    b->start();
    _buffs.pushBack(b);
    int sameType = 0;
    for (auto* x : _buffs)
        if (x->getBuffType() == b->getBuffType()) ++sameType;
    // The new buff is included in the count, so a fourth buff of type 1 pushes out the oldest of
    // that type. Type 2 is counted separately in the same way.
    if (sameType > 3 && b->getBuffType() == 1) removeFirstBuff();
    if (sameType > 3 && b->getBuffType() == 2) removeFirstDebuff();
}

void RoleController::removeBuffsIf(const std::function<bool(BuffController*)>& pred) {
    // Walks a copy, because ending a buff can change the real list. The index is looked up again
    // for the same reason, and a buff that is already gone is passed over.
    engine::Vector<BuffController*> copy = _buffs;
    for (auto* b : copy) {
        if (!pred(b)) continue;
        ssize_t i = _buffs.getIndex(b);
        if (i < 0) continue;
        b->end();
        _buffs.erase(i);
        if (_buffIndex > size_t(i)) --_buffIndex;
    }
    updateShowBuff(true);
}

void RoleController::removeFirstBuff() {
    BuffController* first = nullptr;
    for (auto* b : _buffs)
        if (b->getBuffType() == 1) {
            first = b;
            break;
        }
    // Compares the object and not its id, so exactly the oldest one is removed.
    if (first) removeBuffsIf([first](BuffController* b) { return b == first; });
}

void RoleController::removeFirstDebuff() {
    BuffController* first = nullptr;
    for (auto* b : _buffs)
        if (b->getBuffType() == 2) {
            first = b;
            break;
        }
    if (first) removeBuffsIf([first](BuffController* b) { return b == first; });
}

void RoleController::removeAllBuffs() {
    removeBuffsIf([](BuffController*) { return true; });
}

void RoleController::removeDebuffs() {
    removeBuffsIf([](BuffController* b) { return b->getBuffType() == 2; });
}

void RoleController::removeBuffById(int buffId) {
    removeBuffsIf([buffId](BuffController* b) { return b->getBuffId() == buffId; });
}

void RoleController::removeBuffByEffect(int effectType) {
    removeBuffsIf([effectType](BuffController* b) { return b->getBuffEffectType() == effectType; });
}

bool RoleController::hasDebuff() const {
    for (auto* b : _buffs)
        if (b->getBuffType() == 2) return true;
    return false;
}

void RoleController::updateShowBuff(bool notify) {
    // The strip exists only while there are buffs: the first one creates it and the last one to go
    // ends it. In between it reads the list by itself, so nothing is passed on here.
    if (notify) sendHpAndMpChangeEvent();
    if (!_buffs.empty() && !_buffsDelegate) {
        _buffsDelegate = BuffsDelegate::create();
        _buffsDelegate->retain();
        _buffsDelegate->start(this);
    } else if (_buffs.empty() && _buffsDelegate) {
        _buffsDelegate->end();
        _buffsDelegate->release();
        _buffsDelegate = nullptr;
    }
}

void RoleController::updateBuffStart() {
    _buffIndex = 0;
    updateBuff();
}

void RoleController::updateBuff() {
    BattleRef<RoleController> keep(this);
    while (true) {
        // The way out for a finished list, an empty one and a dead carrier alike. battleRoleEnd is
        // called here once per run, so the turn is handed on even if a buff kills the fighter.
        if (_buffs.empty() || _buffIndex >= _buffs.size() || _curHp < 1) {
            updateShowBuff(true);
            if (auto* c = BattleController::getInstance()) c->battleRoleEnd(this);
            return;
        }
        // The buff lives through its own update even when it kills its carrier,
        // whose death empties the list.
        BattleRef<BuffController> buff(_buffs.at(ssize_t(_buffIndex)));
        bool out = buff->update();
        if (_curHp < 1) continue;
        // The update may have changed the list, so the position is looked up again. If the buff
        // itself is gone, the loop goes on from the current index.
        ssize_t at = _buffs.getIndex(buff.get());
        if (at < 0) continue;
        if (!out) {
            _buffIndex = size_t(at) + 1;
        } else {
            buff->end();
            _buffs.erase(at);
            // The next buff has moved into the freed place. With A, B and C, when B at 1 runs out,
            // C is at 1 and is updated next.
            _buffIndex = size_t(at);
        }
    }
}

// ---- effect table ----

void RoleController::gaibianliliang() { _curPower = _power * getBuffEffect(101) / 100; }
// The attribute is worked out from the unchanged base each time, so buffs can come and go without
// rounding errors piling up: a defence of 80 at 75 percent is 60, and at 100 it is 80 again.
void RoleController::gaibianfangyu() { _curDefence = _defence * getBuffEffect(102) / 100; }
void RoleController::gaibianminjie() { _curSpeed = _speed * getBuffEffect(103) / 100; }
void RoleController::gaibiangongjishanghai() { _attackDamageRate = float(getBuffEffect(104)) / 100.0f; }
void RoleController::gaibianchengshoushanghai() { _attackedDamageRate = float(getBuffEffect(113)) / 100.0f; }
// Accuracy is added to a skill's hit rate as plain points, so its neutral value is 0 and not 100.
void RoleController::gaibianmingzhong() { _accuracy = getBuffEffect(119); }

HunjiDataManager* RoleController::actingSkill() {
    // The checks below ask about the attack coming in, so they read the skill of the fighter whose
    // turn it is and not of this one. Without a battle or an acting fighter the result is null,
    // which goalOf and attackTypeOf read as 0.
    auto* c = BattleController::getInstance();
    RoleController* actor = c ? c->getNowController() : nullptr;
    return actor ? actor->getHunjiDataManager() : nullptr;
}

bool RoleController::actingNear() {
    HunjiDataManager* s = actingSkill();
    // Attack type 3 is left out, so such a skill passes the flying, poison and counter checks even
    // with a close-range goal.
    return s && nearGoal(goalOf(s)) && attackTypeOf(s) != 3;
}

bool RoleController::noPhysicsAttack() { return getBuffEffect(107) != 0 && attackTypeOf(actingSkill()) == 1; }
bool RoleController::noHunjiAttack() { return getBuffEffect(108) != 0 && attackTypeOf(actingSkill()) == 2; }

bool RoleController::hudun() {
    HunjiDataManager* s = actingSkill();
    // Goals up to 5 are aimed at the own side and must not use up the shield. A higher goal is
    // blocked once, and the shield goes with it.
    if (getBuffEffect(114) == 0 || !s || goalOf(s) <= 5) return false;
    removeBuffByEffect(114);
    return true;
}

bool RoleController::feikong() { return getBuffEffect(112) != 0 && actingNear(); }

void RoleController::duwang() {
    if (getBuffEffect(111) == 0 || !actingNear()) return;
    auto* c = BattleController::getInstance();
    // The poison goes to the attacker, at the year level of the skill it is using. actingNear has
    // already made sure that there is such a skill.
    if (RoleController* actor = c ? c->getNowController() : nullptr)
        actor->addBuffByBuffId(152, actor->getHunjiDataManager()->getYearLevel());
}

// A rate of 80 with 10 points of accuracy hits on rolls of 0 to 89.
bool RoleController::mingzhong(int rate) { return engine::random(0, 100) < rate + _accuracy; }

bool RoleController::jinzhanfanji1(int amount) {
    if (getBuffEffect(109) == 0 || !actingNear()) return false;
    // amount arrives negative from suffer: a hit of 200 with an entry of 50 gives -200 * 50 / 100,
    // so the attacker loses 100. This counter is used up by one hit.
    int e = getBuffEffect(109);
    if (RoleController* actor = BattleController::getInstance()->getNowController()) actor->changeHp(amount * e / 100);
    removeBuffByEffect(109);
    return true;
}

bool RoleController::jinzhanfanji2(int amount) {
    if (getBuffEffect(110) == 0 || !actingNear()) return false;
    // Unlike the first counter, this one stays in place until its buff ends, so it answers further
    // close hits.
    int e = getBuffEffect(110);
    if (RoleController* actor = BattleController::getInstance()->getNowController()) actor->changeHp(amount * e / 100);
    return true;
}

bool RoleController::wulifanshe() const { return getBuffEffect(115) != 0; }
bool RoleController::hunlifanshe() const { return getBuffEffect(116) != 0; }

bool RoleController::hunlidixiao(int damage) {
    if (getBuffEffect(117) == 0) return false;
    // Copied first, because changeMP alters _curEnergy before the rest is worked out. With 30
    // energy, 100 damage takes the 30 and then 70 HP.
    int e = _curEnergy;
    if (e < damage) {
        changeMP(-e, true);
        changeHp(-(damage - e));
    } else {
        changeMP(-damage, true);
    }
    return true;
}

bool RoleController::xishou(int damage) {
    if (getBuffEffect(118) == 0) return false;
    // The hit is turned into healing of the same size, once, and the buff is then removed.
    changeHp(damage);
    removeBuffByEffect(118);
    return true;
}

bool RoleController::giveup() {
    if (getBuffEffect(120) == 0) return false;
    removeBuffByEffect(120);
    return true;
}

bool RoleController::wulifenyin() { return getBuffEffect(121) != 0 && _hunji && attackTypeOf(_hunji) == 1; }

bool RoleController::hunlifengyin() {
    // The seals look at this fighter's own chosen skill, not at the acting one, so
    // initHunjiDataManager has to run first. Without a skill the type is 0 and nothing is sealed.
    int t = attackTypeOf(_hunji);
    return getBuffEffect(122) != 0 && _hunji && (t == 2 || t == 3);
}

bool RoleController::hunluan() {
    if (getBuffEffect(123) == 0) return false;
    // Confusion overrides the chosen order with skill 1. The target is drawn separately in
    // initHunjiDataManager.
    _order.orderId = 1;
    _hunji = _record->getHunji(1);
    return true;
}

// The entry is the chance to act in spite of the paralysis: with 30, rolls of 31 to 100 lose the
// turn. An entry of 0 means that there is no paralysis.
bool RoleController::mabi() { return getBuffEffect(124) != 0 && engine::random(1, 100) > getBuffEffect(124); }

// With a maximum of 1000 this takes 999: a fighter at full HP is left with 1, one at 500 falls.
void RoleController::zhiming() { changeHp(1 - int(_maxHp)); }

bool RoleController::bingfeng() const { return getBuffEffect(129) != 0; }

bool RoleController::jingu() {
    HunjiDataManager* s = actingSkill();
    // Looks at the goal alone, so unlike actingNear it also covers attack type 3.
    return getBuffEffect(130) != 0 && s && nearGoal(goalOf(s));
}

void RoleController::addMineBuffBySkill(HunjiDataManager* skill) {
    if (!rowOf(skill)) return;
    const auto& s = rowOf(skill)->getState();
    if (s.empty() || s[0] == 0) return;
    // The first entry selects the mode. {1, 60, 201, 202} adds both buffs on a roll of up to 60
    // out of 100, with one roll for the whole list; {3, 201} removes buff 201. Mode 4 is left to
    // add().
    if (s[0] == 1) {
        if (s.size() < 2 || engine::random(1, 100) > s[1]) return;
        for (size_t i = 2; i < s.size(); ++i) addBuffByBuffId(s[i], skill->getYearLevel());
    } else if (s[0] == 3) {
        for (size_t i = 1; i < s.size(); ++i) removeBuffById(s[i]);
    }
    updateShowBuff(true);
}

void RoleController::addEnemyBuffBySkill(HunjiDataManager* skill) {
    if (!rowOf(skill)) return;
    const auto& s = rowOf(skill)->getState2();
    if (s.empty()) return;
    if (s[0] == 1) {
        if (s.size() < 2 || engine::random(1, 100) > s[1]) return;
        for (size_t i = 2; i < s.size(); ++i) addBuffByBuffId(s[i], skill->getYearLevel());
    } else if (s[0] == 2) {
        // Mode 2 compares instead of rolling: with {2, 300, 152}, a spirit of 300 receives the
        // buff and 301 resists it.
        if (s.size() < 2 || int(_spirit) > s[1]) return;
        for (size_t i = 2; i < s.size(); ++i) addBuffByBuffId(s[i], skill->getYearLevel());
    } else if (s[0] == 3) {
        for (size_t i = 1; i < s.size(); ++i) removeBuffById(s[i]);
    } else {
        return;
    }
    updateShowBuff(true);
}

void RoleController::addPassiveByHuiji(const std::vector<int>& list) {
    if (list.empty()) return;
    // The first number is a condition for the ids after it: 1 grants them to any fighter, 5 only
    // to a ROLE_TYPE_HUNSHI fighter that has a soul of type 205.
    if (list[0] == 5) {
        if (getRoleType() != ROLE_TYPE_HUNSHI || !static_cast<HunshiDataManager*>(_record)->hasWuhunByWuhunType(205))
            return;
    } else if (list[0] != 1) {
        return;
    }
    for (size_t i = 1; i < list.size(); ++i) addPassiveByBuffId(list[i]);
}

void RoleController::addPassiveByBuffId(int buffId, int) {
    // Passives are kept in a list of their own, so updateBuff does not count them down and
    // removeAllBuffs leaves them in place. The same id is replaced, so its value is not added
    // twice.
    for (ssize_t i = 0; i < ssize_t(_passives.size()); ++i)
        if (_passives.at(i)->getBuffId() == buffId) {
            _passives.at(i)->end();
            _passives.erase(i);
            break;
        }
    if (auto* b = BuffController::createBuffer(buffId, this, 1)) {
        b->start();
        _passives.pushBack(b);
    }
}

// ---- targets ----

void RoleController::checkCanChooseRole(int skillUid) {
    if (skillUid < 1 || skillUid > 1999) return;
    auto* c = BattleController::getInstance();
    HunjiDataManager* skill = _record->getHunji(skillUid);
    if (!c || !rowOf(skill)) return;
    // Goal 1 marks the fighter itself, 2 to 5 the living of the own side, 6 and 8 the front living
    // row of the enemy, and 7 and 9 to 11 the living enemies. Another code leaves the marks as
    // they are.
    int code = goalOf(skill);
    auto setSide = [](const engine::Map<int, RoleController*>& side, const std::function<bool(RoleController*)>& f) {
        for (auto& kv : side) kv.second->setChooseState(f(kv.second));
    };
    if (code == 1) {
        for (auto* r : c->roles()) r->setChooseState(r == this);
    } else if (code >= 2 && code <= 5) {
        setSide(c->mineRoles(), [](RoleController* r) { return r->getCurHp() > 0; });
        setSide(c->enemyRoles(), [](RoleController*) { return false; });
    } else if (code == 6 || code == 8) {
        setSide(c->mineRoles(), [](RoleController*) { return false; });
        // The marks are cleared first because checkNearAttackChooseRole only sets them and does
        // not take them away.
        setSide(c->enemyRoles(), [](RoleController*) { return false; });
        checkNearAttackChooseRole();
    } else if (code == 7 || (code >= 9 && code <= 11)) {
        setSide(c->mineRoles(), [](RoleController*) { return false; });
        setSide(c->enemyRoles(), [](RoleController* r) { return r->getCurHp() > 0; });
    }
}

void RoleController::checkNearAttackChooseRole() {
    auto* c = BattleController::getInstance();
    if (!c) return;
    // The rows are positions 1 to 3, 4 to 6 and 7 to 9. The search stops at the first row with a
    // living fighter, so the second row can be picked only once the first has fallen.
    for (int row = 0; row < 3; ++row) {
        bool any = false;
        for (int p = row * 3 + 1; p <= row * 3 + 3; ++p) {
            RoleController* r = c->enemyRoles().at(p);
            if (r && r->getCurHp() > 0) {
                r->setChooseState(true);
                any = true;
            }
        }
        if (any) return;
    }
}

void RoleController::checkCanUseItemRole(int itemId) {
    auto* c = BattleController::getInstance();
    if (!c) return;
    // Items 113001 to 113003 are aimed at the enemy side, 111010 and 111011 at the dead of the own
    // side, and other items at its living.
    bool capture = itemId >= 113001 && itemId <= 113003;
    bool revive = itemId == 111010 || itemId == 111011;
    for (auto& kv : c->mineRoles()) {
        bool dead = kv.second->getRoleLiveState() == LiveState_Dead;
        kv.second->setChooseState(capture ? false : (revive ? dead : !dead));
    }
    for (auto& kv : c->enemyRoles()) kv.second->setChooseState(capture);
}

engine::Vector<RoleController*> RoleController::getGoalRoles() {
    // A confused fighter's target was drawn in initHunjiDataManager, so the list is returned
    // before the clear below can lose it.
    if (getBuffEffect(123) != 0) {
        hunluan();
        return _goals;
    }
    _goals.clear();
    // Order ids above 99999 are items, lower ones skills; initHunjiDataManager and add() draw the
    // same line.
    return _order.orderId > 99999 ? getItemGoalRoles() : getSkillGoalRoles();
}

engine::Vector<RoleController*> RoleController::getSkillGoalRoles() {
    auto* c = BattleController::getInstance();
    if (!c || !rowOf(_hunji)) return _goals;
    int own = _playerid, other = own == STANDPOINT_SELF ? STANDPOINT_ENEMY : STANDPOINT_SELF;
    int p = goalFightPosition(_order.goalPosition);
    auto addLive = [this](RoleController* r) {
        if (r) _goals.pushBack(r);
    };
    auto allLive = [&](int side) {
        for (int pos = 1; pos <= 9; ++pos) addLive(c->getRoleController(side, pos, LiveState_Live));
    };
    switch (goalOf(_hunji)) {
        case 1: addLive(c->getRoleController(own, p, LiveState_Live)); break;
        case 2: {
            RoleController* r = c->getRoleController(own, p, LiveState_Live);
            // The chosen fighter may have died since the order was given, so another one of the
            // same side is asked for.
            if (!r || r->getCurHp() <= 0) r = c->get1RoleController(own);
            addLive(r);
            break;
        }
        case 3: allLive(own); break;
        case 6:
        case 7: {
            RoleController* r = c->getRoleController(other, p, LiveState_Live);
            addLive(r ? r : c->get1RoleController(other));
            break;
        }
        case 8:
        case 9:
        case 10: {
            engine::Vector<RoleController*> list = c->get3RoleController(other, goalOf(_hunji), p, true);
            // The second search is made only if the first one finds nobody.
            if (list.empty()) list = c->get3RoleController(other, goalOf(_hunji), p, false);
            _goals = list;
            break;
        }
        case 11: allLive(other); break;
        default: break;
    }
    return _goals;
}

engine::Vector<RoleController*> RoleController::getItemGoalRoles() {
    auto* c = BattleController::getInstance();
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<RoleItemData>("RoleItem", _order.orderId);
    if (!c || !row) return _goals;
    int k = row->getKeyId(), p = goalFightPosition(_order.goalPosition);
    if (k < 111001 || k > 111011) return _goals;
    // Item 111008 reaches the living of the whole side, 111010 and 111011 need a dead fighter at
    // the chosen position, and the rest of the range a living one. Ids outside 111001 to 111011
    // give no target.
    if (k == 111008) {
        for (int pos = 1; pos <= 9; ++pos)
            if (auto* r = c->getRoleController(_playerid, pos, LiveState_Live)) _goals.pushBack(r);
    } else if (k == 111010 || k == 111011) {
        if (auto* r = c->getRoleController(_playerid, p, LiveState_Dead)) {
            r->doAction("stand", false);
            _goals.pushBack(r);
        }
    } else if (auto* r = c->getRoleController(_playerid, p, LiveState_Live)) {
        _goals.pushBack(r);
    }
    return _goals;
}

// ---- automatic choice ----

engine::Vector<RoleController*> RoleController::getNearLiveRoles(const engine::Map<int, RoleController*>& roles) {
    engine::Vector<RoleController*> out;
    // out.empty() in the loop condition ends the search after the first row with a living fighter,
    // and that row is still collected in full.
    for (int row = 0; row < 3 && out.empty(); ++row)
        for (int p = row * 3 + 1; p <= row * 3 + 3; ++p) {
            RoleController* r = roles.at(p);
            if (r && r->getCurHp() > 0) out.pushBack(r);
        }
    return out;
}

engine::Vector<RoleController*> RoleController::getLiveRoles(const engine::Map<int, RoleController*>& roles) {
    engine::Vector<RoleController*> out;
    for (int p = 1; p <= 9; ++p) {
        RoleController* r = roles.at(p);
        if (r && r->getCurHp() > 0) out.pushBack(r);
    }
    return out;
}

void RoleController::doPutonggongji() {
    auto* c = BattleController::getInstance();
    if (!c) return;
    engine::Vector<RoleController*> near =
        getNearLiveRoles(c->rolesOfSide(_playerid == STANDPOINT_SELF ? STANDPOINT_ENEMY : STANDPOINT_SELF));
    // With no one left to hit, the fighter guards instead: _isDaiji makes suffer reduce the damage
    // it takes until resetAiData clears the flag.
    if (near.empty()) {
        _isDaiji = true;
        _order = Order{-3, 1, 1};
        return;
    }
    RoleController* t = near.at(engine::random(0, int(near.size()) - 1));
    _order = Order{1, t->getFightPosition(), t->getPlayerid()};
}

void RoleController::resetAiData() {
    _canFuhuoyao = _canJinghuayao = _canHuifuyao = _canHuihunyao = _canDahuiyao = true;
    // beifanji does not clear the reflected sums, so they have to return to 0 here before the next
    // attack, or the same damage would be taken again.
    _wulifansheDamage = 0;
    _hunlifansheDamage = 0;
    _isDaiji = false;
}

void RoleController::initHunjiDataManager() {
    if (_order.orderId > 99999) {
        _hunji = nullptr;
        return;
    }
    _hunji = _record->getHunji(_order.orderId);
    // Under confusion the target is a random living fighter of either side other than this one. It
    // is stored in _goals, where getGoalRoles picks it up.
    if (!hunluan()) return;
    auto* c = BattleController::getInstance();
    if (!c) return;
    engine::Vector<RoleController*> candidates;
    for (auto* r : c->roles())
        if (r != this && r->getCurHp() > 0) candidates.pushBack(r);
    if (!candidates.empty()) _goals.pushBack(candidates.at(engine::random(1, int(candidates.size())) - 1));
}

// ---- execution ----

float RoleController::getHunjiAdd(HunjiDataManager* skill) const {
    if (!skill) return 1.0f;
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunhuanData>("Hunhuan", 400000 + skill->getYearLevel());
    // 1 leaves the damage formula unchanged when the skill or its ring row is missing.
    return row ? row->getHunjiCoeff() : 1.0f;
}

void RoleController::attack() {
    BattleRef<RoleController> keep(this);
    // A copy of the list, so the loop stays valid if a hit empties _goals. Reflected damage is
    // taken after the loop, when the targets have finished adding to it.
    engine::Vector<RoleController*> goals = getGoalRoles();
    for (auto* t : goals) t->attacked(this);
    beifanji();
}

void RoleController::attacked(RoleController* attacker) {
    BattleRef<RoleController> keep(this);
    HunjiDataManager* skill = attacker->getHunjiDataManager();
    if (noPhysicsAttack()) return;
    // The immunity is tested before the shield, so a hit it already stops does not use the shield
    // up.
    if (noHunjiAttack() || hudun()) {
        playEffect("20_2_wudijinshen", EffectType_Normal, 2);
        return;
    }
    if (feikong()) {
        StateText::create("weimingzhong", _rolePos, StateTextType_Picture);
        return;
    }
    if (skill && goalOf(skill) <= 5 && !attacker->mingzhong(rowOf(skill)->getAttackRate())) {
        duobi();
        StateText::create("weimingzhong", _rolePos, StateTextType_Picture);
        return;
    }
    duwang();
    // The skill's debuffs are applied before the damage, so a lowered defence already counts for
    // this hit.
    addEnemyBuffBySkill(skill);
    suffer(attacker);
    std::string hit = effectOrStandIn(rowOf(skill) ? rowOf(skill)->getAttackedEffectName() : std::string());
    if (goalOf(skill) > 5) doAction("underattack", false);
    playCartoon(hit, "Animation1", 101, _rolePos + engine::Vec2(0, 100), 1, 1, {}, nullptr, nullptr);
}

void RoleController::suffer(RoleController* attacker) {
    // Counted before the reflection and absorption below, so hits that cost no HP count too.
    // checkRoleLiveState reports the number on defeat.
    _attackedTimes = _attackedTimes + 1;
    HunjiDataManager* skill = attacker->getHunjiDataManager();
    HunjiData* row = rowOf(skill);
    int type = row ? row->getAttackType() : 0;
    int d = 0;
    if (type == 1 || type == 2) {
        float bonus = attacker->getHunjiAdd(skill);
        if (type == 1)
            d = Formula_AttackDamage(attacker->getCurPower(), row->getHunjiRate(), attacker->getSpirit(), _maxEnergy,
                                     _curDefence, bonus, row->getBaseDamage());
        else
            d = Formula_SpAttackDamage(row->getHunjiRate(), attacker->getSpirit(), _maxEnergy, _curDefence, bonus,
                                       row->getBaseDamage(), attacker->getMaxEnergy());
        // A hit never heals: the factor stops at 0 and a damaging hit takes at least 1.
        float factor = std::max(0.0f, attacker->getAttackDamageRate() + _attackedDamageRate - 1.0f);
        // The two rates add up around 1: 1.2 from the attacker and 0.9 here give 1.1, so 200
        // becomes 220.
        d = std::max(1, int(float(d) * factor));
        // A reflected hit costs the target nothing. It is saved up on the attacker, who takes it
        // in beifanji.
        if (type == 1 && wulifanshe()) {
            attacker->add_wulifanshe(d);
            return;
        }
        if (type == 2 && hunlifanshe()) {
            attacker->add_hunlifanshe(d);
            return;
        }
    }
    if (_isDaiji) d = Formula_FangyuJianmian(d);
    // Energy is tried first, then absorption, then HP. Whichever takes the hit ends it, so the two
    // counters answer only damage that reached HP directly.
    if (hunlidixiao(d)) return;
    if (xishou(d)) return;
    changeHp(-d);
    jinzhanfanji1(-d);
    jinzhanfanji2(-d);
}

void RoleController::beifanji() {
    if (_wulifansheDamage != 0) changeHp(-_wulifansheDamage);
    if (_hunlifansheDamage != 0) changeHp(-_hunlifansheDamage);
}

void RoleController::intensify() {
    BattleRef<RoleController> keep(this);
    engine::Vector<RoleController*> goals = getGoalRoles();
    for (auto* t : goals) t->add(this);
}

void RoleController::add(RoleController* user) {
    if (user->getOrder().orderId > 99999) {
        addItemEffect(user->getOrder().orderId);
        return;
    }
    HunjiDataManager* skill = user->getHunjiDataManager();
    if (!rowOf(skill)) return;
    addMineBuffBySkill(skill);
    const auto& s = rowOf(skill)->getState();
    // Mode 4 restores percentages of the maxima: {4, 30, 20} with 2000 HP and 500 energy gives 600
    // HP and 100 energy. The energy follows 0.3 seconds later, so its number comes after the HP
    // number.
    if (s.size() >= 3 && s[0] == 4) {
        changeHp(int(_maxHp) * s[1] / 100);
        int energy = int(_maxEnergy) * s[2] / 100;
        BattleRef<RoleController> self(this);
        battle::later(0.3f, [self, energy] { self->changeMP(energy, true); });
    }
}

int RoleController::getAttribute(int code) const {
    // Codes 3 to 6 give the values before buffs; getAttribute_cur gives power, defence and speed
    // with buffs applied. An unknown code reads as 0 in both.
    switch (code) {
        case 1: return _maxHp;
        case 2: return _maxEnergy;
        case 3: return _power;
        case 4: return _defence;
        case 5: return _speed;
        case 6: return _spirit;
        default: return 0;
    }
}

int RoleController::getAttribute_cur(int code) const {
    switch (code) {
        case 1: return _curHp;
        case 2: return _curEnergy;
        case 3: return _curPower;
        case 4: return _curDefence;
        case 5: return _curSpeed;
        case 6: return _curSpirit;
        default: return 0;
    }
}
