/*
 * Builds the title and leads the player from login to the loading screen. createScene wraps the
 * layer made by createUiLayer, which fills in the controls, plays the opening animation and starts
 * the channel login. Two timers follow: one puts up the waiting sign and the login choice almost
 * at once, the other brings the notice and unlocks entry. The login results arrive through
 * loginSuccess and loginFailed, and enterGame hands over to LoadingScene once a user exists.
 */
#include "View/Scene/CoverScene.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Platform/PlatformHooks.h"
#include "Platform/UMengStatistics.h"
#include "View/Scene/LoadingScene.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/System/LoginWayChooseUI.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/System/PublicNoticeUILayer.h"
#include "View/UI/System/WaitingUILayer.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/Log.h"

engine::Scene* CoverScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->setName("CoverScene");
    scene->addChild(getInstance()->createUiLayer());
    return scene;
}

engine::Node* CoverScene::createUiLayer() {
    using engine::ui::Widget;
    // Clears what an earlier visit left, so a return to the title, as after a log-out, starts from
    // a fresh layer.
    remove();
    platformhooks::coverSceneAlive = true;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    for (const char* name : {kEnterButton, kEnterBg}) {
        if (auto* w = findWidget<Widget>(name)) {
            // Each callback holds its own copy of alive and tests it before reaching for the
            // instance, so one that fires after the title is gone does nothing.
            w->addTouchEventListener([alive = _alive](engine::Ref*, Widget::TouchEventType type) {
                if (*alive && type == Widget::TouchEventType::ENDED) getInstance()->enterGame();
            });
        }
    }
    // Entry stays locked while the login starts; addPublicNoticeLayer unlocks it when the notice
    // comes up.
    setEnterEnabled(false);
    if (auto* version = findWidget<engine::ui::Text>(kVersionText)) version->setString(getVersion());

    auto* settings = GameSetDataManager::getInstance();
    _effectCheckBox = findWidget<engine::ui::CheckBox>(kEffectBox);
    _musicCheckBox = findWidget<engine::ui::CheckBox>(kMusicBox);
    // Selected means muted.
    if (_effectCheckBox) {
        _effectCheckBox->setSelected(!settings->getIsPlayEffect());
        _effectCheckBox->addEventListener([alive = _alive](engine::Ref*, engine::ui::CheckBox::EventType t) {
            if (*alive) getInstance()->effectCheckBoxRespond(t == engine::ui::CheckBox::EventType::SELECTED);
        });
    }
    if (_musicCheckBox) {
        _musicCheckBox->setSelected(!settings->getIsPlayBg());
        _musicCheckBox->addEventListener([alive = _alive](engine::Ref*, engine::ui::CheckBox::EventType t) {
            if (*alive) getInstance()->musicCheckBoxRespond(t == engine::ui::CheckBox::EventType::SELECTED);
        });
    }
    for (int n = 1; n <= 3; ++n) {
        auto* panel = findWidget<engine::Node>("rolePos_" + std::to_string(n) + "_Panel");
        if (!panel) continue;
        // Empties the panel first, so it holds just the one figure: rolePos_2_Panel gets
        // touxiang_2. A panel the layout lacks is skipped.
        panel->removeAllChildren();
        if (auto* hero = RoleSprite::create("touxiang_" + std::to_string(n), "", "", 1.0f, 1)) panel->addChild(hero);
    }
    auto* timeline = runLayoutTimeline(_layer, kLayoutFile, "animation0", false);
    if (timeline->IsAnimationInfoExists("animation0")) {
        // The end of animation0 starts the looped animation1 through onFrameEvent.
        timeline->setLastFrameCallFunc([alive = _alive] {
            if (*alive) getInstance()->onFrameEvent();
        });
    }
    channellogin::login();
    _layer->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeDelay),
                                               engine::CallFunc::create([alive = _alive] {
                                                   if (*alive) getInstance()->addPublicNoticeLayer();
                                               })));
    // The short delay lets createUiLayer return and createScene add the layer before anything is
    // stacked on it. The waiting sign goes up before the automatic login is asked for, and the
    // login choice is added last.
    _layer->runAction(engine::Sequence::create(engine::DelayTime::create(kLoginDelay),
                                               engine::CallFunc::create([alive = _alive] {
                                                   if (!*alive) return;
                                                   getInstance()->addWaiting();
                                                   channellogin::isAutoLogin();
                                                   auto* layer = getInstance()->getLayer();
                                                   layer->addChild(LoginWayChooseUI::getInstance()->createUiLayer(),
                                                                   LoginWayChooseUI::kZOrder);
                                               })));
    return _layer;
}

// Undoes createUiLayer: the layer goes, then the flag that told the platform side a title exists.
void CoverScene::onDestroyInstance() {
    remove();
    platformhooks::coverSceneAlive = false;
}

// The looped part follows the opening part on a fresh timeline.
void CoverScene::onFrameEvent() {
    if (!_layer) return;
    runLayoutTimeline(_layer, kLayoutFile, "animation1", true);
}

// Both widgets lead to enterGame, so they are switched together; locking just one would leave the
// other way in open.
void CoverScene::setEnterEnabled(bool enabled) {
    for (const char* name : {kEnterButton, kEnterBg})
        if (auto* w = findWidget<engine::ui::Widget>(name)) w->setTouchEnabled(enabled);
}

void CoverScene::addPublicNoticeLayer() {
    auto* notice = PublicNoticeUILayer::getInstance();
    _layer->addChild(notice->createUiLayer(std::string()));
    setEnterEnabled(true);
}

void CoverScene::loginSuccess() {
    WaitingUILayer::getInstance()->hide();
    // Tested first because the choice is added a moment after the login starts, so a quick success
    // can come before it exists.
    if (LoginWayChooseUI::isInstance()) LoginWayChooseUI::getInstance()->remove();
}

// Takes away just the waiting sign; a login choice already on screen stays for another try.
void CoverScene::loginFailed() { WaitingUILayer::getInstance()->hide(); }

void CoverScene::addWaiting() { WaitingUILayer::getInstance()->show(); }

// Without a usable user the game could never be saved: the title stays, with its login choice.
void CoverScene::enterGame() {
    if (!channellogin::hasUser()) {
        engine::log("login: no user is logged in, the title stays");
        return;
    }
    if (auto* bg = findWidget<engine::ui::Widget>(kCoverBg)) bg->setTouchEnabled(false);
    SoundPlayer::getInstance()->playEffectMusic("SE_T_16.mp3");
    UMengStatistics::sendGuideStatistics("封面通过");
    // The title instance still exists after this call; the first step of the loading sequence
    // destroys it.
    LoadingScene::loading(LoadingScene::kStateVillage);
}

void CoverScene::effectCheckBoxRespond(bool selected) {
    // Requested before the setting changes, so the click for muting is still played under the old
    // setting.
    SoundPlayer::getInstance()->playEffectMusic("SE_UI_15.mp3");
    // The box shows mute while the event carries play, hence the negation: ticking it gives
    // selected = true and posts false. createUiLayer negates the same way when it reads the
    // setting.
    postGameEvent<ChangeIsPlayEffectEvent>([&](ChangeIsPlayEffectEvent* e) { e->setIsPlayEffect(!selected); });
}

void CoverScene::musicCheckBoxRespond(bool selected) {
    SoundPlayer::getInstance()->playEffectMusic("SE_UI_15.mp3");
    postGameEvent<ChangeIsPlayBgEvent>([&](ChangeIsPlayBgEvent* e) { e->setisPlayBg(!selected); });
}
