// The acting half of the combatant: order execution with its effects and
// skeleton events, the automatic choice, passives, cool-downs and forms.
#include <algorithm>

#include "Base/Event/BattleEvents.h"
#include "Base/Util/Shake.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleRef.h"
#include "Control/Battle/BattleScreens.h"
#include "Control/Battle/RoleController.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Action.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"

// Carries an order from its start to the end of the turn, then covers changes of form, automatic
// play, passives and cool-downs. For a skill, executeHunji pays the cost, moves the slot and
// starts the body animation; the skeleton's "attackEnv" comes back through onEvent and starts the
// effect cartoon, whose own frame events deal hits or help. The cartoon's end leads to actionDone,
// which brings the slot home, and shouwuhunEnd then starts the buff step. The flags _acting and
// _effectStarted tie these callbacks to the running action, and deferred steps capture a BattleRef
// instead of a bare this.
float RoleController::_armatureScale = 2.0f;

namespace {

// Null stands both for no skill and for a skill without a data row, so callers need only one test.
HunjiData* rowOf(HunjiDataManager* skill) { return skill ? skill->getHunjiData() : nullptr; }
// Gives 0 when there is no row; doHunji has no branch for 0, so such an order keeps its empty
// target.
int goalOf(HunjiDataManager* skill) { return rowOf(skill) ? rowOf(skill)->getGoal() : 0; }

// Empty fields are kept so that two parallel lists stay aligned by index: "a,,b" gives "a", "",
// "b". The <= in the loop lets a trailing comma yield a last empty field, and an empty text yields
// one empty string.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// The role type is tested before the static_cast, which checks nothing itself. Other role types
// and a null record give null.
HunshiDataManager* memberOf(RoleDataManager* record) {
    return record && record->getRoleType() == ROLE_TYPE_HUNSHI ? static_cast<HunshiDataManager*>(record) : nullptr;
}

// Null if any link is absent: not a member, no current wuhun, or no data row. A non-null result
// therefore also proves that memberOf succeeds for the same record.
WuhunData* soulRow(RoleDataManager* record) {
    HunshiDataManager* m = memberOf(record);
    WuhunDataManager* soul = m ? m->getCurrentWuhun() : nullptr;
    return soul ? soul->getWuhunData() : nullptr;
}

// A skeleton or bone that is not there gives a zero offset, so the effect falls back to the role's
// plain position.
engine::Vec2 boneOffset(engine::SkeletonAnimation* skeleton, const char* bone) {
    engine::SkeletonBone* b = skeleton ? skeleton->findBone(bone) : nullptr;
    return b ? engine::Vec2(b->worldX, b->worldY) : engine::Vec2();
}

}  // namespace

// ---- effects ----

std::string RoleController::effectOrStandIn(const std::string& name) {
    static const std::string kStandIn = "chanrao";
    if (name.empty()) return kStandIn;
    auto* adm = engine::armature::ArmatureDataManager::getInstance();
    adm->addArmatureFileInfo(name + ".ExportJson");
    return adm->getArmatureData(name) ? name : kStandIn;
}

// Shows one armature movement and reports back through two callbacks. If it cannot be played,
// missingEvents are raised and then onEnd runs, so a caller that waits on the effect is still
// answered.
void RoleController::playCartoon(const std::string& name, const std::string& movement, int z,
                                 const engine::Vec2& position, float scaleX, float scaleY,
                                 const std::vector<std::string>& missingEvents,
                                 const std::function<void(const std::string&)>& onFrame,
                                 const std::function<void()>& onEnd) {
    auto* adm = engine::armature::ArmatureDataManager::getInstance();
    if (!name.empty()) adm->addArmatureFileInfo(name + ".ExportJson");
    if (auto* c = BattleController::getInstance()) c->recordEffectName(name);
    const engine::armature::ArmatureData* data = adm->getArmatureData(name);
    // The movement is looked up before the armature is created, because without it no movement
    // event would arrive to run onEnd.
    engine::armature::Armature* arm = data && data->movements.count(movement) ? engine::armature::Armature::create(name)
                                                                              : nullptr;
    if (!arm) {
        // A file that cannot be read is told by its reader; one read without the movement here.
        if (data)
            engine::tellDamagedFile(name + ".ExportJson",
                                    engine::formatLine("RoleController: %s.ExportJson has no movement \"%s\", the "
                                                       "effect ends at once",
                                                       name.c_str(), movement.c_str()));
        else if (battle::firstNotice("effect " + name + "/" + movement))
            engine::log("RoleController: no effect \"%s\" with \"%s\", it ends at once", name.c_str(),
                        movement.c_str());
        // The events go out before onEnd, as they would in a played effect. showHunjiCartoon
        // depends on this order: its end leads to actionDone, which clears the goals that the hits
        // need.
        battle::later(0, [missingEvents, onFrame, onEnd] {
            if (onFrame)
                for (const auto& e : missingEvents) onFrame(e);
            if (onEnd) onEnd();
        });
        return;
    }
    // A movement the game waits on deals its hits or its help on "attackEnv" or "addEnv"; one that
    // holds neither is a damaged file, and its stand-in events come at its end so the turn goes on.
    std::vector<std::string> atEnd;
    if (onFrame && !missingEvents.empty()) {
        const auto& events = data->movements.at(movement).events;
        bool works = std::any_of(events.begin(), events.end(),
                                 [](const auto& e) { return e.second == "attackEnv" || e.second == "addEnv"; });
        if (!works) {
            atEnd = missingEvents;
            const std::string file = name + ".ExportJson";
            engine::tellDamagedFile(file, engine::formatLine("RoleController: %s movement \"%s\" has no frame event "
                                                             "\"attackEnv\" or \"addEnv\", \"%s\" raised at its end",
                                                             file.c_str(), movement.c_str(), missingEvents[0].c_str()));
        }
    }
    arm->setPosition(position);
    arm->setScaleX(scaleX);
    arm->setScaleY(scaleY);
    battleScreens()->getCenter()->addChild(arm, z);
    if (onFrame)
        arm->getAnimation()->setFrameEventCallFunc(
            [onFrame](engine::armature::Bone*, const std::string& event, int, int) { onFrame(event); });
    arm->getAnimation()->setMovementEventCallFunc(
        [onFrame, onEnd, atEnd](engine::armature::Armature* a, engine::armature::MovementEventType type,
                                const std::string&) {
            // The start of the movement is reported through this same callback, and without the
            // return the armature would be removed as soon as it began.
            if (type == engine::armature::MovementEventType::START) return;
            // Kept here: the armature and this callback may go with its removal.
            const auto frame = onFrame;
            const auto end = onEnd;
            const auto raise = atEnd;
            a->getAnimation()->stop();
            a->removeFromParent();
            // atEnd is filled only when onFrame is set, so frame can be called here without a
            // test. The events again precede the end.
            for (const auto& e : raise) frame(e);
            if (end) end();
        });
    // Started last, once the armature has a parent and both callbacks, so that no early event is
    // lost.
    arm->getAnimation()->play(movement);
}

