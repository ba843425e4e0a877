/*
 * Blocks input through one listener, whose callbacks are the touch methods.
 */
#pragma once
#include "engine/Node.h"
#include "engine/Touch.h"

// Swallows every touch on the screen while it is in the scene.
class TouchFilterUILayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchFilterUILayer)
    bool init() override;
    std::string getKind() const override { return "TouchFilterUILayer"; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Lower values are served first, and negative ones come before listeners bound to nodes.
    static constexpr int kPriority = -10000;

protected:
    TouchFilterUILayer() = default;
    // Null outside the scene; onEnter and onExit both test it.
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};
