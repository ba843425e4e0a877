#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"

// An NPC; with a move area it wanders inside it on a 1.0 s tick.
class VillageNpcControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageNpcControler)
    std::string getKind() const override { return "VillageNpc"; }
    void initSprite(int spriteId, int spriteType) override;
    void moveOver() override;
    void stopWalk() override;

    virtual int getTargetFlag() const { return _targetFlag; }
    virtual int getSoundState() const { return _soundState; }
    virtual void setSoundState(int s) { _soundState = s; }

    enum MoveState { MoveState_None = 0, MoveState_Stop = 1, MoveState_Wait = 2, MoveState_Walk = 3 };
    static constexpr float kMoveInterval = 1.0f;
    static constexpr int kMoveSearchLimit = 30;

    void setTargetFlag(int flag);
    void setMoveArea(int areaId);
    int getMoveArea() const { return _moveArea; }
    void setMoveState(int state);
    int getMoveState() const { return _moveState; }
    int getMoveCountdown() const { return _moveCountdown; }
    // The map entry's "talk": the NPC talks with a script of its own, a file the game then needs.
    void setTalk(bool namesTalk) { _namesTalk = namesTalk; }
    bool namesTalk() const { return _namesTalk; }
    void moveUpdate(float dt);
    void moveByArea();

protected:
    VillageNpcControler() = default;
    int _targetFlag = 0;
    int _soundState = 0;
    int _moveArea = 0;
    int _moveState = 0;
    int _moveCountdown = 0;
    bool _namesTalk = false;
};