// Plays the lead-in to an order. Without a skill row it goes straight to executeOrder, which sorts
// out items and unknown skills itself; effect level 3 goes through the super presentation first.
void RoleController::showFlashlight() {
    HunjiDataManager* skill = _hunji;
    if (!rowOf(skill)) {
        executeOrder();
        return;
    }
    bool super = rowOf(skill)->getEffectLevel() == 3;
    // A ring id of 0 means there is no "baohuan" animation to show, so the next step is taken at
    // once.
    if (skill->getHunhuanUId() == 0) {
        if (super) sendHunjiCartoonEvent(true);
        else executeOrder();
        return;
    }
    BattleRef<RoleController> self(this);
    // The year level picks the movement, so level 3 plays "Animation3". It is drawn at z -1, 45
    // units above the role's position.
    playCartoon("baohuan", "Animation" + std::to_string(skill->getYearLevel()), -1, _rolePos + engine::Vec2(0, 45),
                1, 1, {}, nullptr, [self, super] {
                    if (super) self->sendHunjiCartoonEvent(true);
                    else battle::later(0, [self] { self->executeOrder(); });
                });
}

// Opens the presentation with true and closes it with false. When a field does play it, this
// method does not schedule executeOrder, so the order waits for the presentation to call it.
void RoleController::sendHunjiCartoonEvent(bool show) {
    postGameEvent<HunjiCartoonEvent>(
        [this](HunjiCartoonEvent* e) {
            e->setPath(_record->getZhandouHeadFileName());
            if (rowOf(_hunji)) e->setName(rowOf(_hunji)->getSuduxianName());
        },
        show);
    // Without a field that plays the presentation, its end comes at once.
    if (show && !battleScreens()->playsSuperSkill()) {
        BattleRef<RoleController> self(this);
        battle::later(0, [self] { self->executeOrder(); });
    }
}

