#pragma once
#include "Base/Event/GameEvent.h"

// A game function switched on or off (type 10: the social service).
class FunctionStateChangeEvent : public GameEvent {
public:
    FunctionStateChangeEvent() : GameEvent(typeid(FunctionStateChangeEvent)) {}
    void handle() override;
    virtual int getFunctionTypeId() const { return _functionTypeId; }
    virtual void setFunctionTypeId(int type) { _functionTypeId = type; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }

private:
    int _functionTypeId = 0;
    int _state = 0;
};
