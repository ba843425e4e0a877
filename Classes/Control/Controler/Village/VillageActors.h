#pragma once
#include <string>
#include <vector>

#include "Control/Controler/Village/VillageSpriteControler.h"
#include "engine/Value.h"
#include "engine/Vector.h"

class VillageNpcControler;
class PlayerDataManager;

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

    // Steering, joystick walk, encounters and the guide arrow: VillagePlayerControlerMove.cpp.
    enum ControlType { ControlType_Path = 0, ControlType_Joystick = 1 };
    static constexpr float kJoystickSpeed = 320.f;
    static constexpr float kMaxJoystickStep = 32.f;
    static constexpr float kSlideStep = 8.f;
    static constexpr int kGuideArrowTag = 101;
    ~VillagePlayerControler() override;
    bool init() override;
    virtual PlayerDataManager* getPlayerDataManager() const;
    virtual void setPlayerDataManager(PlayerDataManager* player);
    virtual int getControlType() const { return _controlType; }
    virtual void setControlType(int type) { _controlType = type; }
    virtual bool getIsJoystickTeaching() const { return _isJoystickTeaching; }
    virtual void setIsJoystickTeaching(bool v) { _isJoystickTeaching = v; }
    void setPosition(const engine::Vec2& p) override;
    using VillageSpriteControler::setPosition;
    void update(float dt) override;
    void moveCallBack() override;
    bool checkEnemy() override;
    void setMoveSpeed() override;
    void setMainUIVisible(bool visible) override;
    float getJoystickSpeed() const { return _joystickSpeed; }

    void playerWalk(int face);
    void playerWalkEnd();
    void walkUpdate(float dt);
    // The leading-edge probe of a joystick frame; true when a probe was blocked and fixed.
    bool isCollide(int face);
    bool isCollide(const engine::Vec2& point, bool isTile) const;
    void fixCollide(const engine::Vec2& point, int face);
    void createMainTaskGuideIcon(VillageSpriteControler* target);
    void removeMainTaskGuideIcon();
    void setMainTaskGuideIconVisible(bool visible);
    void mainTaskGuideIconUpdate();
    engine::Node* getGuideNode() const { return _guideNode; }
    int getGuideDirection() const { return _guideDirection; }
    void pushTeachJoystickEvent();

protected:
    VillagePlayerControler() = default;
    engine::Vector<VillageNpcControler*> _targetNpcs;
    PlayerDataManager* _playerData = nullptr;  // retained
    engine::Node* _guideNode = nullptr;        // child of the map
    VillageSpriteControler* _guideTarget = nullptr;
    int _guideDirection = 0;
    engine::Vec2 _lastTile{-1, -1};
    int _controlType = ControlType_Joystick;
    bool _isJoystickTeaching = false;
    float _joystickSpeed = kJoystickSpeed;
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