// Runs on the body's "attackEnv". The goal code decides where the effect stands and which way it
// faces, and the effect's own frame events then call attack or intensify.
void RoleController::showHunjiCartoon() {
    HunjiData* row = rowOf(_hunji);
    auto* c = BattleController::getInstance();
    if (!row || !c) return;
    BattleScreens* screens = battleScreens();
    std::string name = effectOrStandIn(row->getEffectName());
    // Levels 2 and 3 hide the back image, and level 3 also raises its own background. The end
    // callback restores both without looking at the level.
    if (row->getEffectLevel() == 2) screens->hideBackImage();
    if (row->getEffectLevel() == 3) {
        screens->hideBackImage();
        screens->showHunjiBackground();
    }
    // These defaults remain for a goal code outside 1 to 11 or an empty target list: the effect
    // then plays unmirrored at the origin, and its events still arrive.
    engine::Vec2 position;
    float f = 1;
    int goal = row->getGoal();
    // Codes 8 to 11 centre the effect on the opposing side, so player 1 aims at the enemy centre
    // and player 2 at the player centre. Codes 3 to 5 below do the same for the own side, with the
    // mirroring reversed.
    if (goal >= 8 && goal <= 11) {
        position = _playerid == 1 ? screens->getEnemyCenterPoint() : screens->getPlayerCenterPoint();
        f = _playerid == 1 ? 1.0f : -1.0f;
    } else if (goal >= 3 && goal <= 5) {
        position = _playerid == 1 ? screens->getPlayerCenterPoint() : screens->getEnemyCenterPoint();
        f = _playerid == 1 ? -1.0f : 1.0f;
    } else if (goal == 1 || goal == 2 || goal == 6 || goal == 7) {
        // The remaining codes place the effect on the first target and face it by that target's
        // side, not by the actor's.
        engine::Vector<RoleController*> goals = getGoalRoles();
        if (RoleController* g = goals.front()) {
            float k = 1;
            if (WuhunData* soul = soulRow(_record))
                if (soul->getShowWuhun() == 1) k = soul->getScale();
            engine::Vec2 offset = row->getEffectPos() == 1 ? boneOffset(g->getRole(), "zhongxin") * k : engine::Vec2();
            position = g->getRolePos() + offset + engine::Vec2(0, 45);
            f = g->getPlayerid() == 1 ? -1.0f : 1.0f;
        }
    }
    BattleRef<RoleController> self(this);
    // A missing effect still deals its hits: hostile codes hit, the others help.
    std::vector<std::string> stand = {goal > 5 ? "attackEnv" : "addEnv"};
    // f carries only the mirroring. With _armatureScale at 2, an f of -1 gives an x scale of -2
    // and a y scale of 2.
    playCartoon(name, "Animation1", 1021, position, f * _armatureScale, _armatureScale, stand,
                [self](const std::string& event) {
                    // Read again at each event instead of being captured, because actionDone sets
                    // the skill to null. Only the sound needs the row, so hits and help do not
                    // depend on it.
                    HunjiData* r = rowOf(self->getHunjiDataManager());
                    if (event == "attackEnv") self->attack();
                    else if (event == "addEnv") self->intensify();
                    else if (event == "soundEnv" && r && SoundPlayer::isInstance())
                        SoundPlayer::getInstance()->playEffectMusic(r->getEffectSound());
                    else if (event == "shakeEnv") self->shake();
                },
                [self] {
                    // Sent after each skill, whatever its effect level, so the closing event can
                    // arrive where no presentation was opened.
                    self->sendHunjiCartoonEvent(false);
                    battle::later(0, [self] { self->actionDone(); });
                    battleScreens()->showBackImage();
                    battleScreens()->hideHunjiBackground();
                });
}


// Plays a visual effect at the role, with no frame handler, so it deals no hits. For
// EffectType_TeshuDead its end also blinks and fades the slot before the battle goes on.
void RoleController::playEffect(const std::string& name, int effectType, int placement) {
    engine::Vec2 offset = placement == 1 ? boneOffset(getRole(), "zhongxin") : engine::Vec2();
    BattleRef<RoleController> self(this);
    playCartoon(name, "Animation1", 1101, _rolePos + offset + engine::Vec2(0, 45), _playerid == 1 ? -1.0f : 1.0f, 1,
                {}, nullptr, [self, effectType] {
                    if (effectType != EffectType_TeshuDead) return;
                    engine::Node* role = self->getRole();
                    if (role) role->stopAllActions();
                    engine::Node* slot = self->getSlotNode();
                    // Both the path with a slot and the one without end here, so the flag is
                    // cleared and fightRole is called either way.
                    auto finish = [self] {
                        if (auto* c = BattleController::getInstance()) {
                            c->setIsTeshuDeadEffect(false);
                            c->fightRole();
                        }
                    };
                    if (!slot) {
                        self->setIsUpdate(false);
                        finish();
                        return;
                    }
                    slot->runAction(engine::Sequence::create(engine::Blink::create(1.2f, 5), engine::CallFunc::create([self] {
                        // Updates are switched off before the children go, because update() would
                        // put any bone particle without a parent back on the body.
                        self->setIsUpdate(false);
                        if (engine::Node* r = self->getRole()) r->removeAllChildren();
                    }),
                                                             engine::FadeTo::create(0.3f, 0),
                                                             engine::CallFunc::create(finish)));
                });
}

void RoleController::shake() {
    if (engine::Node* field = battleScreens()->createFieldLayer()) field->runAction(Shake::create(1.0f, 8));
}

// ---- execution ----

void RoleController::executeOrder() {
    // Ids up to 99999 are skills and 100000 upwards are items. onEvent makes the same test when it
    // picks the result, so the two limits must stay equal.
    if (_order.orderId > 99999) executeItem();
    else executeHunji();
}

// Treats buff effect 127 as a percentage of the cost, with 100 leaving it unchanged. A cost of 50
// at 120 gives 50 + 20 * 50 / 100 = 60, and at 80 it gives 40. The division drops fractions: 33 at
// 110 gives 33 + 3 = 36.
int RoleController::hunjiXiaohao() const {
    int c = rowOf(_hunji) ? rowOf(_hunji)->getHunliCost() : 0;
    int p = getBuffEffect(127);
    return c + (p - 100) * c / 100;
}

