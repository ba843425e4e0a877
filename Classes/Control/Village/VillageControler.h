#pragma once
#include <functional>
#include <string>

#include "Base/Util/Singleton.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class BattleEndEvent;
class PlotEventRunningEvent;
class ShowBattleStartEffectEvent;
class VillagePauseEvent;
namespace engine {
class EventListenerCustom;
}

// What the field input layer asks of the heads-up display; the field scene fills them in.
struct VillageControlerHooks {
    // Folds the left, right and upper button groups, in that order.
    std::function<void()> foldButtons;
    // Shows or hides the heads-up display (a path walk hides it).
    std::function<void(bool)> setHudVisible;
};

// The layer through which touches reach the field map: tap to move (control
// type 0) or a floating joystick (1). It holds the field map and the mini map.
class VillageControler : public engine::Layer {
public:
    GAME_SINGLETON_INIT(VillageControler);
    // Leaves its parent (the field scene) with the singleton's end.
    void onDestroyInstance() { removeFromParent(); }
    static VillageControlerHooks& hooks();
    std::string getKind() const override { return "VillageControler"; }
    bool init() override;

    static constexpr int kZOrder = 11;
    static constexpr int kTag = 11;
    static constexpr int kTouchPriority = 11;
    static constexpr int kBaseSpriteTag = 88;
    static constexpr int kMiniMapZOrder = 101;

    virtual bool getIsTouchEnable() const { return _isTouchEnable; }
    virtual void setIsTouchEnable(bool v) { _isTouchEnable = v; }
    int getControlType() const { return _controlType; }
    bool getIsEventRunning() const { return _isEventRunning; }

    void setJoystickVisible(bool visible);
    bool isJoystickVisible() const;
    void createMap();
    void createMiniMap();
    void touchProcess(const engine::Vec2& location);
    engine::Vec2 getDirection() const;
    int getDir() const;
    const engine::Vec2& getJoystickCenter() const { return _center; }
    const engine::Vec2& getKnobPosition() const { return _knobPosition; }
    float getJoystickRadius() const { return _radius; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void eventRunningProcess(PlotEventRunningEvent* event);
    void battleOccurProcess(ShowBattleStartEffectEvent* event);
    void battleEndProcess(BattleEndEvent* event = nullptr);
    void changeControlTypeProcess(int controlType);

protected:
    VillageControler();
    ~VillageControler() override;
    void initJoystick();
    void foldButtons();
    void endJoystickTouch();

    bool _isTouchEnable = false;
    bool _isEventRunning = false;
    int _controlType = 1;
    engine::Vec2 _center;
    engine::Vec2 _knobPosition;
    float _radius = 0;
    engine::Sprite* _knobSprite = nullptr;
    engine::Sprite* _baseSprite = nullptr;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    // The control-type change, heard by its event's name.
    engine::EventListenerCustom* _controlTypeListener = nullptr;
};
