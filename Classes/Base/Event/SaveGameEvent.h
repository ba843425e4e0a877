#pragma once
#include "Base/Event/GameEvent.h"

// A save of the game: story "save" commands and the save screen post it.
class SaveGameEvent : public GameEvent {
public:
    SaveGameEvent();
    ~SaveGameEvent() override;
    void handle() override;
    virtual bool getIsAutomatic() const;
    virtual void setIsAutomatic(bool automatic);
    virtual bool getIsShowTip() const;
    virtual void setIsShowTip(bool show);

private:
    bool _isAutomatic = false;
    bool _isShowTip = true;
};
