// The exit through which a map is reached with the fewest map changes, and the
// main-task guide arrow that points at it.
#include <cmath>
#include <memory>
#include <vector>

#include "Base/Event/VillageEvents.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Prototype/PrototypeDataManager.h"

using engine::Vec2;

namespace {
// One exit of the route graph. F = map changes × 100000 + tiles from the player
// (first exits only), so changes decide first.
struct ExitStep {
    VillageExitData* exit = nullptr;
    // Map changes needed before this exit is taken; 0 for the exits of the player's own map.
    int g = 0;
    // Stays 0 for later exits, so distances walked on other maps do not count.
    int h = 0;
    ExitStep* parent = nullptr;
    // An exit 35 tiles away has F = 35, one that lies a map change further has 100000. Changes
    // decide as long as h stays below 100000.
    int f() const { return g * 100000 + h; }
};

// Compares exit keys, not pointers, because each visit to an exit makes a new step.
int indexOf(const std::vector<ExitStep*>& list, const ExitStep* step) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->exit->getKeyId() == step->exit->getKeyId()) return int(i);
    return -1;
}

// Before the first step of greater or equal F: newest first among equals.
void insertInOpenSteps(std::vector<ExitStep*>& open, ExitStep* step) {
    size_t i = 0;
    while (i < open.size() && open[i]->f() < step->f()) ++i;
    open.insert(open.begin() + i, step);
}
}  // namespace

// Best-first search over exits. It leaves the exit of the current map to walk to in
// _shortesExitId, or 0 when there is no route.
bool VillageMapControler::searchShortestExit(int mapId) {
    _shortesExitId = 0;
    if (!_mapData || !_villagePlayerControler) return false;
    auto* store = PrototypeDataManager::getInstance();
    // Owns the steps, while open and closed hold plain pointers. Each step is allocated by itself,
    // so growth of this vector does not move it.
    std::vector<std::unique_ptr<ExitStep>> steps;  // every step of this search
    std::vector<ExitStep*> open, closed;
    auto make = [&](VillageExitData* row) {
        steps.emplace_back(new ExitStep{row});
        return steps.back().get();
    };
    Vec2 start = tileCoordForPosition(_villagePlayerControler->getPosition());
    for (int id : _mapData->getExitIds()) {
        auto* row = store->getDataEntity<VillageExitData>("VillageExit", id);
        VillageExitControler* actor = getExit(id);
        // A first exit needs its actor as well as its row, since the player has to walk to it.
        if (!row || !actor) continue;
        ExitStep* step = make(row);
        Vec2 t = tileCoordForPosition(actor->getPosition());
        // Tiles along both axes: from (7, 6) to (10, 2) it is 3 + 4 = 7.
        step->h = int(std::fabs(t.x - start.x) + std::fabs(t.y - start.y));
        insertInOpenSteps(open, step);
    }
    ExitStep* result = nullptr;
    while (!open.empty()) {
        ExitStep* current = open.front();
        closed.push_back(current);
        open.erase(open.begin());
        // Exit 1203 / 100 gives map 12. The test comes when a step leaves the open list, so no
        // waiting step has a smaller F.
        if (current->exit->getKeyId() / 100 == mapId) {
            result = current;
            break;
        }
        auto* next = store->getDataEntity<VillageMapData>("VillageMap", current->exit->getToExit() / 100);
        // An exit whose target map has no row is a dead end.
        if (!next) continue;
        for (int id : next->getExitIds()) {
            auto* row = store->getDataEntity<VillageExitData>("VillageExit", id);
            if (!row) continue;
            ExitStep* step = make(row);
            if (indexOf(closed, step) >= 0) continue;
            int i = indexOf(open, step);
            if (i < 0) {
                step->parent = current;
                step->g = current->g + 1;
                insertInOpenSteps(open, step);
            } else if (current->g + 1 < open[i]->g) {
                ExitStep* known = open[i];  // its first parent stays
                known->g = current->g + 1;
                // The list is sorted by F, so a step whose g changes must be taken out and
                // inserted anew.
                open.erase(open.begin() + i);
                insertInOpenSteps(open, known);
            }
        }
    }
    if (!result) return false;
    while (result->parent) result = result->parent;
    // The parents have been followed back to a step without one, which is an exit on the player's
    // map.
    _shortesExitId = result->exit->getKeyId();
    return true;
}

void VillageMapControler::createMainTaskGuideIcon(VillageCreateMainTaskGuideIcon*) {
    if (!_villagePlayerControler) return;
    // The old arrow goes first, so no stale one remains when there is no task or target.
    _villagePlayerControler->removeMainTaskGuideIcon();
    MainTaskItem* task = TaskManager::isInstance() ? TaskManager::getInstance()->getMainTaskItem() : nullptr;
    if (!task) return;
    TaskActor target;
    int mapId = 0;
    task->getTargetSprite(target, mapId);
    VillageSpriteControler* actor = target.actorId ? getTaskActor(target) : nullptr;
    if (!actor && mapId == 0) return;
    // A target that is not on this map is replaced by the exit that leads towards it.
    if (!actor && searchShortestExit(mapId)) actor = getExit(_shortesExitId);
    if (actor) _villagePlayerControler->createMainTaskGuideIcon(actor);
}
