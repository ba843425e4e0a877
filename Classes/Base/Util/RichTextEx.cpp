/*
 * Turns marked-up text into one rich-text element per character, lays the nodes out in rows and
 * reveals them with timed fades. setTextEx comes first: it builds and formats the nodes that
 * runTextAction then hides and animates. A reveal ends through the last node's action or through
 * stopTextAction; both raise the over flag and call the stored callback. The reveal actions share
 * one tag, by which a stop finds them.
 */
#include "Base/Util/RichTextEx.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "Base/Util/Palette.h"
#include "Base/Util/SoundPlayer.h"
#include "engine/Action.h"

namespace {
constexpr int kTickSound = 6005;
constexpr float kTypewriterStep = 0.1f;
constexpr float kLineFade = 1.0f;

// The absolute scale keeps a mirrored node, whose scale is negative, from giving a negative width.
float scaledWidth(engine::Node* n) { return n->getContentSize().width * std::abs(n->getScaleX()); }
float scaledHeight(engine::Node* n) { return n->getContentSize().height * std::abs(n->getScaleY()); }
}  // namespace

RichTextEx* RichTextEx::create(float fontSize, int horizontalAlignment, int verticalAlignment, int colorKind) {
    return create(fontSize, "Thonburi", horizontalAlignment, verticalAlignment, colorKind);
}

RichTextEx* RichTextEx::create(float fontSize, const std::string& fontName, int horizontalAlignment,
                               int verticalAlignment, int colorKind) {
    auto* r = new (std::nothrow) RichTextEx();
    if (r && r->init(fontSize, fontName, horizontalAlignment, verticalAlignment, colorKind)) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

bool RichTextEx::init(float fontSize, const std::string& fontName, int horizontalAlignment, int verticalAlignment,
                      int colorKind) {
    if (!RichText::init()) return false;
    _fontSize = fontSize;
    _fontName = fontName;
    _horizontalAlignment = horizontalAlignment;
    _verticalAlignment = verticalAlignment;
    _colorKind = colorKind;
    return true;
}

void RichTextEx::setTextEx(const std::string& text) {
    removeAllElements();
    std::vector<std::string> chars;
    utf8_to_charset(text, chars);
    engine::Color3B color = palette::fontColor(0, _colorKind);
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        // A mark is "#" and exactly one digit; otherwise the "#" is printed. In "#12" the 1 picks
        // red and the 2 is shown as text, while "#x" and a "#" at the end appear as written.
        if (c == "#" && i + 1 < chars.size() && chars[i + 1].size() == 1 && chars[i + 1][0] >= '0' &&
            chars[i + 1][0] <= '9') {
            // Marks always pick from the brown palette, whatever this text's own kind.
            color = palette::fontColor(chars[i + 1][0] - '0', 1);
            // Steps over the digit as well, so neither half of the mark becomes an element.
            ++i;
            continue;
        }
        // One element per character gives each its own node, which the typewriter needs to fade
        // them in separately.
        pushBackElement(engine::ui::RichElementText::create(1, color, 255, c, _fontName, _fontSize));
    }
    // A reveal started right after needs the character nodes now.
    formatText();
}

// Stores the callback and lowers the over flag before any action starts. A mode other than 1 or 2
// starts no reveal but still replaces the callback.
void RichTextEx::runTextAction(const std::function<void()>& callback, int mode) {
    _callback = callback;
    _isTextActionOver = false;
    if (mode == 1)
        runTypewriter();
    else if (mode == 2)
        runLineFade();
}

void RichTextEx::runTypewriter() {
    if (isFormatDirty()) formatText();
    const auto& lines = getLines();
    // Runs on across line ends, so the delay follows the character's place in the whole text: the
    // one with k = 12 starts at 1.2 s and is fully shown at 1.3 s.
    int k = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        for (size_t ni = 0; ni < lines[li].size(); ++ni, ++k) {
            engine::Node* node = lines[li][ni];
            bool last = li + 1 == lines.size() && ni + 1 == lines[li].size();
            node->setOpacity(0);
            std::vector<engine::FiniteTimeAction*> steps{
                engine::DelayTime::create(k * kTypewriterStep),
                engine::CallFunc::create([this] { textWordSound(); }),
                engine::FadeIn::create(kTypewriterStep)};
            // Just the final node of the final line carries this call, so the callback runs once,
            // after the last fade.
            if (last) steps.push_back(engine::CallFunc::create([this] { textActionOver(); }));
            auto* seq = engine::Sequence::createWithList(steps);
            seq->setTag(kTextActionTag);
            node->runAction(seq);
        }
    }
}