void RoleController::executeHunji() {
    BattleRef<RoleController> self(this);
    HunjiData* row = rowOf(_hunji);
    if (!row) {
        engine::log("RoleController: order %d names no skill, the turn ends", _order.orderId);
        // Nothing has moved and no cost is paid yet, so the turn ends through shouwuhunEnd without
        // the walk back in actionDone.
        battle::later(0, [self] { self->shouwuhunEnd(); });
        return;
    }
    // Both flags must be set before the body animation starts: onEvent ignores "attackEnv" while
    // _acting is false or once _effectStarted is true.
    _acting = true;
    _effectStarted = false;
    _hunji->hunjiRun();
    // Paid before the target is looked up, so the cost is spent even when no goal role or slot is
    // found below.
    changeMP(-hunjiXiaohao(), false);
    engine::Size size = VisibleRect::getVisibleSize();
    // Player 1's name stands at a quarter of the width and player 2's at three quarters. On a 960
    // by 640 view that is x 240 or 720, at a height of about 597.
    if (_playerid == 1)
        battleScreens()->showSkillName(row->getName(), engine::Vec2(size.width / 4, size.height * 14 / 15), 1001);
    else
        battleScreens()->showSkillName(row->getName(), engine::Vec2(size.width * 3 / 4, size.height * 14 / 15), 1002);
    engine::Node* slot = getSlotNode();
    auto act = engine::CallFunc::create([self] { self->executeAction(); });
    // Position 1 runs up to the first target, position 2 goes to a fixed point, and other values
    // act on the spot. Each path leads to executeAction.
    if (row->getAttackPos() == 1) {
        engine::Vector<RoleController*> goals = getGoalRoles();
        RoleController* first = goals.front();
        if (!first || !slot) {
            battle::later(0, [self] { self->executeAction(); });
            return;
        }
        // Under buff 123 a target on the own side lies behind the actor, so the body is turned
        // round for the attack. actionDone sets the normal facing again.
        if (getBuffEffect(123) != 0 && first->getPlayerid() == _playerid)
            if (engine::Node* r = getRole()) r->setScaleX(_playerid == 1 ? 1.0f : -1.0f);
        // Stops 160 units short of the target, on the side towards the middle: a side 2 target at
        // x 700 gives 540, a side 1 target at x 200 gives 360.
        engine::Vec2 dest = first->getRolePos() + engine::Vec2(first->getPlayerid() == 2 ? -160.0f : 160.0f, 0);
        slot->runAction(engine::Sequence::create(engine::MoveTo::create(0.15f, dest), act));
    } else if (row->getAttackPos() == 2 && slot) {
        // MoveTo takes an absolute point in the parent's coordinates, so both sides go to the same
        // spot.
        slot->runAction(engine::Sequence::create(engine::MoveTo::create(0.15f, engine::Vec2(0, -95)), act));
    } else {
        executeAction();
    }
}

// Only starts the body animation and the voice. The action goes on when that animation raises
// "attackEnv" in onEvent.
void RoleController::executeAction() {
    HunjiData* row = rowOf(_hunji);
    if (!row) return;
    if (row->getAttackPos() == 1 || row->getAttackType() == 1) doAction(_attackName, false);
    else doAction(_spAttackName, false);
    if (!row->getSoundRoleFiles().empty() && SoundPlayer::isInstance()) {
        // The two lists run in parallel: with files "a,b" and sounds "x,y", the role whose file
        // name is "b" plays "y". A shorter sound list or an empty entry leaves the role silent.
        std::vector<std::string> files = split(row->getSoundRoleFiles()), sounds = split(row->getRoleSound());
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i] == _record->getFileName() && i < sounds.size() && !sounds[i].empty())
                SoundPlayer::getInstance()->playEffectMusic(sounds[i]);
    }
}


// Closes a skill after its effect: the targets are dropped, the slot returns to _rolePos, and the
// facing is restored before the turn moves on.
void RoleController::actionDone() {
    _goals.clear();
    BattleRef<RoleController> self(this);
    auto back = [self] {
        float s = 1.0f;
        // State 1 is the beast form, which is drawn at the soul's own scale. With a scale of 0.8,
        // player 1's body gets -0.8 and player 2's gets 0.8.
        if (self->getIsShouwuhunHuanyuan() == 1)
            if (WuhunData* soul = soulRow(self->getRoleDataManager())) s = soul->getScale();
        if (engine::Node* r = self->getRole()) r->setScaleX(self->getPlayerid() == 1 ? -s : s);
        // Cleared before shouwuhunEnd, so that the buff step starts without the finished skill.
        self->setHunjiDataManager(nullptr);
        self->shouwuhunEnd();
    };
    engine::Node* slot = getSlotNode();
    if (!slot) {
        // Waits as long as the walk home would take, so the pace of the turn is the same without a
        // slot.
        battle::later(0.2f, back);
        return;
    }
    slot->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, _rolePos), engine::CallFunc::create(back)));
}

void RoleController::shouwuhunEnd() {
    // Reset before the buff step, so a late "attackEnv" from the finished animation starts
    // nothing.
    _acting = false;
    updateBuffStart();
}

// ---- skeleton events ----

void RoleController::onEvent(bool beast, const engine::SkeletonEvent& event) {
    // Accepted from the human and the beast skeleton alike, since either may be the body that
    // acts. The events further down count only for the human one.
    if (event.name == "attackEnv") {
        // One effect per action, however many "attackEnv" the animation holds.
        if (!_acting || _effectStarted) return;
        _effectStarted = true;
        if (_order.orderId > 99999) itemResult();
        else showHunjiCartoon();
        return;
    }
    if (beast) return;
    // Only form state 0 may transform. shouhua sets 1 and shouwuhunHuanyuan sets 2, so a role that
    // has changed or changed back ignores the event.
    if (event.name == "shouhuaEnv" && _isShouwuhunHuanyuan == 0) {
        WuhunData* soul = soulRow(_record);
        if (soul && soul->getShowWuhun() == 1) {
            BattleRef<RoleController> self(this);
            battle::later(0.5f, [self, soul] { self->shouhua(soul); });
        }
        return;
    }
    if (event.stringValue.empty()) return;
    // In other events the name is a bone, the integer a z order and the string a particle file.
    // Bone "wuqi" with 3 becomes the key "wuqi,3", which update() takes apart again; a repeated
    // event finds its key and creates nothing.
    std::string key = event.name + "," + std::to_string(event.intValue);
    if (_boneParticles.count(key)) return;
    if (auto* p = engine::ParticleSystemQuad::create(event.stringValue)) {
        // The particle has no parent until update() finds its bone, so the map has to hold its own
        // reference until then.
        p->retain();
        _boneParticles[key] = p;
    }
}

