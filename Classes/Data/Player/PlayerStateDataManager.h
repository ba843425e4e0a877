#pragma once
#include <functional>
#include <string>

#include "Base/Util/AntiCheatingValue.h"
#include "engine/Ref.h"

class PlayerStateData;

// A temporary effect on the player granted by a function item; not saved.
class PlayerStateDataManager : public engine::Ref {
public:
    static PlayerStateDataManager* create(int kid, int value, int seconds);
    bool init(int kid, int value, int seconds);
    ~PlayerStateDataManager() override;

    // The "PlayerState" row is borrowed from the table store; null when missing.
    virtual const PlayerStateData* getPlayerStateData() const { return _playerStateData; }
    virtual void setPlayerStateData(const PlayerStateData* data) { _playerStateData = data; }
    virtual int getSurPlusTime() const { return _surPlusTime; }
    virtual void setSurPlusTime(int ticks) { _surPlusTime = ticks; }
    virtual int getValue() const { return _value; }
    virtual void setValue(int value) { _value = value; }

    int getKid() const { return _kid; }

private:
    PlayerStateDataManager() = default;
    const PlayerStateData* _playerStateData = nullptr;
    ACInt _surPlusTime = 0;
    ACInt _value = 0;
    int _kid = 0;
};

