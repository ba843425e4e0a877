/*
 * Turns touches on the field into walking. With control type 0 the touched point goes to the map
 * as a destination; with type 1 a joystick appears under the finger and steers the hero until the
 * touch ends. The constructor subscribes to story, battle and control type events, and init() adds
 * the map and mini map and registers the touch listener. _isTouchEnable gates the touch handlers,
 * and _isEventRunning keeps battle events from changing that gate during a story event.
 */
#include "Control/Village/VillageControler.h"

#include <cmath>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

using engine::Vec2;

namespace {
// The settings event's class is not among the game's events yet; the layer only
// needs to hear that it happened (the event stores its value in the settings first).
const char* const kChangeControlTypeEventName = "ChangeControlTypeEvent";
}  // namespace

VillageControlerHooks& VillageControler::hooks() {
    static VillageControlerHooks h;
    return h;
}

VillageControler::VillageControler() {
    auto* self = this;
    GAME_EVENT_LISTEN(PlotEventRunningEvent, self, eventRunningProcess);
    GAME_EVENT_LISTEN(ShowBattleStartEffectEvent, self, battleOccurProcess);
    GAME_EVENT_LISTEN(BattleEndEvent, self, battleEndProcess);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _controlTypeListener = dispatcher->addCustomEventListener(kChangeControlTypeEventName, [this](engine::EventCustom*) {
        changeControlTypeProcess(GameSetDataManager::getInstance()->getControlType());
    });
    // Retained so that the pointer stays valid until the destructor has removed the listener and
    // releases it.
    _controlTypeListener->retain();
}

VillageControler::~VillageControler() {
    GameEvent::removeGameEventListener(typeid(PlotEventRunningEvent), this);
    GameEvent::removeGameEventListener(typeid(ShowBattleStartEffectEvent), this);
    GameEvent::removeGameEventListener(typeid(BattleEndEvent), this);
    // Only the layer's own listeners go; the dispatcher keeps everyone else's.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_controlTypeListener) {
        dispatcher->removeEventListener(_controlTypeListener);
        _controlTypeListener->release();
        _controlTypeListener = nullptr;
    }
    if (_touchListener) {
        dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
    VillageMapControler::destroyInstance();
    // Asking first keeps getInstance() from building a mini map just to destroy it.
    if (VillageMiniMapControler::isInstance()) {
        VillageMiniMapControler::getInstance()->removeFromParent();
        VillageMiniMapControler::destroyInstance();
    }
}

bool VillageControler::init() {
    if (!engine::Layer::init()) return false;
    createMap();
    createMiniMap();
    _isTouchEnable = true;
    _controlType = GameSetDataManager::getInstance()->getControlType();
    initJoystick();
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->retain();
    // The touch also goes on to listeners of lower precedence, even when this layer has claimed
    // it.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener,
                                                                                              kTouchPriority);
    return true;
}

void VillageControler::createMap() {
    auto* map = VillageMapControler::getInstance();
    // A map that already hangs in the scene is not added a second time, so this may be called
    // again.
    if (!map->getParent()) addChild(map);
}

void VillageControler::createMiniMap() {
    auto* mini = VillageMiniMapControler::getInstance();
    if (!mini->getParent()) addChild(mini, kMiniMapZOrder);
}

void VillageControler::initJoystick() {
    _knobSprite = engine::Sprite::create("joystick2.png");
    _baseSprite = engine::Sprite::create("joystick1.png");
    if (!_knobSprite || !_baseSprite) engine::log("field input: joystick pictures missing, an empty joystick is used");
    if (!_knobSprite) _knobSprite = engine::Sprite::create();
    if (!_baseSprite) _baseSprite = engine::Sprite::create();
    // The knob may travel 0.4 of the base picture's width from the centre: 80 for a picture 200
    // wide.
    _radius = 0.4f * _baseSprite->getContentSize().width;
    _center = _knobPosition = Vec2();
    _knobSprite->setPosition(Vec2());
    _baseSprite->setPosition(Vec2());
    _baseSprite->setTag(kBaseSpriteTag);
    addChild(_baseSprite);
    addChild(_knobSprite);
    setJoystickVisible(false);
}

void VillageControler::setJoystickVisible(bool visible) {
    if (_knobSprite) _knobSprite->setVisible(visible);
    if (_baseSprite) _baseSprite->setVisible(visible);
}

