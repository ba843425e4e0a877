/*
 * Runs the gift-code popup and defines two helpers that get their nodes as parameters, so they
 * work for other panels too. show() builds the layer through createUiLayer, which keeps the text
 * field and the panel's resting position for later. A press on the exchange button goes through
 * giftcode::exchange to NetworkManager, and keyboard events go through textFieldEvent to
 * keyboardMoved.
 */
#include "View/UI/Shop/GiftExchangeUILayer.h"

#include "Base/Util/VisibleRect.h"
#include "Platform/NetworkManager.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace giftcode {

void exchange(engine::ui::TextField* field, engine::ui::Button* button, const std::function<void(std::string)>& send) {
    // A missing field counts as an empty code, so it ends in the tip below.
    const std::string code = field ? field->getString() : std::string();
    engine::log("_codeTextField = %s", code.c_str());
    if (code.empty()) {
        shoprow::showTipByKey("ExchangeCodeUITip1");
        // Returns before the lock, so the player can correct the entry and press again at once.
        return;
    }
    send(code);
    if (!button) return;
    button->setBright(false);
    button->setTouchEnabled(false);
    // The lock runs on time alone: an answer after one second does not lift it, and no answer does
    // not prolong it.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(kLockSeconds), engine::CallFunc::create([button] {
        button->setBright(true);
        button->setTouchEnabled(true);
    })));
}

void keyboardMoved(engine::Node* panel, engine::ui::TextField::EventType type, float lift, const engine::Vec2& home) {
    if (!panel) return;
    // MoveBy is relative and MoveTo absolute, so the way back needs only home, not the distance
    // lifted. Other event types, such as typed text, move nothing.
    if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME)
        panel->runAction(engine::MoveBy::create(kLiftSeconds, engine::Vec2(0, lift)));
    else if (type == engine::ui::TextField::EventType::DETACH_WITH_IME)
        panel->runAction(engine::MoveTo::create(kLiftSeconds, home));
}

}  // namespace giftcode

void GiftExchangeUILayer::show() {
    if (_layer) {
        _layer->removeFromParent();
        engine::safeRelease(_layer);
        _layer = nullptr;
    }
    engine::Node* root = createUiLayer();
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* GiftExchangeUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("exchange_Button", [this] { exchangeButtonRespond(); }, giftcode::kExchangeSound);
    bindButton("close_Button", [this] { closeButtonRespond(); }, giftcode::kCloseSound);
    _codeTextField = findWidget<engine::ui::TextField>("codeInput_TextField");
    if (_codeTextField)
        _codeTextField->addEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::TextField::EventType t) {
            // The callback holds its own copy of _alive and tests it before using this, since an
            // event could come after the object is gone.
            if (*alive) textFieldEvent(sender, t);
        });
    _rootPanel = findWidget<engine::Node>(kPopupPanelName);
    // Taken before any keyboard lift; read later, it could record the raised position as home.
    if (_rootPanel) _rootPanelPos = _rootPanel->getPosition();
    runPopupAction(nullptr);
    pushVillagePauseEvent(1);
    return _layer;
}

void GiftExchangeUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

void GiftExchangeUILayer::exchangeButtonRespond() {
    giftcode::exchange(_codeTextField, findWidget<engine::ui::Button>("exchange_Button"),
                       [](std::string code) { NetworkManager::getInstance()->sendExchangeCodeRequest(code); });
}

void GiftExchangeUILayer::textFieldEvent(engine::Ref*, engine::ui::TextField::EventType type) {
    // The lift is a quarter of the visible height: 640 units give 160.
    giftcode::keyboardMoved(_rootPanel, type, VisibleRect::getVisibleSize().height / 4, _rootPanelPos);
}
