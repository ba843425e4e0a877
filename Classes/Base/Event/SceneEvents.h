#pragma once
#include "Base/Event/EventParameterList.h"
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

// An open (type 1) or close request for a field screen by its number.
class OpenUiEvent : public GameEvent, public EventParameterList {
public:
    OpenUiEvent();
    ~OpenUiEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, Type, _type, 0);
    GAME_EVENT_FIELD(int, UiId, _uiId, 0);
};

// The settings switches: each handler stores its value at once.
class ChangeIsPlayBgEvent : public GameEvent {
public:
    ChangeIsPlayBgEvent();
    ~ChangeIsPlayBgEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsPlay, _isPlay, true);
};

class ChangeIsPlayEffectEvent : public GameEvent {
public:
    ChangeIsPlayEffectEvent();
    ~ChangeIsPlayEffectEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsPlay, _isPlay, true);
};

class ChangeControlTypeEvent : public GameEvent {
public:
    ChangeControlTypeEvent();
    ~ChangeControlTypeEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ControlType, _controlType, 0);
};

// An encounter begins: the field scene shows the battle-start effect.
class ShowBattleStartEffectEvent : public GameEvent {
public:
    ShowBattleStartEffectEvent();
    ~ShowBattleStartEffectEvent() override;
    void handle() override;
};
