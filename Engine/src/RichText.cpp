/*
 * Turns a list of text, image and custom node elements into renderer nodes laid out inside one
 * container. Editing the list only sets _formatTextDirty; formatText does the work later, called
 * from the size and child getters or formatDirtyRichTexts, or at once when the content size
 * changes. It creates the renderers and splits them into lines, then formatRenderers places them
 * and sets the widget's size. _formatting marks a running pass, during which the getters and the
 * size callback start no second one.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <set>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {
namespace ui {

namespace {
std::vector<RichText*>& liveRichTexts() {
    static std::vector<RichText*> v;
    return v;
}
}  // namespace

void formatDirtyRichTexts() {
    // Works on a copy whose entries are retained, because a rich text created or destroyed during
    // the loop changes the live list.
    std::vector<RichText*> all = liveRichTexts();
    for (auto* r : all) r->retain();
    for (auto* r : all) {
        if (r->isFormatDirty()) r->formatText();
        r->release();
    }
}

RichElementText* RichElementText::create(int tag, const Color3B& c, uint8_t o, const std::string& text,
                                         const std::string& font, float size) {
    auto* e = new RichElementText();
    e->initElement(Type::TEXT, tag, c, o);
    e->_text = text;
    e->_fontName = font;
    e->_fontSize = size;
    e->autorelease();
    return e;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& c, uint8_t o, const std::string& file) {
    auto* e = new RichElementImage();
    e->initElement(Type::IMAGE, tag, c, o);
    e->_file = file;
    e->autorelease();
    return e;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& c, uint8_t o, Node* node) {
    auto* e = new RichElementCustomNode();
    e->initElement(Type::CUSTOM, tag, c, o);
    // The element holds its own reference, so the node outlives the emptying of the container at
    // the start of each format pass. The destructor gives it back.
    if (node) node->retain();
    e->_node = node;
    e->autorelease();
    return e;
}

RichElementCustomNode::~RichElementCustomNode() { safeRelease(_node); }

RichText* RichText::create() {
    auto* r = new RichText();
    if (r->init()) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

bool RichText::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    _elementRenderersContainer = Node::create();
    _elementRenderersContainer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _elementRenderersContainer->setCascadeOpacityEnabled(true);
    _elementRenderersContainer->setCascadeColorEnabled(true);
    Node::addChild(_elementRenderersContainer, 0, std::string());
    // Listed as a plain pointer without a reference, so the destructor has to take it out again.
    liveRichTexts().push_back(this);
    return true;
}

RichText::~RichText() {
    auto& v = liveRichTexts();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void RichText::pushBackElement(RichElement* e) {
    _richElements.pushBack(e);
    _formatTextDirty = true;
}
void RichText::insertElement(RichElement* e, int index) {
    _richElements.insert(size_t(std::max(0, index)), e);
    _formatTextDirty = true;
}
void RichText::removeElement(int index) {
    _richElements.erase(size_t(index));
    _formatTextDirty = true;
}
void RichText::removeElement(RichElement* e) {
    _richElements.eraseObject(e);
    _formatTextDirty = true;
}
void RichText::removeAllElements() {
    _richElements.clear();
    _formatTextDirty = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore) return;
    _ignoreSize = ignore;
    _formatTextDirty = true;
}

void RichText::setContentSize(const Size& s) {
    // Only a size set from outside becomes the wrapping size. A size set during a pass is a result
    // of the layout and must not replace it.
    if (!_formatting) _customSize = s;
    Widget::setContentSize(s);
}

const Size& RichText::getContentSize() const {
    // The size is a result of the layout, so a pending pass has to run first. During a pass the
    // current value is returned as it is.
    if (_formatTextDirty && !_formatting) const_cast<RichText*>(this)->formatText();
    return _contentSize;
}

std::vector<Node*> RichText::getChildren() const {
    if (_formatTextDirty && !_formatting) const_cast<RichText*>(this)->formatText();
    return Widget::getChildren();
}

size_t RichText::getChildrenCount() const {
    if (_formatTextDirty && !_formatting) const_cast<RichText*>(this)->formatText();
    return Widget::getChildrenCount();
}

void RichText::onContentSizeChanged() {
    if (!_formatting) adaptRenderers();
}

void RichText::adaptRenderers() {
    _formatTextDirty = true;
    formatText();
}

void RichText::formatText() {
    if (_formatting) return;
    _formatting = true;
    RefGuard keep(this);
    _elementRenderersContainer->removeAllChildren();
    _elementRenders.clear();
    _elementRenders.emplace_back();
    bool wrap = !_ignoreSize && _customSize.width > 0;
    float lineWidth = 0;
    for (auto* e : _richElements) {
        Node* r = nullptr;
        switch (e->getType()) {
            case RichElement::Type::TEXT: {
                auto* t = static_cast<RichElementText*>(e);
                // Only an element whose whole text is a line break starts a new line; a break
                // inside a longer text is handed to the label unchanged.
                if (t->getText() == "\n") {
                    _elementRenders.emplace_back();
                    lineWidth = 0;
                    continue;
                }
                Label* l = Label::createWithSystemFont(t->getText(), t->getFontName(), t->getFontSize());
                l->setTextColor(Color4B(e->getColor(), e->getOpacity()));
                r = l;
                break;
            }
            case RichElement::Type::IMAGE:
                r = Sprite::create(static_cast<RichElementImage*>(e)->getFilePath());
                break;
            case RichElement::Type::CUSTOM:
                r = static_cast<RichElementCustomNode*>(e)->getCustomNode();
                // The node is about to join the container, so it first leaves any parent it has,
                // without cleanup because it stays in use.
                if (r && r->getParent()) r->removeFromParentAndCleanup(false);
                break;
        }
        if (!r) continue;
        r->setColor(e->getColor());
        r->setOpacity(e->getOpacity());
        float w = r->getContentSize().width * std::abs(r->getScaleX());
        // With a limit of 100, widths of 60 and 50 make 110, so the second item opens a new line.
        // An item wider than the limit stays on a line that is still empty, which avoids a blank
        // line before it.
        if (wrap && !_elementRenders.back().empty() && lineWidth + w > _customSize.width) {
            _elementRenders.emplace_back();
            lineWidth = 0;
        }
        _elementRenders.back().push_back(r);
        lineWidth += w;
    }
    formatRenderers();
    _formatTextDirty = false;
    _formatting = false;
}

void RichText::formatRenderers() {
    Node* box = _elementRenderersContainer;
    // Without a wrapping width the items of all lines follow one another in a single row, and the
    // widget takes the summed width and the greatest height.
    if (_ignoreSize || _customSize.width <= 0) {
        float x = 0, h = 0;
        for (auto& line : _elementRenders)
            for (auto* n : line) {
                n->setAnchorPoint(Vec2(0, 0));
                n->setPosition(Vec2(x, 0));
                box->addChild(n, 1);
                x += n->getContentSize().width * std::abs(n->getScaleX());
                h = std::max(h, n->getContentSize().height * std::abs(n->getScaleY()));
            }
        Size content(x, h);
        box->setContentSize(content);
        box->setPosition(Vec2(content.width / 2, content.height / 2));
        Widget::setContentSize(content);
        return;
    }
    float y = _customSize.height;
    for (size_t i = 0; i < _elementRenders.size(); ++i) {
        auto& line = _elementRenders[i];
        float lh = 0;
        // Lines are stacked downwards from the top edge, each as high as its tallest item. With a
        // height of 100, line heights of 20 and 30 and a _verticalSpace of 5, the lines sit at y =
        // 80 and y = 45.
        for (auto* n : line) lh = std::max(lh, n->getContentSize().height * std::abs(n->getScaleY()));
        y -= lh;
        float x = 0;
        for (auto* n : line) {
            n->setAnchorPoint(Vec2(0, 0));
            n->setPosition(Vec2(x, y));
            box->addChild(n, 1);
            x += n->getContentSize().width * std::abs(n->getScaleX());
        }
        y -= _verticalSpace;
    }
    box->setContentSize(_customSize);
    box->setPosition(Vec2(_customSize.width / 2, _customSize.height / 2));
    Widget::setContentSize(_customSize);
}

std::string RichText::dumpExtra() const {
    std::string all;
    for (auto* e : _richElements)
        if (e->getType() == RichElement::Type::TEXT) all += static_cast<RichElementText*>(e)->getText();
    return all.empty() ? "" : " text=" + quoteForDump(all);
}

}  // namespace ui
}  // namespace engine
