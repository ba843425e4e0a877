#pragma once
#include "Base/Event/GameEvent.h"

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

// An encounter begins: the field scene shows the battle-start effect.
class ShowBattleStartEffectEvent : public GameEvent {
public:
    ShowBattleStartEffectEvent();
    ~ShowBattleStartEffectEvent() override;
    void handle() override;
};
