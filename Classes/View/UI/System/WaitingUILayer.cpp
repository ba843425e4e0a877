/*
 * Shows a looping animation on the running scene; createUiLayer hands back a layer that already
 * exists, so show() calls hide() first to get a new one.
 */
#include "View/UI/System/WaitingUILayer.h"

#include "View/UI/TimelineHelper.h"
#include "engine/Director.h"

engine::Node* WaitingUILayer::createUiLayer() {
    if (_layer) return _layer;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runLayoutTimeline(_layer, kLayoutFile, "animation0", true);
    return _layer;
}

void WaitingUILayer::show() {
    hide();
    engine::Node* root = createUiLayer();
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

void WaitingUILayer::hide() {
    if (!_layer) return;
    remove();
}
