/*
 * Plays the introduction piece by piece from one timeline, with the pieces named animation0,
 * animation1 and so on. When a piece ends the arrow appears and a tap starts the next one. Once
 * _isActionOver is set, a tap leaves for the village loading instead.
 */
#include "View/Scene/OpeningScene.h"

#include "Platform/UMengStatistics.h"
#include "View/Scene/LoadingScene.h"
#include "View/UI/BaseUI.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/ui/Widgets.h"

OpeningScene* OpeningScene::create() {
    auto* scene = new OpeningScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool OpeningScene::init() {
    using engine::ui::Widget;
    if (!engine::Scene::init()) return false;
    setName("OpeningScene");
    engine::Node* layout = BaseUI::createUiLayer(kLayoutFile);
    _layout = layout;
    // Wraps a member function as a touch listener that answers only the release.
    auto onEnd = [this](void (OpeningScene::*respond)()) {
        return [this, respond](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) (this->*respond)();
        };
    };
    if (auto* root = uilookup::seekWidget<Widget>(layout, "root_Panel"))
        root->addTouchEventListener(onEnd(&OpeningScene::rootPanelTouchedRespond));
    _arrowSprite = uilookup::seekWidget(layout, "Arrow_Sprite");
    if (_arrowSprite) _arrowSprite->setVisible(false);
    if (auto* hint = uilookup::seekWidget(layout, "rightArrow_Sprite_9"))
        hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(0, -8)), engine::MoveBy::create(0.5f, engine::Vec2(0, 8)))));
    addChild(layout);
    _actionTimeline = runLayoutTimeline(layout, kLayoutFile, "", false);
    // The end of the story is marked by an event on a timeline frame, not by a count of pieces.
    _actionTimeline->setFrameEventCallFunc([this](engine::timeline::Frame* frame) {
        if (frame && frame->getEvent() == kOverEvent) actionOver();
    });
    _actionTimeline->setLastFrameCallFunc([this] { littleFrameDone(); });
    if (auto* skip = uilookup::seekWidget<Widget>(layout, "skip_Button"))
        skip->addTouchEventListener(onEnd(&OpeningScene::skipButtonRespond));
    // Comes last, since playAction uses the timeline and the arrow found above.
    playAction(_actionIndex);
    return true;
}

void OpeningScene::playAction(int n) {
    std::string name = "animation" + std::to_string(n);
    if (!_actionTimeline->IsAnimationInfoExists(name)) {
        // No piece, or none left before the end the introduction waits for (told): a tap goes on to the field.
        uilookup::tellMissingName(_layout, n == 0 ? name : std::string(kOverEvent));
        // Does by hand what the timeline would have reported. If animation3 is the last piece and
        // sent no end event, the next tap asks for animation4 and lands here, and the tap after
        // that leaves.
        actionOver();
        littleFrameDone();
        return;
    }
    _actionTimeline->play(name, false);
    if (_arrowSprite) _arrowSprite->setVisible(false);
}

void OpeningScene::littleFrameDone() {
    if (_arrowSprite) _arrowSprite->setVisible(true);
}

void OpeningScene::rootPanelTouchedRespond() {
    if (_isActionOver) goVillage();
    else if (!_actionTimeline->isPlaying()) playAction(++_actionIndex);
}

void OpeningScene::goVillage() {
    // Further calls stop here; otherwise a second tap would send the statistic again and create
    // another loading scene.
    if (_left) return;
    _left = true;
    UMengStatistics::sendGuideStatistics("剧情介绍通过");
    LoadingScene::loading(LoadingScene::kStateVillage);
}
