#pragma once
#include "Base/Event/GameEvent.h"

// A save of the game: the save button, the save confirmation, the story's save
// command, and store goods bought outside battle (IsAutoSave).
class SaveGameEvent : public GameEvent {
public:
    SaveGameEvent();
    ~SaveGameEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsAutoSave, _isAutoSave, false);
    GAME_EVENT_FIELD(bool, IsShowTip, _isShowTip, true);

    static const int kSavedSound = 6018;
    // Saves started whose write has not reported back yet (tests, log-out).
    static int pendingSaves();
};

// A save's write has reported: on disk (IsWritten), or not and the previous save is in place.
// Posted on the main thread, in the order the saves started.
class SaveGameDoneEvent : public GameEvent {
public:
    SaveGameDoneEvent();
    ~SaveGameDoneEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsWritten, _isWritten, false);
};
