/*
 * Shows two kinds of short-lived text from one layout, and supplies the rich text that other
 * notice layers use. A toast lives on this object's single root, so a new one replaces the old. A
 * skill name gets a node of its own that removes itself, so several can stand at once under
 * different tags.
 */
#include "View/UI/Common/TipsUiLayer.h"

#include "Base/Util/RichTextEx.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {
const engine::Size kPlatePadding(34, 25);
constexpr float kSkillNameFontSize = 24;
constexpr float kSkillNameLife = 2.0f;
constexpr float kToastFade = 1.0f;
const engine::Vec2 kToastOffset(0, 84);
}  // namespace

void TipsUiLayer::onDestroyInstance() { hideTips(); }

engine::Node* TipsUiLayer::createUiLayer() {
    if (!_layer) setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

engine::Node* TipsUiLayer::overlay() {
    auto* director = engine::Director::getInstance();
    if (auto* n = director->getNotificationNode()) return n;
    engine::log("TipsUiLayer: no notification node, the toast goes to the running scene");
    return director->getRunningScene();
}

void TipsUiLayer::showTips(const std::string& text, float delay) {
    // createUiLayer() reuses a root that is still there, and that one would already have a parent;
    // removing it first gives each toast a fresh root.
    hideTips();
    engine::Node* parent = overlay();
    engine::Node* root = createUiLayer();
    if (parent) parent->addChild(root, kToastZOrder);
    root->setPosition(VisibleRect::center() + kToastOffset);

    auto* rich = createTipText(findWidget<engine::ui::Text>(kTipText, root), text);
    // Only the text fades; the plate stays until the whole toast goes.
    rich->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(kToastFade),
                                             engine::CallFunc::create([this] { hideTips(); })));
    root->addChild(rich, kRichTextZOrder);
    rich->setPosition(engine::Vec2(0, 0));

    // The plate is fitted to the finished text plus padding: 100 by 24 becomes 134 by 49.
    if (auto* bg = uilookup::seekWidget(root, kPlate)) {
        const auto& size = rich->getContentSize();
        bg->setContentSize(engine::Size(size.width + kPlatePadding.width, size.height + kPlatePadding.height));
    }
    SoundPlayer::getInstance()->playEffectMusic(kToastSound);
}

void TipsUiLayer::showTipsByTextUtilName(const std::string& key, float delay) {
    showTips(TextUtil::getInstance()->getText(key), delay);
}

// The tag is the name's slot on the overlay: a new name with the same tag replaces the old one at
// once. The node is never stored in _layer, so hideTips() does not touch it.
void TipsUiLayer::showSkillName(const std::string& text, const engine::Vec2& position, int tag) {
    engine::Node* parent = overlay();
    engine::Node* node = engine::CSLoader::createNode(kLayoutFile);
    if (!node || !parent) {
        engine::log("TipsUiLayer: cannot show the name \"%s\"", text.c_str());
        return;
    }
    auto* tip = uilookup::seekWidget<engine::ui::Text>(node, kTipText);
    engine::Node* bg = uilookup::seekWidget(node, kPlate);
    if (tip) {
        // Taking the label from its parent may drop its last reference; the guard holds it until
        // the node has it again.
        engine::RefGuard keep(tip);
        tip->removeFromParentAndCleanup(false);
        tip->setFontSize(kSkillNameFontSize);
        // As a direct child of the node, the label takes the same position values as the plate.
        node->addChild(tip);
        tip->setPosition(position);
        tip->setString(text);
    }
    if (bg) {
        bg->setPosition(position);
        if (tip) {
            // Measured after the font size and text are set, since both change it. Without a label
            // the plate keeps the layout's size.
            const auto& size = tip->getContentSize();
            bg->setContentSize(engine::Size(size.width + kPlatePadding.width, size.height + kPlatePadding.height));
        }
    }
    if (parent->getChildByTag(tag)) parent->removeChildByTag(tag, true);
    parent->addChild(node, kSkillNameZOrder, tag);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kSkillNameLife), engine::RemoveSelf::create()));
}

void TipsUiLayer::hideTips() {
    remove();
}

// The layout's label serves only as a style sample: it is hidden, and its font size and colour
// pass to the rich text that takes its place. Without a label the size is 24 and the colour is the
// default one. The caller has to add the result to a node and place it.
RichTextEx* TipsUiLayer::createTipText(engine::ui::Text* tip, const std::string& text) {
    float fontSize = 24;
    engine::Color3B color;
    if (tip) {
        tip->setVisible(false);
        fontSize = tip->getFontSize();
        const auto& c = tip->getTextColor();
        color = engine::Color3B(c.r, c.g, c.b);
    }
    auto* rich = RichTextEx::create(fontSize, 0, 0, 1);
    rich->setTextEx(text);
    rich->setColor(color);
    return rich;
}