bool VillageControler::isJoystickVisible() const { return _baseSprite && _baseSprite->isVisible(); }

void VillageControler::touchProcess(const Vec2& location) {
    if (auto* map = VillageMapControler::current()) map->playerMoveToPosition(location);
}

void VillageControler::foldButtons() {
    if (auto& hook = hooks().foldButtons) hook();
}

// The vector runs from the knob back to the centre, so it points against the push. A knob resting
// at the centre gives the zero vector instead of a division by zero.
Vec2 VillageControler::getDirection() const {
    Vec2 d = _center - _knobPosition;
    float len = d.length();
    return len == 0 ? Vec2() : Vec2(d.x / len, d.y / len);
}

// The longer axis wins. With the centre at (100, 100) and the knob at (60, 110) the difference is
// (40, -10), so x wins and the answer is 3. A push to the left thus gives 3, right 4, up 1 and
// down 2; the centre and an exact diagonal give 0.
int VillageControler::getDir() const {
    Vec2 d = getDirection();
    float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (ax > ay) return d.x > 0 ? 3 : 4;
    if (ax < ay) return d.y > 0 ? 2 : 1;
    return 0;
}

// Returning false gives the touch up: no move or end for it arrives here afterwards. That is how a
// touch on a sprite stays out of the joystick's hands in type 1.
bool VillageControler::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isTouchEnable) return false;
    Vec2 location = touch->getLocation();
    auto* map = VillageMapControler::current();
    // Between a map's end and the next map's arrival there is nothing to walk on.
    if (map && map->getIsLoadingMap()) return false;
    switch (_controlType) {
        case 0:
            touchProcess(location);
            foldButtons();
            return true;
        case 1:
            if (map && map->spriteAtPosition(location)) {
                foldButtons();
                return false;
            }
            setJoystickVisible(true);
            _knobPosition = location;
            _center = location;
            _knobSprite->setPosition(location);
            if (auto* base = getChildByTag(kBaseSpriteTag)) base->setPosition(location);
            foldButtons();
            return true;
        default: return true;
    }
}

void VillageControler::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_isTouchEnable || _controlType != 1) return;
    Vec2 location = touch->getLocation();
    Vec2 offset = location - _center;
    float d = offset.length();
    // Beyond the radius the knob stops on the line to the finger, which keeps the direction. With
    // centre (100, 100), radius 80 and the finger at (260, 100), the knob rests at (180, 100).
    _knobPosition = d > _radius ? _center + Vec2(offset.x / d * _radius, offset.y / d * _radius) : location;
    _knobSprite->setPosition(_knobPosition);
    if (auto* map = VillageMapControler::current()) map->playerWalk(getDir());
}

void VillageControler::endJoystickTouch() {
    // With the knob back on the centre, getDirection() is zero again.
    _knobPosition = _center;
    setJoystickVisible(false);
    if (auto* map = VillageMapControler::current()) map->playerWalkEnd();
}

void VillageControler::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!_isTouchEnable || _controlType != 1) return;
    endJoystickTouch();
}

// A cancelled touch (a call, the system taking the screen) ends the walk too, or
// the hero would walk on with no finger on the screen.
void VillageControler::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (!_isTouchEnable || _controlType != 1) return;
    endJoystickTouch();
}

void VillageControler::eventRunningProcess(PlotEventRunningEvent* event) {
    // A finger still down when the event starts gets no endJoystickTouch(), because onTouchEnded()
    // then leaves at its first test. The map listens to the same event and stops the hero itself.
    _isEventRunning = event->getIsRunning();
    if (_isEventRunning) {
        _isTouchEnable = false;
        if (_controlType == 1) setJoystickVisible(false);
    } else {
        _isTouchEnable = true;
    }
}

void VillageControler::battleOccurProcess(ShowBattleStartEffectEvent*) {
    // During a story event the touch is already off, and the end of that event turns it on again,
    // so the battle handlers keep out of it.
    if (_isEventRunning) return;
    _isTouchEnable = false;
    if (_controlType == 1) setJoystickVisible(false);
}

void VillageControler::battleEndProcess(BattleEndEvent*) {
    if (!_isEventRunning) _isTouchEnable = true;
}

void VillageControler::changeControlTypeProcess(int controlType) { _controlType = controlType; }
