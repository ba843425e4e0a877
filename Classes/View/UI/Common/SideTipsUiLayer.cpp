/*
 * Plays queued texts as a plate that slides in from the left edge, waits and slides back while
 * fading. The first text builds the root and starts the chain of actions; the chain's end calls
 * checkNextLeftSideTips(), which drops the finished text and starts the next or removes the root.
 * The text on screen stays at the front of the queue until then.
 */
#include "View/UI/Common/SideTipsUiLayer.h"

#include "Base/Util/RichTextEx.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/VisibleRect.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {
const engine::Size kPlatePadding(34, 25);
constexpr float kTopOffset = -126;
}  // namespace

engine::Node* SideTipsUiLayer::createUiLayer() {
    if (!_layer) setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (_layer) _layer->setCascadeOpacityEnabled(true);
    return _layer;
}

void SideTipsUiLayer::showLeftSideTips(const std::string& text, bool showIcon, float seconds) {
    _texts.push_back(text);
    // While a notice is running only the text is kept: its turn comes without the icon and with
    // kNextSeconds, whatever was passed here.
    if (_layer) return;
    engine::Node* root = createUiLayer();
    auto* director = engine::Director::getInstance();
    engine::Node* parent = director->getNotificationNode() ? director->getNotificationNode()
                                                           : director->getRunningScene();
    if (parent) parent->addChild(root, 1100);
    else engine::log("SideTipsUiLayer: nowhere to show the notice");
    showLeftSideTips(showIcon, seconds);
}

void SideTipsUiLayer::showLeftSideTips(bool showIcon, float seconds) {
    engine::Node* root = _layer;
    if (!root || _texts.empty()) return;
    // The same root serves every notice in a run, and the one before left it faded out.
    root->setOpacity(255);
    root->removeChildByTag(kNoticeTag, true);
    auto* tip = findWidget<engine::ui::Text>("tip_Text");
    engine::Node* bg = findWidget<engine::ui::Widget>("bg_Image");
    engine::Node* icon = uilookup::seekWidget(root, "littleIcon_Sprite");
    auto* rich = TipsUiLayer::createTipText(tip, _texts.front());
    root->addChild(rich, 10, kNoticeTag);
    if (icon) icon->setVisible(showIcon);

    engine::Size plate = rich->getContentSize();
    plate.width += kPlatePadding.width;
    plate.height += kPlatePadding.height;
    if (showIcon && icon) {
        const float iconWidth = icon->getContentSize().width;
        plate.width += iconWidth;
        // The plate grows by the icon's width, and the text moves right by half of it to leave
        // room on the left.
        rich->setPosition(rich->getPosition() + engine::Vec2(iconWidth / 2, 0));
    }
    if (bg) bg->setContentSize(plate);

    root->stopAllActions();
    // The root starts half a plate left of the edge and moves one full plate width. With a plate
    // 234 wide it goes from -117 to 117, so a centred plate starts just outside and ends flush
    // with the edge.
    root->setPosition(VisibleRect::leftTop() + engine::Vec2(-plate.width / 2, kTopOffset));
    // With a wait of 2 s the chain lasts 2.6 s. The last fade changes nothing visible and serves
    // as a 0.2 s gap before the next notice.
    root->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlide, engine::Vec2(plate.width, 0)), engine::DelayTime::create(seconds),
        engine::Spawn::create(engine::MoveBy::create(kSlide, engine::Vec2(-plate.width, 0)),
                              engine::FadeOut::create(kSlide)),
        engine::FadeOut::create(kSlide), engine::CallFunc::create([this, alive = _alive] {
            if (*alive) checkNextLeftSideTips();
        })));
    SoundPlayer::getInstance()->playEffectMusic(kSound);
}

void SideTipsUiLayer::checkNextLeftSideTips() {
    if (!_texts.empty()) _texts.pop_front();
    if (_texts.empty()) {
        hideLeftSideTips();
        return;
    }
    showLeftSideTips(false, kNextSeconds);
}

void SideTipsUiLayer::hideLeftSideTips() {
    remove();
}
