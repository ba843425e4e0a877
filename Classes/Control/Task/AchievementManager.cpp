/*
 * Builds the list of achievements, either new or from the save, and feeds it the achievement
 * notices. Both newGame and initAchievements walk the table's rows and end in finishBuilding,
 * which sorts the list and works out the totals. After that, process is driven by the event
 * listener, and the getters answer from the same list.
 */
#include "Control/Task/AchievementManager.h"

#include <algorithm>

#include "Base/Event/TaskEvents.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "engine/Log.h"

AchievementManager::AchievementManager() { GAME_EVENT_LISTEN(AchievementProcessEvent, this, process); }

// Stops listening before the items are released, so no notice can reach a list of released items.
AchievementManager::~AchievementManager() {
    GameEvent::removeAllGameEventListener(this);
    for (auto* item : _items) item->release();
}

AchievementItem* AchievementManager::createAchievementItem(int keyId) {
    AchievementItem* item = AchievementItem::create(keyId);
    if (item) item->setReachCount(0);
    return item;
}

AchievementItem* AchievementManager::addAchievementItem(int keyId) {
    AchievementItem* item = createAchievementItem(keyId);
    if (!item) return nullptr;  // logged by the item; never listed
    SaveManager::getInstance()->addSaveDataTarget("Achievement", keyId, item);
    // create returns an autoreleased item and the vector holds plain pointers, so the list takes a
    // reference of its own.
    item->retain();
    _items.push_back(item);
    return item;
}

// Runs once, after the list is filled, since both totals are added to and not reset. Rewarded
// items count as reached too.
void AchievementManager::finishBuilding() {
    for (auto* item : _items)
        if (item->getAchievementState() >= AchievementState_Reached) ++_reachedCount;
    std::stable_sort(_items.begin(), _items.end(),
                     [](AchievementItem* a, AchievementItem* b) { return a->getKeyId() < b->getKeyId(); });
    mathAchievementMaxScore();
}

void AchievementManager::newGame() {
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable("Achievement")) addAchievementItem(id);
    finishBuilding();
}

void AchievementManager::initAchievements() {
    auto* store = SaveManager::getInstance();
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable("Achievement")) {
        // Gives null for a row not in the save and for an object of another type; both get a fresh
        // item, so rows added to the table later join an existing save.
        auto* saved = dynamic_cast<AchievementItem*>(store->getSaveDataTarget("Achievement", id));
        if (saved) {
            saved->retain();
            _items.push_back(saved);
        } else {
            addAchievementItem(id);
        }
    }
    finishBuilding();
}

// Does nothing while the function is locked, so notices from that time are not made up for by
// adding kinds. The reached count is rebuilt from 0 and is complete only after the loop.
void AchievementManager::process(AchievementProcessEvent* event) {
    if (taskrules::getFunctionState(taskrules::savedPlayer(), kFunctionType) != 1) return;
    engine::RefGuard keepSelf(this);
    _reachedCount = 0;
    int type = event->getAchievementConditionType();
    std::vector<int> params = event->getParameters();
    // A copy, because listeners called during the loop may change _items and so invalidate its
    // iterators.
    std::vector<AchievementItem*> items = _items;
    for (auto* item : items) {
        engine::RefGuard keepItem(item);
        item->process(type, params);
        if (item->getAchievementState() > AchievementState_Ongoing) ++_reachedCount;
    }
}

AchievementItem* AchievementManager::getAchievementItem(int keyId) const {
    for (auto* item : _items)
        if (item->getKeyId() == keyId) return item;
    return nullptr;
}

// Counts items reached but not yet rewarded. With three waiting and two rewarded it gives 3, where
// getReachedCount gives 5.
int AchievementManager::getCompletedCountAchievement() const {
    int n = 0;
    for (auto* item : _items)
        if (item->getAchievementState() == AchievementState_Reached) ++n;
    return n;
}

// A score counts from the hand-in on, not from the moment the target is met.
int AchievementManager::getAchievementCompletedScore() const {
    int n = 0;
    for (auto* item : _items)
        if (item->getAchievementState() == AchievementState_Rewarded) n += item->getAchievementData()->getScore();
    return n;
}

void AchievementManager::mathAchievementMaxScore() {
    for (auto* item : _items) _maxScore += item->getAchievementData()->getScore();
}
