#include "View/UI/Battle/ShouFuEffectUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/MainThread.h"

void ShouFuEffectUILayer::show(int n) {
    remove();
    engine::Node* root = createUiLayer(n);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* ShouFuEffectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

engine::Node* ShouFuEffectUILayer::createUiLayer(int n) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    partywidgets::loadImage(findWidget<engine::Node>(kIcon), "shouFu_image_" + std::to_string(n) + ".png");
    actionStart();
    return _layer;
}

void ShouFuEffectUILayer::actionStart() {
    popUpActionCallBack();
    auto* timeline = runLayoutTimeline(_layer, kLayoutFile, kAnimation, false);
    // The capture waits for the done event: a clip without it (or without its range) ends as if it had come.
    auto done = [this, alive = _alive] {
        if (*alive) finish();
    };
    if (!timeline->IsAnimationInfoExists(kAnimation)) {
        uilookup::endAsIfClipEnded(_layer, done);
        return;
    }
    timeline->setFrameEventCallFunc([this, alive = _alive](engine::timeline::Frame* frame) {
        if (*alive) onFrameEvent(frame);
    });
    timeline->setLastFrameCallFunc([this, alive = _alive, done] {
        if (*alive) uilookup::endWithoutClip(_layer, kDoneEvent, done);
    });
}

void ShouFuEffectUILayer::sendShouFuEffectDoneEvent() { postGameEvent<ShouFuEffectDoneEvent>(); }

void ShouFuEffectUILayer::onFrameEvent(engine::timeline::Frame* frame) {
    if (frame && frame->getEvent() == kDoneEvent) finish();
}

void ShouFuEffectUILayer::finish() {
    if (!_layer) return;
    sendShouFuEffectDoneEvent();
    // The root runs the timeline calling here: it leaves the scene from the
    // queue step, while the screen goes now.
    engine::Node* root = _layer;  // its reference goes to the queue step
    _layer = nullptr;
    if (root) {
        engine::runOnMainThread([root] {
            root->removeFromParentAndCleanup(true);
            root->release();
        });
    }
    destroyInstance();
}
