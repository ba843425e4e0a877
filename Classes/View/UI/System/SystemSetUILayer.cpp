/*
 * Builds the settings screen, shows the stored choices and reports changes as game events. An
 * option button first moves the marks on the screen and then posts the new value; the settings
 * manager is read when the screen opens and is not written here. Opening posts village pause 1 and
 * the close button posts 0 again.
 */
#include "View/UI/System/SystemSetUILayer.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/HelperFunc.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformMidas.h"

engine::Node* SystemSetUILayer::createUiLayer() {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, 6008);
    _musicOpen = bindButton(kMusicOpen, [this] { setMusicState(true); sendChangeIsPlayBgEvent(true); });
    _musicClose = bindButton(kMusicClose, [this] { setMusicState(false); sendChangeIsPlayBgEvent(false); });
    _effectOpen = bindButton(kEffectOpen, [this] { setEffectState(true); sendChangeIsPlayEffectEvent(true); });
    _effectClose = bindButton(kEffectClose, [this] { setEffectState(false); sendChangeIsPlayEffectEvent(false); });
    _controlClick = bindButton(kControlClick, [this] { setControlMode(0); sendChangeControlTypeEvent(0); });
    _controlDirect = bindButton(kControlDirect, [this] { setControlMode(1); sendChangeControlTypeEvent(1); });
    auto* settings = GameSetDataManager::getInstance();
    // Must follow the bindings above, because markPair works on the stored button pointers and
    // skips null ones. These calls move marks only, so opening the screen posts no change event.
    setMusicState(settings->getIsPlayBg());
    setEffectState(settings->getIsPlayEffect());
    setControlMode(settings->getControlType());
    if (auto* about = bindButton(kAboutButton, [this] { showAboutUILayer(); }))
        about->setPosition(engine::Vec2(0, about->getPosition().y));
    // The edition has no more-games entry: the button stays out of reach.
    if (auto* more = bindButton(kMoreGameButton, [] { PaymentManager::getInstance()->moreGames(); })) {
        more->setVisible(false);
        more->setTouchEnabled(false);
    }
    for (const char* hidden : {kServiceAppStore, kServiceXimalaya})
        if (auto* label = findWidget<engine::ui::Widget>(hidden)) label->setVisible(false);
    if (auto* label = findWidget<engine::ui::Widget>(kServiceLabel)) label->setVisible(true);
    if (auto* quit = bindButton(kQuitButton, [this] { quitButtonRespond(); })) {
        quit->setVisible(true);
        quit->setTouchEnabled(true);
    }
    runPopupAction(_layer);
    pushVillagePauseEvent(1);
    return _layer;
}

// Both buttons of a pair carry a mark of the same name, so each search starts at its own button.
// With music off, isOn is false: the mark under _musicOpen hides and the one under _musicClose
// shows.
void SystemSetUILayer::markPair(engine::ui::Button* on, engine::ui::Button* off, bool isOn, const char* image) {
    if (on)
        if (auto* mark = findWidget<engine::Node>(image, on)) mark->setVisible(isOn);
    if (off)
        if (auto* mark = findWidget<engine::Node>(image, off)) mark->setVisible(!isOn);
}

void SystemSetUILayer::setMusicState(bool on) { markPair(_musicOpen, _musicClose, on, kOpenImage); }
void SystemSetUILayer::setEffectState(bool on) { markPair(_effectOpen, _effectClose, on, kOpenImage); }

// The two marks have names of their own, so no button is needed to find them. A mode other than 0
// or 1 hides both.
void SystemSetUILayer::setControlMode(int mode) {
    if (auto* mark = findWidget<engine::Node>(kClickOpenImage)) mark->setVisible(mode == 0);
    if (auto* mark = findWidget<engine::Node>(kDirectOpenImage)) mark->setVisible(mode == 1);
}

void SystemSetUILayer::sendChangeIsPlayBgEvent(bool on) {
    postGameEvent<ChangeIsPlayBgEvent>([&](ChangeIsPlayBgEvent* e) { e->setisPlayBg(on); });
}
void SystemSetUILayer::sendChangeIsPlayEffectEvent(bool on) {
    postGameEvent<ChangeIsPlayEffectEvent>([&](ChangeIsPlayEffectEvent* e) { e->setIsPlayEffect(on); });
}
void SystemSetUILayer::sendChangeControlTypeEvent(int type) {
    postGameEvent<ChangeControlTypeEvent>([&](ChangeControlTypeEvent* e) { e->setControlType(type); });
}

void SystemSetUILayer::showAboutUILayer() {
    if (!_layer) return;
    // Built without setLayer, so _layer stays the settings screen and the box is found again by
    // its name.
    engine::Node* box = BaseUI::createUiLayer(kAboutLayoutFile);
    box->setContentSize(_layer->getContentSize());
    // Both layouts have a button of this name, so the box is passed as the place to search. The
    // handler removes the box and leaves the settings open.
    bindButton(kCloseButton, [this] {
        if (_layer && _layer->getParent()) _layer->getParent()->removeChildByName(kAboutName);
    }, engine::ui::Button::kDefaultClickSound, box);
    if (auto* text = findWidget<engine::ui::Text>(kAboutText, box)) {
        text->setVisible(true);
        std::string s = text->getString();
        // 1.0.0 in the layout's text marks the place of the version; 5 is its length, and the new
        // string may be longer or shorter. A text without it stays as it is.
        size_t at = s.find("1.0.0");
        if (at != std::string::npos) text->setString(s.replace(at, 5, getVersion()));
    }
    box->setName(kAboutName);
    // At the same z-order the later sibling is drawn on top, so the box covers the screen.
    if (_layer->getParent()) _layer->getParent()->addChild(box, _layer->getLocalZOrder());
}

void SystemSetUILayer::closeButtonRespond() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

// The channel's log-out: no close first, no village-pause notice.
void SystemSetUILayer::quitButtonRespond() {
    // On another platform the cast gives null and the button does nothing.
    if (auto* midas = dynamic_cast<PaymentPlatformMidas*>(PaymentManager::getInstance()->getPlatform())) midas->logout();
}
