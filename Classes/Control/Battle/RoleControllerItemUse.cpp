// A battle item carried out: the check, the item's animation, its effect on
// the goals and the item-use event that takes it from the side's bag.
#include "Base/Event/ActionEvents.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleRef.h"
#include "Control/Battle/BattleScreens.h"
#include "Control/Battle/RoleController.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

namespace {

RoleItemData* roleItemRow(int id) {
    return PrototypeDataManager::getInstance()->getDataEntity<RoleItemData>("RoleItem", id);
}

// Falls back to a zero offset when the skeleton or the bone is absent, so the item's effect then
// sits on the role position itself.
engine::Vec2 centreBone(engine::SkeletonAnimation* skeleton) {
    engine::SkeletonBone* b = skeleton ? skeleton->findBone("zhongxin") : nullptr;
    return b ? engine::Vec2(b->worldX, b->worldY) : engine::Vec2();
}

}  // namespace

// Every refusal ends the turn through shouwuhunEnd, so the battle never waits on an item that did
// not start. The goal is looked up on the user's own side; the order's camp is not read here.
void RoleController::executeItem() {
    BattleRef<RoleController> self(this);
    auto* c = BattleController::getInstance();
    // Turns a panel number into a fight position: 13 gives 3, while 10 or less is kept as it is.
    int position = _order.goalPosition > 10 ? _order.goalPosition - 10 : _order.goalPosition;
    RoleController* target = c ? c->rolesOfSide(_playerid).at(position) : nullptr;
    PlayerDataManager* owner = c ? c->getPlayerById(_playerid) : nullptr;
    std::string refusal;
    // The tests run left to right, so refusal is filled only once target and owner are known to
    // exist; a missing fighter gets a log line instead of a tip.
    if (!target || !owner || !owner->isRoleItemCanUse(_order.orderId, target->getRoleDataManager(), refusal)) {
        if (!target) engine::log("RoleController: item %d names no fighter at %d, the turn ends", _order.orderId, position);
        if (!refusal.empty()) battleScreens()->showTips(refusal, 1.0f);
        battle::later(0, [self] { self->shouwuhunEnd(); });
        return;
    }
    _acting = true;
    _effectStarted = false;
    doAction(_spAttackName, true);
    // A looping movement the skeleton lacks never raises its event: the item goes on next frame.
    if (!hasMovement(_spAttackName))
        battle::later(0, [self] {
            // Built by hand with only a name, this takes the place of the event the animation
            // would have raised and enters through the same onEvent.
            engine::SkeletonEvent e;
            e.name = "attackEnv";
            self->onEvent(false, e);
        });
    auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", _order.orderId);
    engine::Size size = VisibleRect::getVisibleSize();
    // An order whose id has no "Item" row still shows a label, with an empty name.
    std::string name = item ? item->getName() : std::string();
    // Side 1 gets the left quarter and the other side the right: at 1200 by 600 the labels stand
    // at x 300 and 900, both at y 560.
    if (_playerid == 1) battleScreens()->showSkillName(name, engine::Vec2(size.width / 4, size.height * 14 / 15), 1001);
    else battleScreens()->showSkillName(name, engine::Vec2(size.width * 3 / 4, size.height * 14 / 15), 1002);
}

// A skeleton with opacity 0 counts as absent. For _shouAnimation a "spAttack" movement is accepted
// in place of the named one; _animation must have the exact name.
bool RoleController::hasMovement(const std::string& name) const {
    auto shown = [](engine::SkeletonAnimation* s) { return s && s->getOpacity() != 0; };
    if (shown(_animation) && _animation->findAnimation(name)) return true;
    return shown(_shouAnimation) && (_shouAnimation->findAnimation(name) || _shouAnimation->findAnimation("spAttack"));
}

void RoleController::itemResult() {
    BattleRef<RoleController> self(this);
    RoleItemData* row = roleItemRow(_order.orderId);
    int k = row ? row->getKeyId() : 0;
    // A missing row leaves k at 0, which falls outside the range and so ends the turn by the same
    // path as a foreign id or an empty goal list.
    if (k < 111001 || k > 111011 || getGoalRoles().empty()) {
        battle::later(0, [self] { self->shouwuhunEnd(); });
        return;
    }
    // The use event is posted as soon as showItemCartoon returns; it is not tied to the cartoon's
    // addEnv or its end.
    showItemCartoon();
    useItemInBattle(k);
}

