// Battle items in automatic play: which item a combatant under automatic
// choice uses, and on whom. Each kind is tried at most once a round.
#include <vector>

#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Random.h"

namespace {

// These numbers are the choice's own and differ from the row types. Kind 1 looks for rows of type
// 3, kind 2 for type 4, kind 3 for types 1 and 2, kind 4 for type 5 and kind 5 for type 6.
enum ItemKind { Kind_Fuhuo = 1, Kind_Jinghua = 2, Kind_Huifu = 3, Kind_Huihun = 4, Kind_Dahui = 5 };

// The "RoleItem" rows of the stacks, one per stack in stack order, that pass keep.
template <class Keep>
std::vector<RoleItemData*> rowsOf(const engine::Vector<ItemDataManager*>& stacks, Keep keep) {
    std::vector<RoleItemData*> rows;
    auto* store = PrototypeDataManager::getInstance();
    for (auto* stack : stacks) {
        auto* row = store->getDataEntity<RoleItemData>("RoleItem", stack->getItemId());
        // Stacks without a row are dropped, so the result can be shorter than stacks. Two stacks
        // of one item give its row twice, which doubles its chance in pickOf.
        if (row && keep(row)) rows.push_back(row);
    }
    return rows;
}

std::vector<RoleItemData*> rowsOfType(const engine::Vector<ItemDataManager*>& stacks, int type) {
    return rowsOf(stacks, [type](RoleItemData* row) { return row->getType() == type; });
}

template <class T>
T pickOf(const std::vector<T>& list) {
    // The list must not be empty, as the remainder would divide by zero; callers check first. A
    // draw of 7 over three entries picks index 1.
    return list[size_t(engine::random(1, 100)) % list.size()];
}

RoleController* pickOf(const engine::Vector<RoleController*>& list) {
    return list.at(size_t(engine::random(1, 100)) % list.size());
}

}  // namespace

// Both the entry and the way back: a kind that finds no use for itself clears its flag and calls
// this again. Each pass has one kind fewer, so the calls end in an order or in doAi. A missing
// controller or owner leaves stacks empty and goes straight to doAi.
void RoleController::doItem(bool autoSide) {
    auto* c = BattleController::getInstance();
    PlayerDataManager* owner = c ? c->getPlayerById(_playerid) : nullptr;
    engine::Vector<ItemDataManager*> stacks;
    if (owner) stacks = owner->getItemListByUseType(3);
    if (stacks.empty()) {
        doAi(autoSide);
        return;
    }
    useItem(stacks, autoSide);
}

void RoleController::useItem(const engine::Vector<ItemDataManager*>& stacks, bool autoSide) {
    std::vector<int> kinds;
    if (_canFuhuoyao) kinds.push_back(Kind_Fuhuo);
    if (_canJinghuayao) kinds.push_back(Kind_Jinghua);
    if (_canHuifuyao) kinds.push_back(Kind_Huifu);
    if (_canHuihunyao) kinds.push_back(Kind_Huihun);
    if (_canDahuiyao) kinds.push_back(Kind_Dahui);
    if (kinds.empty()) {
        doAi(autoSide);
        return;
    }
    // Only kinds whose flag is still set are in the list, and the check above keeps the divisor
    // from being 0.
    int kind = kinds[size_t(engine::random(1, 99)) % kinds.size()];
    useItemWithId(kind, autoSide, stacks);
}

void RoleController::useItemWithId(int kind, bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    switch (kind) {
        case Kind_Fuhuo: useFuhuoyao(autoSide, stacks); break;
        case Kind_Jinghua: useJinghuayao(autoSide, stacks); break;
        case Kind_Huifu: useHuifuyao(autoSide, stacks); break;
        case Kind_Huihun: useHuihunyao(autoSide, stacks); break;
        case Kind_Dahui: useDahuiyao(autoSide, stacks); break;
        default: break;
    }
}

// On true the order is set. On false the choice has already been handed to doItem, which may have
// set another order, so a caller must not order anything itself afterwards.
bool RoleController::orderItemOn(const std::vector<RoleItemData*>& candidates,
                                 const engine::Vector<RoleController*>& targets, size_t minTargets, bool autoSide) {
    // The separate test for empty targets protects pickOf even if minTargets is 0.
    if (candidates.empty() || targets.size() < minTargets || targets.empty()) {
        doItem(autoSide);
        return false;
    }
    RoleItemData* item = pickOf(candidates);
    RoleController* target = pickOf(targets);
    // The goal is stored as a plain fight position, with the user's own side as camp.
    setOrder(Order{item->getKeyId(), target->getFightPosition(), _playerid});
    return true;
}