// ---- forms ----

void RoleController::initRoleAnimation() {
    // Takes the beast skeleton out of the scene and gives back the reference retained further
    // down. It does nothing when there is none, so both paths can call it.
    auto drop = [this] {
        if (!_shouAnimation) return;
        _shouAnimation->setCompleteListener(nullptr);
        _shouAnimation->removeFromParent();
        _shouAnimation->release();
        _shouAnimation = nullptr;
    };
    WuhunData* soul = getRoleType() == ROLE_TYPE_HUNSHOU ? nullptr : soulRow(_record);
    if (!soul || soul->getShowWuhun() == 0) {
        drop();
        return;
    }
    drop();
    _shouAnimation = battleScreens()->createSkeleton(soul->getFileName());
    _shouSkeletonFile = soul->getFileName() + ".json";
    // The skeleton is not added to a parent here, so this reference is what keeps it alive.
    _shouAnimation->retain();
    _shouAnimation->setCompleteListener([this](int track, int) {
        // Handling the event may let go of the controller, so a reference is held for the length
        // of the call.
        BattleRef<RoleController> keep(this);
        engine::TrackEntry* e = _shouAnimation ? _shouAnimation->getCurrent(track) : nullptr;
        onComplete(true, e ? e->getAnimationName() : std::string());
    });
    _shouAnimation->setEventListener([this](int, engine::SkeletonEvent* e) {
        BattleRef<RoleController> keep(this);
        if (e) onEvent(true, *e);
    });
    // memberOf needs no null test, because soulRow has already returned a row for the same record.
    if (WuhunDataManager* w = memberOf(_record)->getCurrentWuhun()) _shouAnimation->setSkin(w->getFullSkinName());
    _shouAnimation->setScaleX(_playerid == 1 ? -1.0f : 1.0f);
    // Built in advance but invisible; shouhua or a change of form fades it in later.
    _shouAnimation->setOpacity(0);
    _shouScale = soul->getScale();
}

// Plays the showing animation that fits the weapon skin code: 1 and 2 share one, 3 has its own,
// and other codes play nothing. In beast form _animation is null, so the call has no effect.
void RoleController::wuhunzhanshi() {
    if (getRoleType() == ROLE_TYPE_HUNSHOU || !_animation) return;
    WuhunData* soul = soulRow(_record);
    if (!soul) return;
    const std::string& code = soul->getWuhunSkinName();
    if (code == "1" || code == "2") doAction("wuhunzhanshi2", false);
    else if (code == "3") doAction("wuhunzhanshi3", false);
}

engine::Node* RoleController::rebuild(engine::SkeletonAnimation* onPanelOf) {
    // The parent must be read before releaseRole, which lets go of the skeleton it is read from.
    // The new skeletons are then added to the same panel.
    engine::Node* panel = onPanelOf ? onPanelOf->getParent() : nullptr;
    releaseRole();
    initRole();
    addRole(panel);
    if (panel && _mubei) {
        _mubei->setPosition(engine::Vec2(panel->getContentSize().width / 2, 0));
        panel->addChild(_mubei);
    }
    return panel;
}

// Sorts the change by whether the old and the new wuhun show a beast; having no current one counts
// as not showing a beast. The four handlers use memberOf and next unchecked, so the tests here
// must come first.
void RoleController::changeWuhun(WuhunDataManager* next) {
    HunshiDataManager* m = memberOf(_record);
    if (!m || !next || !next->getWuhunData()) return;
    WuhunDataManager* cur = m->getCurrentWuhun();
    bool curBeast = cur && cur->getWuhunData() && cur->getWuhunData()->getShowWuhun() == 1;
    bool nextBeast = next->getWuhunData()->getShowWuhun() == 1;
    if (curBeast && nextBeast) shouwuhunToShouwuhun(cur, next);
    else if (curBeast) shouwuhunToQiwuhun(cur, next);
    else if (nextBeast) qiwuhunToShouwuhun(cur, next);
    else qiwuhunToQiwuhun(cur, next);
}

void RoleController::qiwuhunToQiwuhun(WuhunDataManager*, WuhunDataManager* next) {
    // The record is switched first, because the skin and weapon names below are then read from it.
    memberOf(_record)->setCurrentWuhunUId(next->getUId());
    WuhunData* row = next->getWuhunData();
    _attackName = row->getAttackName();
    _spAttackName = row->getSpAttackName();
    // Skin code 2 uses the slot "wuqi" and code 3 "wuqi2", the same names as the bones in
    // attachWeaponParticles. Any other code leaves the attachments alone.
    std::string slot = row->getWuhunSkinName() == "2" ? "wuqi" : row->getWuhunSkinName() == "3" ? "wuqi2" : "";
    if (_animation) {
        _animation->setSkin(_record->getFullSkinName());
        if (!slot.empty()) _animation->setAttachment(slot, _record->getFullWeaponName());
    }
    wuhunzhanshi();
}

