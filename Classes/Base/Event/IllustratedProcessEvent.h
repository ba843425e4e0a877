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
    virtual int getKeyId() const;
    virtual void setKeyId(int keyId);
    virtual int getIllustratedType() const;
    virtual void setIllustratedType(IllustratedStatus status);

private:
    int _keyId = 0;
    int _illustratedType = 0;
};
