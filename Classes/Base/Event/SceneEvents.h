#pragma once
#include "Base/Event/GameEvent.h"
// The battle-start event the scenes hear lives with the field map's events.
#include "Base/Event/VillageEvents.h"

// A button of a heads-up display was touched; the scenes read its tag.
class ButtonTouchEvent : public GameEvent {
public:
    ButtonTouchEvent();
    ~ButtonTouchEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ButtonTag, _buttonTag, 0);
    // The widget toolkit's touch type (0 began, 1 moved, 2 ended, 3 cancelled).
    GAME_EVENT_FIELD(int, TouchType, _touchType, 0);
    static constexpr int kTouchEnded = 2;
};