void RoleController::qiwuhunToShouwuhun(WuhunDataManager*, WuhunDataManager* next) {
    memberOf(_record)->setCurrentWuhunUId(next->getUId());
    // Before the role has transformed only the record changes; the beast appears later, through
    // "shouhuaEnv".
    if (!_isShouHua || !_animation) return;
    BattleRef<RoleController> self(this);
    _animation->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::CallFunc::create([self] {
        self->rebuild(self->getAnimation());
        if (auto* human = self->getAnimation()) {
            // The rebuild has also made a human skeleton, which beast form does not use. It loses
            // its listeners and the controller's reference, and the null pointer makes update()
            // and wuhunzhanshi return early.
            human->setOpacity(0);
            human->setCompleteListener(nullptr);
            human->setEventListener(nullptr);
            human->release();
            self->setAnimation(nullptr);
        }
        if (auto* beast = self->getShouAnimation())
            beast->runAction(engine::Sequence::create(
                engine::FadeIn::create(0.5f), engine::DelayTime::create(float(engine::random(1, 50)) / 100.0f),
                engine::CallFunc::create([self] { self->doAction("stand", true); })));
        self->setIsShouwuhunHuanyuan(1);
    })));
}

void RoleController::shouwuhunToQiwuhun(WuhunDataManager*, WuhunDataManager* next) {
    memberOf(_record)->setCurrentWuhunUId(next->getUId());
    if (!_isShouHua || !_shouAnimation) return;
    BattleRef<RoleController> self(this);
    _shouAnimation->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::CallFunc::create([self] {
        self->rebuild(self->getShouAnimation());
        if (auto* human = self->getAnimation()) {
            human->setOpacity(0);
            human->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                      engine::CallFunc::create([self] { self->wuhunzhanshi(); })));
        }
        // Back to state 0, so a later "shouhuaEnv" can transform the role again.
        self->setIsShouwuhunHuanyuan(0);
    })));
}

void RoleController::shouwuhunToShouwuhun(WuhunDataManager*, WuhunDataManager* next) {
    memberOf(_record)->setCurrentWuhunUId(next->getUId());
    if (!_isShouHua || !_shouAnimation) return;
    BattleRef<RoleController> self(this);
    _shouAnimation->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::CallFunc::create([self] {
        self->rebuild(self->getShouAnimation());
        // Beast form stays in force and the form state is untouched, so the rebuilt human skeleton
        // is only hidden while the new beast fades in.
        if (auto* human = self->getAnimation()) human->setOpacity(0);
        if (auto* beast = self->getShouAnimation()) beast->runAction(engine::FadeIn::create(0.5f));
    })));
}

// Swaps the human skeleton for the beast: the human fades out for 0.5 seconds, and the beast waits
// 0.51 before its own fade, so the two do not overlap. The human skeleton is dropped after about a
// second, when both fades are over.
void RoleController::shouhua(WuhunData* row) {
    if (!_shouAnimation || !row) return;
    float s = row->getScale();
    _shouAnimation->setScale(_playerid == 1 ? -s : s, s);
    if (_animation) _animation->runAction(engine::FadeOut::create(0.5f));
    _shouAnimation->setOpacity(0);
    BattleRef<RoleController> self(this);
    _shouAnimation->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.51f), engine::FadeIn::create(0.5f), engine::CallFunc::create([self] {
            if (auto* human = self->getAnimation()) {
                human->setCompleteListener(nullptr);
                human->setEventListener(nullptr);
                human->removeFromParent();
                human->release();
                self->setAnimation(nullptr);
            }
            if (auto* beast = self->getShouAnimation()) beast->setAnimation(0, "stand", true);
        })));
    // Set at once and not at the end of the fades, so a further "shouhuaEnv" in between is
    // ignored.
    _isShouwuhunHuanyuan = 1;
    _isShouHua = true;
    playEffect("bianshen", EffectType_Normal, 1);
}

// Turns a living, transformed member back into human form without changing its wuhun. State 2
// differs from 0 in that onEvent will not transform the role again.
void RoleController::shouwuhunHuanyuan() {
    if (_liveState != LiveState_Live || getRoleType() != ROLE_TYPE_HUNSHI) return;
    WuhunData* soul = soulRow(_record);
    if (!soul || soul->getShowWuhun() != 1 || !_isShouHua || !_shouAnimation) return;
    _isShouwuhunHuanyuan = 2;
    BattleRef<RoleController> self(this);
    _shouAnimation->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::CallFunc::create([self] {
        self->rebuild(self->getShouAnimation());
        // Set a second time because rebuild runs the role's release and setup in between; the
        // earlier assignment covers the fade.
        self->setIsShouwuhunHuanyuan(2);
        if (auto* human = self->getAnimation()) {
            human->setOpacity(0);
            human->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                      engine::CallFunc::create([self] { self->wuhunzhanshi(); })));
        }
    })));
}

