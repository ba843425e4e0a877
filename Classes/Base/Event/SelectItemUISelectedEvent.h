#pragma once
#include "Base/Event/GameEvent.h"

// An item chooser picked an item (its key id) or was closed without one (-1).
class SelectItemUISelectedEvent : public GameEvent {
public:
    SelectItemUISelectedEvent();
    ~SelectItemUISelectedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
};