const engine::Map<int, RoleController*>& RoleController::ownSide() const {
    // The result is a reference, so the empty map has to outlive the call when there is no
    // controller.
    static const engine::Map<int, RoleController*> none;
    auto* c = BattleController::getInstance();
    return c ? c->rolesOfSide(_playerid) : none;
}

void RoleController::useFuhuoyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    // Cleared before anything else: doItem may be called below, and with the flag still set it
    // could draw this kind again without end.
    _canFuhuoyao = false;
    std::vector<RoleItemData*> candidates = rowsOfType(stacks, 3);
    if (candidates.empty()) return doItem(autoSide);
    orderItemOn(candidates, getDeadRoles(ownSide()), 1, autoSide);
}

void RoleController::useJinghuayao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    _canJinghuayao = false;
    std::vector<RoleItemData*> candidates = rowsOfType(stacks, 4);
    if (candidates.empty()) return doItem(autoSide);
    // Goals must be alive and in an unusual state; if none are, orderItemOn goes back to doItem
    // for another kind.
    orderItemOn(candidates, getLiveAndUnusualRoles(ownSide()), 1, autoSide);
}

void RoleController::useHuihunyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    _canHuihunyao = false;
    std::vector<RoleItemData*> candidates = rowsOfType(stacks, 5);
    if (candidates.empty()) return doItem(autoSide);
    orderItemOn(candidates, getLiveAndUnusualRoles(ownSide()), 1, autoSide);
}

void RoleController::useDahuiyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    _canDahuiyao = false;
    std::vector<RoleItemData*> candidates = rowsOfType(stacks, 6);
    if (candidates.empty()) return doItem(autoSide);
    // Only worth it when more than two fighters are below half their HP.
    orderItemOn(candidates, getZhongshangRoles(ownSide(), 0.5f, 1), 3, autoSide);
}

// Tries HP first and energy second. Unlike the other kinds, a failure here goes to doAi and not
// back to doItem, so kinds not yet tried are passed over.
void RoleController::useHuifuyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks) {
    if (huifuxue(stacks)) return;
    if (huifufa(stacks)) return;
    doAi(autoSide);
}

bool RoleController::huifuxue(const engine::Vector<ItemDataManager*>& stacks) { return restoreWith(stacks, 1); }
bool RoleController::huifufa(const engine::Vector<ItemDataManager*>& stacks) { return restoreWith(stacks, 2); }

// Sets an order and returns true, or returns false with nothing changed but the flag, which lets
// useHuifuyao try the next attribute.
bool RoleController::restoreWith(const engine::Vector<ItemDataManager*>& stacks, int attribute) {
    _canHuifuyao = false;
    std::vector<RoleItemData*> candidates = rowsOf(stacks, [attribute](RoleItemData* row) {
        if (row->getType() != 1 && row->getType() != 2) return false;
        const std::vector<int>& p = row->getParameters();
        // A row qualifies by its first attribute, or for energy by having more than one pair: {1,
        // 30, 2, 20} is a candidate for both HP and energy.
        return (!p.empty() && p[0] == attribute) || (attribute == 2 && p.size() > 2);
    });
    if (candidates.empty()) return false;
    engine::Vector<RoleController*> below50 = getZhongshangRoles(ownSide(), 0.5f, attribute);
    engine::Vector<RoleController*> below80 = getZhongshangRoles(ownSide(), 0.8f, attribute);
    if (below80.empty()) return false;
    RoleItemData* item = pickOf(candidates);
    // The item is drawn before the goal and sets the threshold: type 1 is used below 80 percent,
    // type 2 only below 50. With one fighter at 70 percent, a type 1 item is ordered, but a drawn
    // type 2 item finds no goal and the method returns false.
    const engine::Vector<RoleController*>& targets = item->getType() == 1 ? below80 : below50;
    if (targets.empty()) return false;
    RoleController* target = pickOf(targets);
    setOrder(Order{item->getKeyId(), target->getFightPosition(), _playerid});
    return true;
}
