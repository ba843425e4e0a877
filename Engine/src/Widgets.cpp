/*
 * Implements the concrete widgets: panel, button, check box, image, three kinds of text and
 * loading bar. Their create() functions go through make<T>(), which runs init() for the defaults;
 * loaders and setters then fill in pictures or text. Apart from Layout, they start with
 * _ignoreSize on, so that the picture or text gives the content size. When Widget::clone() runs,
 * copySpecialProperties() carries over the type's own fields, and dumpExtra() describes the widget
 * as a piece of text.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace ui {

namespace {
// Follows the same steps as Widget::create() for a subclass: a failed init() deletes the object
// and gives null, otherwise the result is autoreleased.
template <class T>
T* make() {
    auto* w = new T();
    if (w->init()) {
        w->autorelease();
        return w;
    }
    delete w;
    return nullptr;
}
// Picture size, or zero (and a log line) when it cannot be read.
Size pictureSize(const std::string& file) {
    // An empty name means no picture, so the texture cache is not asked.
    if (file.empty()) return Size();
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    return t ? t->getContentSize() : Size();
}
std::string imgField(const std::string& f) { return f.empty() ? "" : " img=" + f; }
}  // namespace

// ---- Layout

Layout* Layout::create() { return make<Layout>(); }
bool Layout::init() {
    Widget::init();
    // A panel is placed by its lower left corner, whereas the other widgets here are placed by
    // their centre.
    _anchor = Vec2(0, 0);
    return true;
}
void Layout::copySpecialProperties(const Widget* m) {
    auto* l = dynamic_cast<const Layout*>(m);
    // A source of another type leaves this widget's own fields as init() set them; the other
    // copySpecialProperties() methods do the same.
    if (!l) return;
    _bgColorType = l->_bgColorType;
    _bgColor = l->_bgColor;
    _bgOpacity = l->_bgOpacity;
    _bgImage = l->_bgImage;
    _bgScale9 = l->_bgScale9;
    _clipping = l->_clipping;
    _layoutType = l->_layoutType;
}
std::string Layout::dumpExtra() const { return imgField(_bgImage); }

// ---- Button

Button* Button::create() { return make<Button>(); }
Button* Button::create(const std::string& n, const std::string& p, const std::string& d, TextureResType t) {
    Button* b = create();
    b->loadTextures(n, p, d, t);
    return b;
}
bool Button::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    _title = Label::createWithSystemFont("", "Arial", 14);
    // The title is not added as a child here, so this reference keeps it alive until the
    // destructor releases it.
    _title->retain();
    setTouchEnabled(true);
    return true;
}
Button::~Button() { safeRelease(_title); }

void Button::loadTextures(const std::string& n, const std::string& p, const std::string& d, TextureResType t) {
    loadTextureNormal(n, t);
    loadTexturePressed(p, t);
    loadTextureDisabled(d, t);
}
void Button::loadTextureNormal(const std::string& file, TextureResType) {
    _normalFile = file;
    _normalSize = pictureSize(file);
    // The picture's size is kept out only when nine-slice is on and _ignoreSize is off: a button
    // set to 200x60 then stays so when an 80x40 picture is loaded.
    if (_ignoreSize || !_scale9) setContentSize(_normalSize);
}
// Turning nine-slice on frees the size from the picture. Turning it off goes back to the picture's
// size, though _ignoreSize stays false.
void Button::setScale9Enabled(bool e) {
    _scale9 = e;
    if (e) _ignoreSize = false;
    else setContentSize(_normalSize);
}
void Button::ignoreContentAdaptWithSize(bool ignore) {
    // Without nine-slice the picture always decides.
    _ignoreSize = ignore;
    if (ignore || !_scale9) setContentSize(_normalSize);
}
// Called by Widget::onTouchBegan() once the gate has let the press through, before the highlight.
void Button::onPressedSound() {
    if (widgetHooks().clickSound) widgetHooks().clickSound(_clickSound);
}
void Button::copySpecialProperties(const Widget* m) {
    auto* b = dynamic_cast<const Button*>(m);
    if (!b) return;
    // Fields are assigned directly instead of through the loaders, so no picture is looked up
    // again and the size is left to clone().
    _normalFile = b->_normalFile;
    _pressedFile = b->_pressedFile;
    _disabledFile = b->_disabledFile;
    _normalSize = b->_normalSize;
    _scale9 = b->_scale9;
    _capInsets = b->_capInsets;
    _clickSound = b->_clickSound;
    // The clone has its own label from init(), so the title's text and style are copied into it
    // rather than the label shared.
    _title->setString(b->_title->getString());
    _title->setSystemFontSize(b->_title->getSystemFontSize());
    _title->setSystemFontName(b->_title->getSystemFontName());
    _title->setColor(b->_title->getColor());
}
std::string Button::dumpExtra() const {
    std::string r = imgField(_normalFile);
    if (!_title->getString().empty()) r += " text=" + quoteForDump(_title->getString());
    return r;
}

// ---- CheckBox

CheckBox* CheckBox::create() { return make<CheckBox>(); }
CheckBox* CheckBox::create(const std::string& back, const std::string& cross, TextureResType t) {
    CheckBox* c = create();
    // Only the background and the cross are passed on; the empty names stand for the pictures this
    // overload has no parameter for.
    c->loadTextures(back, "", cross, "", "", t);
    return c;
}
bool CheckBox::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}
void CheckBox::loadTextures(const std::string& back, const std::string&, const std::string& cross,
                            const std::string&, const std::string&, TextureResType t) {
    // The background alone gives the check box its size; the cross is just remembered by name.
    loadTextureBackGround(back, t);
    _crossFile = cross;
}
void CheckBox::loadTextureBackGround(const std::string& file, TextureResType) {
    _backFile = file;
    Size s = pictureSize(file);
    if (_ignoreSize) setContentSize(s);
}
void CheckBox::releaseUpEvent() {
    // The guard inside Widget::releaseUpEvent() ends with that call, and its handlers may drop the
    // widget, so this method needs its own.
    RefGuard keep(this);
    Widget::releaseUpEvent();
    // Toggled after the touch and click callbacks, which still see the old state, and before the
    // check callback, which sees the new one.
    _selected = !_selected;
    if (_checkCallback) {
        auto cb = _checkCallback;
        cb(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}
void CheckBox::copySpecialProperties(const Widget* m) {
    auto* c = dynamic_cast<const CheckBox*>(m);
    if (!c) return;
    _backFile = c->_backFile;
    _crossFile = c->_crossFile;
    // The state is copied without calling the check callback, so cloning reports no selection
    // change.
    _selected = c->_selected;
    _checkCallback = c->_checkCallback;
}
std::string CheckBox::dumpExtra() const { return imgField(_backFile) + (_selected ? " selected" : ""); }

// ---- ImageView

ImageView* ImageView::create() { return make<ImageView>(); }
ImageView* ImageView::create(const std::string& file, TextureResType t) {
    ImageView* v = create();
    v->loadTexture(file, t);
    return v;
}
bool ImageView::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    _renderer = Scale9Sprite::create();
    _renderer->retain();
    return true;
}
ImageView::~ImageView() { safeRelease(_renderer); }
void ImageView::loadTexture(const std::string& file, TextureResType) {
    _file = file;
    _textureSize = pictureSize(file);
    // With an empty name or a zero size nothing is passed on, and the renderer keeps what it had.
    if (!file.empty() && _textureSize.width > 0) _renderer->setTexture(file);
    if (_ignoreSize) setContentSize(_textureSize);
}
// Turning nine-slice off leaves the current size alone, unlike Button.
void ImageView::setScale9Enabled(bool e) {
    _scale9 = e;
    if (e) _ignoreSize = false;
}
void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    if (ignore) setContentSize(_textureSize);
}
void ImageView::setTextureRect(const Rect& r) {
    // From here on the rectangle's size counts as the picture's size, also for a later
    // ignoreContentAdaptWithSize(true).
    _textureSize = r.size;
    if (_ignoreSize) setContentSize(r.size);
}
void ImageView::copySpecialProperties(const Widget* m) {
    auto* v = dynamic_cast<const ImageView*>(m);
    if (!v) return;
    _scale9 = v->_scale9;
    _capInsets = v->_capInsets;
    _file = v->_file;
    _textureSize = v->_textureSize;
    if (!_file.empty() && _textureSize.width > 0) _renderer->setTexture(_file);
    _renderer->setState(v->_renderer->getState());
}
std::string ImageView::dumpExtra() const { return imgField(_file); }

// ---- Text

Text* Text::create() { return make<Text>(); }
Text* Text::create(const std::string& t, const std::string& font, float size) {
    Text* x = create();
    x->_fontName = font;
    x->_fontSize = size;
    x->setString(t);
    return x;
}
bool Text::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    relayout();
    return true;
}
// Measures the text and picks the size in one of three ways: with _ignoreSize on, the text's own
// size; with an area width, that width; otherwise the content size stays as it was. An area height
// of 0 takes the text's height: area 200x0 with text 36 high gives 200x36.
void Text::relayout() {
    bool area = !_ignoreSize && _areaSize.width > 0;
    text::Layout lay = text::measure(_text, _fontSize, area ? _areaSize.width : 0);
    _textSize = lay.size;
    // While this is set, Text::setContentSize() hands sizes straight to Node instead of taking
    // them as a new area.
    _inRelayout = true;
    if (_ignoreSize) Node::setContentSize(lay.size);
    else if (area) Node::setContentSize(Size(_areaSize.width, _areaSize.height > 0 ? _areaSize.height : lay.size.height));
    _inRelayout = false;
}
void Text::setString(const std::string& s) {
    _text = s;
    relayout();
}
void Text::setFontSize(float s) {
    _fontSize = s;
    relayout();
}
void Text::setTextAreaSize(const Size& s) {
    // The area is stored even while _ignoreSize is on and takes effect once that is turned off.
    _areaSize = s;
    relayout();
}
void Text::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    relayout();
}
// With _ignoreSize on, a size from outside is dropped, including the one Widget::clone() sets;
// with it off, the size becomes the area.
void Text::setContentSize(const Size& s) {
    if (!_inRelayout && !_ignoreSize) {
        // A sized text wraps within its area.
        _areaSize = s;
        text::Layout lay = text::measure(_text, _fontSize, s.width);
        _textSize = lay.size;
        // As in setTextAreaSize, a height of 0 takes the text's height.
        Node::setContentSize(Size(s.width, s.height > 0 ? s.height : lay.size.height));
        return;
    }
    if (_ignoreSize && !_inRelayout) return;  // the text decides
    Node::setContentSize(s);
}
void Text::copySpecialProperties(const Widget* m) {
    auto* t = dynamic_cast<const Text*>(m);
    if (!t) return;
    _fontName = t->_fontName;
    _fontSize = t->_fontSize;
    _textColor = t->_textColor;
    _hAlign = t->_hAlign;
    _vAlign = t->_vAlign;
    _areaSize = t->_areaSize;
    _text = t->_text;
    // One relayout after all the fields are set measures once, where the setters would measure at
    // each step.
    relayout();
}
std::string Text::dumpExtra() const { return " text=" + quoteForDump(_text); }

// ---- TextBMFont

TextBMFont* TextBMFont::create() { return make<TextBMFont>(); }
TextBMFont* TextBMFont::create(const std::string& t, const std::string& fnt) {
    TextBMFont* b = create();
    b->_fntFile = fnt;
    b->setString(t);
    return b;
}
bool TextBMFont::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    setContentSize(text::measure(_text, _fontSize).size);
    return true;
}
void TextBMFont::setString(const std::string& s) {
    _text = s;
    // The size is taken from the text whatever _ignoreSize says; a size set by hand lasts until
    // the next change of text or font size.
    setContentSize(text::measure(_text, _fontSize).size);
}
void TextBMFont::setFontSize(float s) {
    _fontSize = s;
    setContentSize(text::measure(_text, _fontSize).size);
}
void TextBMFont::copySpecialProperties(const Widget* m) {
    auto* b = dynamic_cast<const TextBMFont*>(m);
    if (!b) return;
    _fntFile = b->_fntFile;
    _fontSize = b->_fontSize;
    // Goes last, because it measures with the font size copied just above.
    setString(b->_text);
}
std::string TextBMFont::dumpExtra() const { return " text=" + quoteForDump(_text); }

// ---- TextAtlas

TextAtlas* TextAtlas::create() { return make<TextAtlas>(); }
TextAtlas* TextAtlas::create(const std::string& t, const std::string& cm, int w, int h, const std::string& sc) {
    TextAtlas* a = create();
    a->setProperty(t, cm, w, h, sc);
    return a;
}
bool TextAtlas::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    return true;
}
void TextAtlas::setProperty(const std::string& t, const std::string& cm, int w, int h, const std::string& sc) {
    _charMap = cm;
    _itemW = w;
    _itemH = h;
    _startChar = sc;
    // The cell size must be stored before this call, which multiplies by it.
    setString(t);
}
void TextAtlas::setString(const std::string& s) {
    _text = s;
    // Each byte of the text takes one cell: "2024" with cells of 12x18 gives 48x18.
    setContentSize(Size(float(s.size()) * float(_itemW), float(_itemH)));
}
void TextAtlas::copySpecialProperties(const Widget* m) {
    auto* a = dynamic_cast<const TextAtlas*>(m);
    if (a) setProperty(a->_text, a->_charMap, a->_itemW, a->_itemH, a->_startChar);
}
std::string TextAtlas::dumpExtra() const { return " text=" + quoteForDump(_text); }

// ---- LoadingBar

LoadingBar* LoadingBar::create() { return make<LoadingBar>(); }
LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* b = create();
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}
bool LoadingBar::init() {
    Widget::init();
    _anchor = Vec2(0.5f, 0.5f);
    _ignoreSize = true;
    return true;
}
void LoadingBar::loadTexture(const std::string& file, TextureResType) {
    _file = file;
    Size s = pictureSize(file);
    // With _ignoreSize off, a size set earlier survives the loading of a picture.
    if (_ignoreSize) setContentSize(s);
}
// Values outside the range are clamped: 130 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(float p) { _percent = std::min(100.f, std::max(0.f, p)); }
void LoadingBar::copySpecialProperties(const Widget* m) {
    auto* b = dynamic_cast<const LoadingBar*>(m);
    if (!b) return;
    _file = b->_file;
    _percent = b->_percent;
    _direction = b->_direction;
    _scale9 = b->_scale9;
}
std::string LoadingBar::dumpExtra() const {
    std::string r = imgField(_file);
    // A full bar is the plain case and prints no percentage.
    if (_percent != 100) r += " pct=" + formatNumber(_percent);
    return r;
}

}  // namespace ui
}  // namespace engine
