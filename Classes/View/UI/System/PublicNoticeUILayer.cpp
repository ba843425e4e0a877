/*
 * Builds the notice in two forms: the one without arguments gives the bare layout and its opening
 * action, while the one taking a string also wires the buttons, fits the text and adds a scroll
 * bar. Confirm drops the notice and then enters the game if a cover scene exists; close just drops
 * it.
 */
#include "View/UI/System/PublicNoticeUILayer.h"

#include "Base/Util/SoundPlayer.h"
#include "View/Scene/CoverScene.h"
#include "View/UI/ScrollBar.h"
#include "engine/Log.h"

engine::Node* PublicNoticeUILayer::createUiLayer() {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* PublicNoticeUILayer::createUiLayer(const std::string&) {
    using engine::ui::Widget;
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Both buttons sound at the touch, not at the release.
    if (auto* confirm = findWidget<engine::ui::Button>(kConfirmButton)) {
        confirm->setClickSound(0);
        confirm->addTouchEventListener([alive = _alive](engine::Ref*, Widget::TouchEventType type) {
            // The lambda holds its own copy of _alive and no this, so the test does not go through
            // the screen object.
            if (!*alive) return;
            if (type == Widget::TouchEventType::BEGAN) SoundPlayer::getInstance()->playEffectMusic("SE_UI_7.mp3");
            // Only ENDED gets past here: a touch that ends in another way has sounded but does not
            // enter the game.
            if (type != Widget::TouchEventType::ENDED) return;
            destroyInstance();
            if (CoverScene::isInstance()) CoverScene::getInstance()->enterGame();
        });
    }
    if (auto* close = findWidget<engine::ui::Button>(kCloseButton)) {
        close->setClickSound(0);
        close->addTouchEventListener([alive = _alive](engine::Ref*, Widget::TouchEventType type) {
            if (!*alive) return;
            if (type == Widget::TouchEventType::BEGAN) SoundPlayer::getInstance()->playEffectMusic("SE_UI_8.mp3");
            if (type == Widget::TouchEventType::ENDED) destroyInstance();
        });
    }
    _scrollView = findWidget<engine::ui::ScrollView>(kScrollView);
    auto* text = findWidget<engine::ui::Text>(kInfoText);
    if (_scrollView && text) {
        float height = text->getContentSize().height;
        _scrollView->setInnerContainerSize(engine::Size(_scrollView->getInnerContainerSize().width, height));
        // Read back rather than assumed, as the container may stay taller than a short text. If it
        // stays at 400 for a text of 300, y becomes 400 - 150 = 250, and a text anchored at its
        // middle touches the top edge.
        float inner = _scrollView->getInnerContainerSize().height;
        text->setPosition(engine::Vec2(text->getPosition().x, inner - height / 2));
        auto* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", _scrollView,
                                      SclBarDirection::VERTICAL);
        if (bar && _scrollView->getParent()) {
            engine::Vec2 p = _scrollView->getPosition();
            engine::Size s = _scrollView->getContentSize();
            // Just right of the view and halfway up: a view at (100, 50) of 600 by 400 puts the
            // bar at (708, 250). It hangs on the view's parent, so it does not scroll with the
            // text.
            bar->setPosition(engine::Vec2(p.x + s.width + 8, p.y + s.height / 2));
            _scrollView->getParent()->addChild(bar, kScrollBarZOrder);
            bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
                switch (type) {
                    case ScrollBar::TouchEventType::BEGAN: engine::log("BEGAN"); break;
                    case ScrollBar::TouchEventType::MOVED: engine::log("MOVED"); break;
                    case ScrollBar::TouchEventType::ENDED: engine::log("ENDED"); break;
                }
            });
        }
    }
    runPopupAction(_layer);
    return _layer;
}
