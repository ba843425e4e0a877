#pragma once
#include "Base/Event/GameEvent.h"

// 0 never seen, 1 met, 2 owned; a status is only ever raised.
enum IllustratedStatus { IllustratedStatus_None = 0, IllustratedStatus_Met = 1, IllustratedStatus_Owned = 2 };

// Raises a handbook entry and reports the collection progress.
class IllustratedProcessEvent : public GameEvent {
public:
    IllustratedProcessEvent();
    ~IllustratedProcessEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, KeyId, _keyId, 0);
    GAME_EVENT_FIELD_AS(int, IllustratedStatus, IllustratedType, _illustratedType, 0);
};
