#pragma once
#include "Base/Event/GameEvent.h"

// A save of the game: story "save" commands and the save screen post it.
class SaveGameEvent : public GameEvent {
public:
    SaveGameEvent();
    ~SaveGameEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsAutomatic, _isAutomatic, false);
    GAME_EVENT_FIELD(bool, IsShowTip, _isShowTip, true);
};
