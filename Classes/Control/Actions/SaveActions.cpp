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
    bool showTip;
    bool autoSave;
    const SaveManager* store;  // a store ended since reports nothing more
};

void showTip(const char* key) {
    if (eventhooks::showTips) eventhooks::showTips(TextUtil::getInstance()->getText(key), kTipSeconds);
}

// Hears the store's completion on the main thread. The tip tells the outcome,
// and the order journal is emptied only once the game save holding its goods
// is on disk: emptying it earlier would lose them if the write failed.
class SaveGameCompletion : public SaveManagerDelegate {
public:
    std::deque<PendingSave> pending;

    void onLoadSaveDataOver(bool) override {}
    void onSaveAllTargetsOver() override {
        PendingSave save = next();
        if (eventhooks::orderJournalSaved) eventhooks::orderJournalSaved();
        if (save.store) postGameEvent<SaveGameDoneEvent>([](SaveGameDoneEvent* e) { e->setIsWritten(true); });
        if (!save.showTip) return;
        if (save.autoSave) {
            showTip("saveTip2");
        } else {
            showTip("saveTip1");
            if (eventhooks::playEffect) eventhooks::playEffect(SaveGameEvent::kSavedSound);
        }
    }
    void onSaveAllTargetsFailed() override {
        PendingSave save = next();
        engine::log("SaveGameEvent: the game save was not written, the order journal is kept");
        if (save.store) postGameEvent<SaveGameDoneEvent>([](SaveGameDoneEvent* e) { e->setIsWritten(false); });
        if (save.showTip) showTip("saveTip3");
    }

private:
    // Completions come in the order the saves started; saves of a store that
    // has ended since never report, and one without a start of ours is silent.
    PendingSave next() {
        const SaveManager* store = SaveManager::isInstance() ? SaveManager::getInstance() : nullptr;
        while (!pending.empty() && pending.front().store != store) pending.pop_front();
        if (pending.empty()) return {false, false, nullptr};
        PendingSave save = pending.front();
        pending.pop_front();
        return save;
    }
};

SaveGameCompletion& completion() {
    static SaveGameCompletion instance;
    return instance;
}

}  // namespace

SaveGameEvent::SaveGameEvent() : GameEvent(typeid(SaveGameEvent)) {}
SaveGameEvent::~SaveGameEvent() = default;

int SaveGameEvent::pendingSaves() {
    const SaveManager* store = SaveManager::isInstance() ? SaveManager::getInstance() : nullptr;
    int n = 0;
    for (const auto& save : completion().pending) n += save.store == store;
    return n;
}

SaveGameDoneEvent::SaveGameDoneEvent() : GameEvent(typeid(SaveGameDoneEvent)) {}
SaveGameDoneEvent::~SaveGameDoneEvent() = default;
void SaveGameDoneEvent::handle() {}

void SaveGameEvent::handle() {
    postAchievementProcess(AchievementConditionType_Save);
    if (eventhooks::storeMapPosition) eventhooks::storeMapPosition();
    SaveManager* store = SaveManager::getInstance();
    completion().pending.push_back({_isShowTip, _isAutoSave, store});
    store->saveAllTargetsInBackground(&completion());
}