void RichTextEx::runLineFade() {
    if (isFormatDirty()) formatText();
    const auto& lines = getLines();
    for (size_t li = 0; li < lines.size(); ++li) {
        for (size_t ni = 0; ni < lines[li].size(); ++ni) {
            engine::Node* node = lines[li][ni];
            bool last = li + 1 == lines.size() && ni + 1 == lines[li].size();
            node->setOpacity(0);
            std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(float(li)),
                                                         engine::FadeIn::create(kLineFade)};
            if (last) steps.push_back(engine::CallFunc::create([this] { textActionOver(); }));
            auto* seq = engine::Sequence::createWithList(steps);
            seq->setTag(kTextActionTag);
            node->runAction(seq);
        }
    }
}

void RichTextEx::stopTextAction() {
    // A reveal that has finished already made its callback, so a later stop must not make it
    // again.
    if (_isTextActionOver) return;
    // Raised before the callback, so a callback that calls stopTextAction again returns at once.
    _isTextActionOver = true;
    if (_callback) _callback();
    for (const auto& line : getLines())
        for (auto* node : line) {
            node->setOpacity(255);
            node->stopActionByTag(kTextActionTag);
        }
}

void RichTextEx::textWordSound() { SoundPlayer::getInstance()->playEffectMusic(kTickSound); }

void RichTextEx::textActionOver() {
    _isTextActionOver = true;
    if (_callback) _callback();
}

bool RichTextEx::getIsTextActionOver() const { return _isTextActionOver; }
void RichTextEx::setIsTextActionOver(bool over) { _isTextActionOver = over; }

void RichTextEx::adaptRenderers() {}

// Places the nodes by hand, with their anchors at the lower left so that positions are plain
// corner offsets. With the size ignored all nodes form a single row; otherwise each line gets its
// own row inside the custom size.
void RichTextEx::formarRenderers() {
    engine::Node* box = _elementRenderersContainer;
    if (_ignoreSize) {
        float x = 0, h = 0;
        for (auto& line : _elementRenders)
            for (auto* n : line) {
                n->setAnchorPoint(engine::Vec2(0, 0));
                n->setPosition(engine::Vec2(x, 0));
                box->addChild(n, 1);
                // x is not set back between lines here, so they follow one another, and the
                // content ends up as wide as all nodes together.
                x += scaledWidth(n);
                h = std::max(h, scaledHeight(n));
            }
        engine::Size content(x, h);
        box->setContentSize(content);
        engine::ui::Widget::setContentSize(content);
        box->setPosition(engine::Vec2(content.width / 2, content.height / 2));
        return;
    }
    std::vector<float> lineHeights;
    float textHeight = 0;
    for (auto& line : _elementRenders) {
        float lh = 0;
        for (auto* n : line) lh = std::max(lh, scaledHeight(n));
        lineHeights.push_back(lh);
        textHeight += lh;
    }
    // Alignment 1 shrinks the custom height to the sum of the rows, replacing the height set
    // before.
    if (_verticalAlignment == 1) _customSize.height = textHeight;
    float y = _customSize.height;
    for (size_t i = 0; i < _elementRenders.size(); ++i) {
        auto& line = _elementRenders[i];
        // y grows upwards, so rows are taken down from the top edge. With a height of 100, rows of
        // 20 and 30 and no extra spacing, their lower edges lie at 80 and 50.
        y -= lineHeights[i] + _verticalSpace;
        float x = 0;
        for (auto* n : line) {
            n->setAnchorPoint(engine::Vec2(0, 0));
            n->setPosition(engine::Vec2(x, y));
            box->addChild(n, 1);
            x += scaledWidth(n);
        }
        if (_horizontalAlignment == 1) {
            // Half the unused width goes to the left: a row of 140 in a width of 200 moves by 30.
            // x holds the row's full width by now.
            float shift = (_customSize.width - x) / 2;
            for (auto* n : line) n->setPositionX(n->getPositionX() + shift);
        }
    }
    box->setContentSize(_customSize);
    engine::ui::Widget::setContentSize(_customSize);
    if (_verticalAlignment == 1) box->setContentSize(_contentSize);
    box->setPosition(engine::Vec2(_contentSize.width / 2, _contentSize.height / 2));
}