// Called on each update while the weapon skin code is 2 or 3. The first call that finds the bone
// creates the particles, and later ones only move them along with it.
void RoleController::attachWeaponParticles(const std::string& code) {
    bool right = code == "2";
    const char* boneName = right ? "wuqi" : "wuqi2";
    // Must be a reference, as the push_back below fills the member list that the next call tests.
    std::vector<engine::ParticleSystem*>& list = right ? _rightParticles : _leftParticles;
    engine::SkeletonBone* bone = _animation->findBone(boneName);
    if (!bone) return;
    engine::Vec2 at(bone->worldX, bone->worldY);
    if (!list.empty()) {
        for (auto* p : list) p->setPosition(at);
        return;
    }
    // A particle file that is missing is asked for once, not on every frame.
    if (_particlesTried.count(code)) return;
    _particlesTried.insert(code);
    WuhunData* soul = soulRow(_record);
    std::string names = soul ? (right ? soul->getRightParticle() : soul->getLeftParticle()) : std::string();
    if (names.empty()) return;
    // The names form a comma list without extension: "a,b" loads "a.plist" and "b.plist". One that
    // cannot be created is skipped and the others are still attached.
    for (const auto& n : split(names)) {
        auto* p = engine::ParticleSystemQuad::create(n + ".plist");
        if (!p) continue;
        p->retain();
        p->setPosition(at);
        p->setScale(0.7f);
        list.push_back(p);
        _animation->addChild(p, -1);
    }
}

void RoleController::update(float) {
    if (!_animation || !_isUpdate) return;
    for (auto& kv : _boneParticles) {
        // The key has the form that onEvent builds: "wuqi,3" gives the bone "wuqi" and the z order
        // 3.
        size_t comma = kv.first.find(',');
        std::string bone = kv.first.substr(0, comma);
        int z = engine::textToInt(kv.first.c_str() + comma + 1, "bone z order");
        engine::SkeletonBone* b = _animation->findBone(bone);
        if (!b) continue;
        kv.second->setPosition(engine::Vec2(b->worldX, b->worldY));
        // A particle joins the body on the first frame its bone is found; after that only its
        // position changes.
        if (!kv.second->getParent()) {
            kv.second->setScale(0.7f);
            if (engine::Node* r = getRole()) r->addChild(kv.second, z);
        }
    }
    if (getRoleType() == ROLE_TYPE_HUNSHOU) return;
    if (WuhunData* soul = soulRow(_record)) {
        const std::string& code = soul->getWuhunSkinName();
        if (code == "2" || code == "3") attachWeaponParticles(code);
    }
}

// ---- automatic choice ----

engine::Vector<HunjiDataManager*> RoleController::getAiSkillList() const {
    if (HunshiDataManager* m = memberOf(_record)) {
        // An id of 0 asks for the skills of a role without a current wuhun, and is also used for
        // roles that are not members.
        WuhunDataManager* soul = m->getCurrentWuhun();
        return _record->getHunjiList_Active_On(soul ? soul->getUId() : 0);
    }
    return _record->getHunjiList_Active_On(0);
}

HunjiDataManager* RoleController::getHunjiDMByUID(const engine::Vector<HunjiDataManager*>& list, int uid) {
    for (auto* h : list)
        if (h->getUId() == uid) return h;
    return nullptr;
}

void RoleController::resetHunjiUID() {
    _aiQueue.clear();
    for (auto* h : getAiSkillList()) _aiQueue.push_back(h->getUId());
    // Ten times a random entry moves to the back, which changes the order but not the contents: 1,
    // 2, 3 with index 0 becomes 2, 3, 1. The queue cannot be empty here, so the random range is
    // valid.
    for (int k = 0; k < 10 && !_aiQueue.empty(); ++k) {
        int i = engine::random(0, int(_aiQueue.size()) - 1);
        int uid = _aiQueue[size_t(i)];
        _aiQueue.erase(_aiQueue.begin() + i);
        _aiQueue.push_back(uid);
    }
    _aiHunjiIndex = 0;
}

void RoleController::doAi(bool autoSide) {
    // A new round is shuffled only when the old one is used up, so each skill gets its turn before
    // one repeats.
    if (_aiHunjiIndex >= int(_aiQueue.size())) resetHunjiUID();
    // Three in ten go to a battle item; when none applies the choice comes back here.
    if (engine::random(0, 99) > 29) doHunji(autoSide);
    else doItem(autoSide);
}

