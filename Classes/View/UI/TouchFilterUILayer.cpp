/*
 * Registers a touch listener when the layer enters the scene and takes it off on exit. In between,
 * onTouchBegan claims each touch and the other handlers do nothing with it.
 */
#include "View/UI/TouchFilterUILayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

bool TouchFilterUILayer::init() { return engine::Layer::init(); }

void TouchFilterUILayer::onEnter() {
    engine::Layer::onEnter();
    // A repeated entry keeps the listener it has instead of adding a second.
    if (_listener) return;
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    // Before every node-bound listener, whatever the layer's size or visibility.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, kPriority);
}

void TouchFilterUILayer::onExit() {
    if (_listener) {
        // A fixed-priority listener is not bound to the node, so it has to be removed by hand;
        // left behind, its lambdas would call into a layer that may be gone.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener = nullptr;
    }
    engine::Layer::onExit();
}

// True claims the touch, and with swallowing on, later listeners do not get it.
bool TouchFilterUILayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void TouchFilterUILayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void TouchFilterUILayer::onTouchEnded(engine::Touch*, engine::Event*) {}
void TouchFilterUILayer::onTouchCancelled(engine::Touch*, engine::Event*) {}
