#include "Base/Event/SaveGameEvent.h"

#include <deque>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Manager/Save/SaveManager.h"
#include "engine/Log.h"

namespace {

const float kTipSeconds = 2.0f;

struct PendingSave {
    bool showTip;
    bool autoSave;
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
        if (save.showTip) showTip("saveTip3");
    }

private:
    // Completions come in the order the saves started, but one the store
    // reports without a start of ours (another caller's) falls back to silence.
    PendingSave next() {
        if (pending.empty()) return {false, false};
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

int SaveGameEvent::pendingSaves() { return int(completion().pending.size()); }

void SaveGameEvent::handle() {
    postAchievementProcess(AchievementConditionType_Save);
    if (eventhooks::storeMapPosition) eventhooks::storeMapPosition();
    completion().pending.push_back({_isShowTip, _isAutoSave});
    SaveManager::getInstance()->saveAllTargetsInBackground(&completion());
}
