#pragma once
#include <string>
#include <vector>

#include "Control/Controler/Village/VillageSpriteControler.h"
#include "engine/Value.h"
#include "engine/Vector.h"

class VillageNpcControler;

// The hero on the field map, as far as the map's build and walks need it.
class VillagePlayerControler : public VillageSpriteControler {
public:
    static VillagePlayerControler* create();
    std::string getKind() const override { return "VillagePlayer"; }
    void initSprite(int spriteId, int spriteType) override;
    void moveOver() override;
    void stopWalk() override;

    void addTargetNpc(VillageNpcControler* npc);
    VillageNpcControler* getTargetNpc(int npcId) const;
    void removeTargetNpcs();

protected:
    VillagePlayerControler() = default;
    engine::Vector<VillageNpcControler*> _targetNpcs;
};

// An NPC; with a move area it wanders inside it on a 1.0 s tick.
class VillageNpcControler : public VillageSpriteControler {
public:
    static VillageNpcControler* create();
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
    void setTalk(int) {}
    void moveUpdate(float dt);
    void moveByArea();

protected:
    VillageNpcControler() = default;
    int _targetFlag = 0;
    int _soundState = 0;
    int _moveArea = 0;
    int _moveState = 0;
    int _moveCountdown = 0;
};

// A treasure chest; opening it the first time grants its "VillageChest" row.
class VillageChestControler : public VillageSpriteControler {
public:
    static VillageChestControler* create();
    std::string getKind() const override { return "VillageChest"; }
    void initSprite(int spriteId, int spriteType) override;

    void open();
    bool getIsOpened() const { return _isOpened; }
    void setIsOpened(bool opened);
    void setAnimation(const std::string& name, bool loop);
    using VillageSpriteControler::setAnimation;

protected:
    VillageChestControler() = default;
    bool _isOpened = false;
};

// A rectangle of tiles that leads to another exit, or offers a choice of them.
class VillageExitControler : public VillageSpriteControler {
public:
    static VillageExitControler* create();
    std::string getKind() const override { return "VillageExit"; }
    void initSprite(int spriteId, int spriteType) override;
    void setAnimation(const std::string& name) override;
    void setSpriteScaleX(float sx) override;

    virtual engine::Rect getArea() const { return _area; }
    virtual void setArea(const engine::Rect& r) { _area = r; }
    virtual engine::Size getExitSize() const { return _exitSize; }
    virtual void setExitSize(const engine::Size& s) { _exitSize = s; }
    virtual int getToExitId() const { return _toExitId; }
    virtual void setToExitId(int id) { _toExitId = id; }
    virtual int getAniSpriteId() const { return _aniSpriteId; }
    virtual void setAniSpriteId(int id) { _aniSpriteId = id; }

    // False (and a log line) when the object has no usable exit id.
    bool initWithMapValue(const engine::ValueMap& object, float x, float y, engine::Node* parentLayer);
    bool isTileCoordInArea(const engine::Vec2& tile) const;
    std::vector<engine::Node*> getSpriteList() const { return _markers; }
    std::vector<int> getToExits() const { return _toExits; }
    void pushToExitEvent();
    void changeMap(int exitId);

protected:
    VillageExitControler() = default;
    ~VillageExitControler() override;
    engine::Rect _area;
    engine::Size _exitSize;
    int _toExitId = 0;
    int _aniSpriteId = 0;
    std::vector<engine::Node*> _markers;  // retained; children of the parent layer
    std::vector<int> _toExits;
};

// An invisible rectangle that story scripts, tasks and wandering NPCs use as a place.
class VillageAreaSpriteControler : public VillageSpriteControler {
public:
    static VillageAreaSpriteControler* create();
    std::string getKind() const override { return "VillageArea"; }
    void initSprite(int spriteId, int spriteType) override;
    void visibleUpdate() override;

    virtual engine::Rect getArea() const { return _area; }
    virtual void setArea(const engine::Rect& r) { _area = r; }
    virtual int getType() const { return _type; }
    virtual void setType(int t) { _type = t; }
    virtual int getNpcId() const { return _npcId; }
    virtual void setNpcId(int id) { _npcId = id; }

    void initWithMapValue(const engine::ValueMap& object, float x, float y);
    int getAreaUId() const;
    bool isTileCoordInArea(const engine::Vec2& tile) const;
    engine::Vec2 getRandomPosition() const;

protected:
    VillageAreaSpriteControler() = default;
    engine::Rect _area;
    int _type = 0;
    int _npcId = 0;
};
