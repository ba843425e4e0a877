#include "View/Scene/OpeningScene.h"

#include "Platform/UMengStatistics.h"
#include "View/Scene/LoadingScene.h"
#include "View/UI/BaseUI.h"
#include "View/UI/TimelineHelper.h"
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
    auto onEnd = [this](void (OpeningScene::*respond)()) {
        return [this, respond](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) (this->*respond)();
        };
    };
    if (auto* root = dynamic_cast<Widget*>(layout->seekByName("root_Panel")))
        root->addTouchEventListener(onEnd(&OpeningScene::rootPanelTouchedRespond));
    _arrowSprite = layout->seekByName("Arrow_Sprite");
    if (_arrowSprite) _arrowSprite->setVisible(false);
    if (auto* hint = layout->seekByName("rightArrow_Sprite_9"))
        hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(0, -8)), engine::MoveBy::create(0.5f, engine::Vec2(0, 8)))));
    addChild(layout);
    _actionTimeline = runLayoutTimeline(layout, kLayoutFile, "", false);
    _actionTimeline->setFrameEventCallFunc([this](engine::timeline::Frame* frame) {
        if (frame && frame->getEvent() == "actionOver") actionOver();
    });
    _actionTimeline->setLastFrameCallFunc([this] { littleFrameDone(); });
    if (auto* skip = dynamic_cast<Widget*>(layout->seekByName("skip_Button")))
        skip->addTouchEventListener(onEnd(&OpeningScene::skipButtonRespond));
    playAction(_actionIndex);
    return true;
}

void OpeningScene::playAction(int n) {
    std::string name = "animation" + std::to_string(n);
    if (_actionTimeline->IsAnimationInfoExists(name)) _actionTimeline->play(name, false);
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
    if (_left) return;
    _left = true;
    UMengStatistics::sendGuideStatistics("剧情介绍通过");
    LoadingScene::loading(LoadingScene::kStateVillage);
}
