#pragma once
#include "Base/Event/GameEvent.h"

// The item-kind chooser picked an item (its key id).
class ChooseItemDoneEvent : public GameEvent {
public:
    ChooseItemDoneEvent();
    ~ChooseItemDoneEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, Id, _id, 0);
};