// Takes the next skill from the queue, falls back to skill 1 when it cannot be used, and picks a
// random target that suits the skill's goal code. The result is handed on through setOrder, or
// doPutonggongji takes over.
void RoleController::doHunji(bool autoSide) {
    auto* c = BattleController::getInstance();
    if (!c) return;
    engine::Vector<HunjiDataManager*> list = getAiSkillList();
    int uid = 1;
    if (_aiHunjiIndex < int(_aiQueue.size())) uid = _aiQueue[size_t(_aiHunjiIndex)];
    // Moves on even if the skill turns out to be unusable, so the next choice tries another one.
    _aiHunjiIndex += 1;
    HunjiDataManager* skill = getHunjiDMByUID(list, uid);
    if (autoSide && skill && rowOf(skill) && _curEnergy < rowOf(skill)->getHunliCost()) {
        uid = 1;
        skill = _record->getHunji(1);
    }
    if (!skill || !skill->isCanUse()) {
        uid = 1;
        skill = _record->getHunji(1);
    }
    if (!skill) {
        doPutonggongji();
        return;
    }
    const auto& opponents = c->rolesOfSide(_playerid == 1 ? 2 : 1);
    const auto& allies = c->rolesOfSide(_playerid);
    Order order{uid, 0, 0};
    // Needs a list with at least one role, since the random range would otherwise end at -1. Each
    // caller below tests for an empty list first.
    auto pick = [&order](const engine::Vector<RoleController*>& from) {
        RoleController* r = from.at(size_t(engine::random(0, int(from.size()) - 1)));
        order.goalPosition = r->getFightPosition();
        order.camp = r->getPlayerid();
    };
    int goal = goalOf(skill);
    // Code 1 targets the role itself, 2 to 5 a living ally, 6 and 8 one of the near opponents, and
    // 7 and 9 to 11 any living opponent. Other codes leave position and camp at 0.
    if (goal == 1) {
        order.goalPosition = getFightPosition();
        order.camp = _playerid;
    } else if (goal >= 2 && goal <= 5) {
        engine::Vector<RoleController*> live = getLiveRoles(allies);
        if (live.empty()) return doPutonggongji();
        pick(live);
    } else if (goal == 6 || goal == 8) {
        engine::Vector<RoleController*> near = getNearLiveRoles(opponents);
        if (near.empty()) return doPutonggongji();
        pick(near);
    } else if (goal == 7 || (goal >= 9 && goal <= 11)) {
        engine::Vector<RoleController*> live = getLiveRoles(opponents);
        if (live.empty()) return doPutonggongji();
        pick(live);
    }
    setOrder(order);
}

// Walks positions 1 to 9 in order and skips empty ones. Dead means hit points below 1, the exact
// opposite of the test in getLiveAndUnusualRoles.
engine::Vector<RoleController*> RoleController::getDeadRoles(const engine::Map<int, RoleController*>& roles) {
    engine::Vector<RoleController*> out;
    for (int p = 1; p <= 9; ++p)
        if (RoleController* r = roles.at(p))
            if (r->getCurHp() < 1) out.pushBack(r);
    return out;
}

engine::Vector<RoleController*> RoleController::getLiveAndUnusualRoles(const engine::Map<int, RoleController*>& roles) {
    engine::Vector<RoleController*> out;
    for (int p = 1; p <= 9; ++p)
        if (RoleController* r = roles.at(p))
            if (r->getCurHp() >= 1 && r->hasDebuff()) out.pushBack(r);
    return out;
}

// Attribute 1 compares hit points and any other value energy, but the role must be alive in both
// cases. The limit itself is excluded: with a maximum of 200 and a ratio of 0.5, 99 is listed and
// 100 is not.
engine::Vector<RoleController*> RoleController::getZhongshangRoles(const engine::Map<int, RoleController*>& roles,
                                                                   float ratio, int attribute) {
    engine::Vector<RoleController*> out;
    for (int p = 1; p <= 9; ++p)
        if (RoleController* r = roles.at(p)) {
            float max = float(attribute == 1 ? r->getMaxHp() : r->getMaxEnergy());
            float cur = float(attribute == 1 ? r->getCurHp() : r->getCurEnergy());
            if (r->getCurHp() > 0 && max * ratio > cur) out.pushBack(r);
        }
    return out;
}

engine::Vector<RoleController*> RoleController::getQuelanRoles(const engine::Map<int, RoleController*>& roles) {
    engine::Vector<RoleController*> out;
    for (int p = 1; p <= 9; ++p)
        if (RoleController* r = roles.at(p))
            if (r->getCurEnergy() < r->getMaxEnergy() / 2) out.pushBack(r);
    return out;
}

// ---- passives and cool-downs ----

void RoleController::checkPassive() {
    auto* c = BattleController::getInstance();
    for (auto* skill : _record->getHunjiList_Passive()) {
        HunjiData* row = rowOf(skill);
        if (!row) continue;
        int goal = row->getGoal();
        // Goal 1 gives the state to this role alone and still works without a battle controller.
        // Goal 3 gives it to the whole own side, and goal 12 also gives the second state to the
        // opponents.
        if (goal == 1) {
            addPassiveByHuiji(row->getState());
        } else if ((goal == 3 || goal == 12) && c) {
            for (int p = 1; p <= 9; ++p)
                if (RoleController* r = c->rolesOfSide(_playerid).at(p)) r->addPassiveByHuiji(row->getState());
            if (goal == 12)
                for (int p = 1; p <= 9; ++p)
                    if (RoleController* r = c->rolesOfSide(3 - _playerid).at(p)) r->addPassiveByHuiji(row->getState2());
        }
    }
}

void RoleController::updateHunjiCoolDown() {
    for (auto it = _coolDowns.begin(); it != _coolDowns.end();) {
        it->second -= 1;
        // erase returns the next entry, so the iterator moves on only in the other branch. A
        // cool-down of 2 becomes 1 on the first call and is removed on the second.
        if (it->second <= 0) it = _coolDowns.erase(it);
        else ++it;
    }
}

void RoleController::resetHunjiCoolDown(HunjiDataManager* skill) {
    // Starts the full count again even if one is still running for the same id.
    if (rowOf(skill)) _coolDowns[skill->getUId()] = rowOf(skill)->getCooldown();
}

int RoleController::getCoolDownByUID(int uid) const {
    auto it = _coolDowns.find(uid);
    // Ids without an entry report 0, which is how a finished cool-down reads once
    // updateHunjiCoolDown has removed it.
    return it == _coolDowns.end() ? 0 : it->second;
}
