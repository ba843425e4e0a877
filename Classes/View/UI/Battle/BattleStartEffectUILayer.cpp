/*
 * Plays two clips of one layout in a row and posts BattleOccurEvent between them. Each clip's end
 * callback starts the next step, from actionStart through actionEnd to allActionEnd, which removes
 * the layer. The callbacks test the alive flag, since the instance may go while a clip is still
 * running.
 */
#include "View/UI/Battle/BattleStartEffectUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/MainThread.h"

engine::Node* BattleStartEffectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    actionStart();
    return _layer;
}

// Called from the timeline's own callback: the root leaves from the queue step.
void BattleStartEffectUILayer::destroyUiLayer() {
    engine::runOnMainThread([] { destroyInstance(); });
}

void BattleStartEffectUILayer::actionStart() {
    popUpActionCallBack();
    auto* timeline = runLayoutTimeline(_layer, kLayoutFile, kFirstPart, false);
    auto end = [alive = _alive, this] {
        if (*alive) actionEnd();
    };
    // Without its first part the battle still starts.
    if (!timeline->IsAnimationInfoExists(kFirstPart)) uilookup::endAsIfClipEnded(_layer, end);
    else timeline->setLastFrameCallFunc(end);
}

void BattleStartEffectUILayer::actionEnd() {
    engine::Node* root = _layer;
    // With the layer gone the event is not posted either, so a removed effect starts no battle.
    if (!root) return;
    postGameEvent<BattleOccurEvent>();
    auto* timeline = runLayoutTimeline(root, kLayoutFile, kSecondPart, false);
    auto end = [alive = _alive, this] {
        if (*alive) allActionEnd();
    };
    // A layout without the second clip still reaches the same end step; otherwise the layer would
    // stay over the battle.
    if (!timeline->IsAnimationInfoExists(kSecondPart)) uilookup::endAsIfClipEnded(root, end);
    else timeline->setLastFrameCallFunc(end);
}

void BattleStartEffectUILayer::allActionEnd() {
    destroyUiLayer();
}
