#include "Base/Event/SaveGameEvent.h"

#include <deque>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Save/SaveManager.h"
#include "engine/Log.h"

namespace {

const float kTipSeconds = 2.0f;

struct PendingSave {
    uint64_t id;
    const SaveManager* store;  // a store ended since reports nothing more
};

// Saves started whose write has not reported back yet.
std::deque<PendingSave>& pending() {
    static std::deque<PendingSave> saves;
    return saves;
}

void showTip(const char* key) {
    if (eventhooks::showTips) eventhooks::showTips(TextUtil::getInstance()->getText(key), kTipSeconds);
}

// The store's completion of one save, on the main thread. The tip tells the
// outcome, and the journal hears of each save that landed on disk: its orders
// leave only once the save and the copy before it hold them. A save passed over
// by a later one already written changed nothing on disk.
void onSaveDone(uint64_t id, int journalGeneration, bool withTip, bool autoSave, bool saved, bool landed) {
    auto& saves = pending();
    for (auto it = saves.begin(); it != saves.end(); ++it) {
        if (it->id != id) continue;
        saves.erase(it);
        break;
    }
    if (!saved) {
        engine::log("SaveGameEvent: the game save was not written, the order journal is kept");
        postGameEvent<SaveGameDoneEvent>([](SaveGameDoneEvent* e) { e->setIsWritten(false); });
        if (withTip) showTip("saveTip3");
        return;
    }
    if (landed && eventhooks::orderJournalSaved) eventhooks::orderJournalSaved(journalGeneration);
    postGameEvent<SaveGameDoneEvent>([](SaveGameDoneEvent* e) { e->setIsWritten(true); });
    if (!withTip) return;
    if (autoSave) {
        showTip("saveTip2");
    } else {
        showTip("saveTip1");
        if (eventhooks::playEffect) eventhooks::playEffect(SaveGameEvent::kSavedSound);
    }
}

}  // namespace

SaveGameEvent::SaveGameEvent() : GameEvent(typeid(SaveGameEvent)) {}
SaveGameEvent::~SaveGameEvent() = default;

int SaveGameEvent::pendingSaves() {
    const SaveManager* store = SaveManager::isInstance() ? SaveManager::getInstance() : nullptr;
    int n = 0;
    for (const auto& save : pending()) n += save.store == store;
    return n;
}

SaveGameDoneEvent::SaveGameDoneEvent() : GameEvent(typeid(SaveGameDoneEvent)) {}
SaveGameDoneEvent::~SaveGameDoneEvent() = default;
void SaveGameDoneEvent::handle() {}

void SaveGameEvent::handle() {
    postAchievementProcess(AchievementConditionType_Save);
    if (eventhooks::storeMapPosition) eventhooks::storeMapPosition();
    SaveManager* store = SaveManager::getInstance();
    // Saves of a store that has ended never report: they are forgotten here.
    auto& saves = pending();
    for (auto it = saves.begin(); it != saves.end();) it = it->store == store ? it + 1 : saves.erase(it);
    static uint64_t lastId = 0;
    const uint64_t id = ++lastId;
    // The save's text, and its mark, are rendered in the call below on this thread.
    const int journalGeneration = eventhooks::orderJournalGeneration ? eventhooks::orderJournalGeneration() : 0;
    saves.push_back({id, store});
    store->writeGameInBackground(
        [id, journalGeneration, showTip = _isShowTip, autoSave = _isAutoSave](bool saved, bool landed) {
            onSaveDone(id, journalGeneration, showTip, autoSave, saved, landed);
        });
}
