#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"
#include "engine/Vector.h"

class VillageNpcControler;
class PlayerDataManager;

// The hero on the field map, as far as the map's build and walks need it.
class VillagePlayerControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillagePlayerControler)
    std::string getKind() const override { return "VillagePlayer"; }
    void initSprite(int spriteId, int spriteType) override;
    void moveOver() override;
    void stopWalk() override;

    // Another look from "VillageSprite" (the story's skin change), shown at once in the same pose.
    void changeSprite(int spriteId);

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
    engine::Node* _guideNode = nullptr;        // retained; a child of the map
    VillageSpriteControler* _guideTarget = nullptr;
    int _guideDirection = 0;
    engine::Vec2 _lastTile{-1, -1};
    int _controlType = ControlType_Joystick;
    bool _isJoystickTeaching = false;
    float _joystickSpeed = kJoystickSpeed;
};
