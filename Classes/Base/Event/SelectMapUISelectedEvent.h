#pragma once
#include "Base/Event/GameEvent.h"

// The map-choice screen picked a destination of an exit of the current map.
class SelectMapUISelectedEvent : public GameEvent {
public:
    SelectMapUISelectedEvent();
    ~SelectMapUISelectedEvent() override;
    void handle() override;
    virtual int getToExitId() const;
    virtual void setToExitId(int id);
    virtual int getExitId() const;
    virtual void setExitId(int id);

private:
    int _toExitId = 0;
    int _exitId = 0;
};