// Side 1 posts an event holding just the item id. For any other side the event also carries the
// data of fight player 2, so its receiver knows whose item was used.
void RoleController::useItemInBattle(int itemId) {
    if (_playerid == 1) {
        sendUseItemEvent(itemId);
        return;
    }
    PlayerDataManager* side = FightDataManager::getInstance()->getFightPlayer(2);
    postGameEvent<NpcUseItemEvent>([itemId, side](NpcUseItemEvent* e) {
        e->setItemKid(itemId);
        e->setPlayerDataManager(side);
    });
}

void RoleController::sendUseItemEvent(int itemId) {
    postGameEvent<UseItemEvent>([itemId](UseItemEvent* e) { e->setItemKid(itemId); });
}

void RoleController::showItemCartoon() {
    RoleItemData* row = roleItemRow(_order.orderId);
    if (!row) return;
    BattleScreens* screens = battleScreens();
    engine::Vec2 position;
    float f = 1;
    int type = row->getType();
    // Types 1 to 5 play on the first goal's centre bone, type 6 at the screens' player centre
    // point. Any other type keeps the default position.
    if (type >= 1 && type <= 5) {
        engine::Vector<RoleController*> goals = getGoalRoles();
        if (RoleController* g = goals.empty() ? nullptr : goals.front()) {
            position = g->getRolePos() + centreBone(g->getRole());
            // The sign goes into the first of the two scales only: with _armatureScale 0.8, a goal
            // on side 1 gets -0.8 and 0.8, which mirrors the effect without resizing it.
            f = g->getPlayerid() == 1 ? -1.0f : 1.0f;
        }
    } else if (type == 6) {
        position = screens->getPlayerCenterPoint();
    }
    BattleRef<RoleController> self(this);
    // A missing effect still helps its goals.
    playCartoon(row->getEffectName(), "Animation1", 1101, position, f * _armatureScale, _armatureScale, {"addEnv"},
                [self](const std::string& event) {
                    if (event == "attackEnv") self->attack();
                    else if (event == "addEnv") self->intensify();
                    else if (event == "shakeEnv") self->shake();
                },
                [self] {
                    // actionDone is put off with later(0), so showBackImage runs before the action
                    // is closed.
                    battle::later(0, [self] { self->actionDone(); });
                    battleScreens()->showBackImage();
                });
}

// Changes the fighter it is called on, so it has to be called on the goal and not on the item's
// user. In the parameters 1 stands for HP and 2 for energy.
void RoleController::addItemEffect(int itemId) {
    RoleItemData* row = roleItemRow(itemId);
    if (!row) return;
    const std::vector<int>& p = row->getParameters();
    int type = row->getType();
    BattleRef<RoleController> self(this);
    auto restorePairs = [&] {
        float t = 0.0f;
        // Reads pairs of attribute and percent of the maximum; a lone last value is ignored. With
        // 2000 maximum HP, {1, 30, 2, 20} gives 600 HP at once and 20 percent energy 0.3 later,
        // since each HP pair pushes back the energy pairs after it.
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            if (p[i] == 1) {
                t += 0.3f;
                // Multiplying before dividing keeps the percentage in whole numbers: 30 percent of
                // 999 gives 299.
                changeHp(int(_maxHp) * p[i + 1] / 100);
            } else if (p[i] == 2) {
                int energy = int(_maxEnergy) * p[i + 1] / 100;
                // The delayed call copies energy and self because the locals captured by
                // restorePairs are gone by the time it runs.
                if (auto* c = BattleController::getInstance())
                    c->delayDo(t, [self, energy] { self->changeMP(energy, true); });
            }
        }
    };
    switch (type) {
        case 1:
            // Type 1 holds a flat amount, not a percentage: {1, 500} gives 500 HP. Fewer than two
            // values change nothing.
            if (p.size() >= 2 && p[0] == 1) changeHp(p[1]);
            else if (p.size() >= 2 && p[0] == 2) changeMP(p[1], true);
            break;
        case 2: restorePairs(); break;
        case 3:
            restorePairs();
            // The HP pairs are applied first, so the fighter already has its restored HP when it
            // is marked live.
            setRoleLiveState(LiveState_Live, true);
            break;
        case 4: removeDebuffs(); break;
        case 6:
            restorePairs();
            removeAllBuffs();
            break;
        default: break;
    }
}
