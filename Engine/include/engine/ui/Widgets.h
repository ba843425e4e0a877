/*
 * Defines the concrete widgets: panel, button, check box, image, three kinds of text and a
 * progress bar. Each adds its own files, colours and measured sizes to the touch and layout
 * handling of Widget. Inline setters mostly just record a value, while setters that can affect a
 * measured size are defined out of line. Button and ImageView pass some calls on to an inner
 * renderer without a null test, so init must come before those calls. Each class also supplies the
 * pair createCloneInstance and copySpecialProperties for cloning.
 */
#pragma once
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Panel: background colour and image, optional clipping; children placed absolutely.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    static Layout* create();
    bool init() override;
    // Differs from the class name, as do the kinds of TextBMFont and TextAtlas, so code that
    // compares kinds must use these strings.
    std::string getKind() const override { return "Panel"; }
    void setBackGroundColorType(BackGroundColorType t) { _bgColorType = t; }
    BackGroundColorType getBackGroundColorType() const { return _bgColorType; }
    // Choosing a colour also turns the fill on: NONE becomes SOLID, while GRADIENT stays. To keep
    // a colour stored but not filled, call setBackGroundColorType(NONE) after this, not before.
    void setBackGroundColor(const Color3B& c) { _bgColor = c; if (_bgColorType == BackGroundColorType::NONE) _bgColorType = BackGroundColorType::SOLID; }
    const Color3B& getBackGroundColor() const { return _bgColor; }
    // Unlike setBackGroundColor, this does not turn the fill on; with type NONE it only stores the
    // number.
    void setBackGroundColorOpacity(uint8_t o) { _bgOpacity = o; }
    uint8_t getBackGroundColorOpacity() const { return _bgOpacity; }
    // The resource type is not kept, so getBackGroundImageFile cannot tell a PLIST name from a
    // LOCAL path.
    void setBackGroundImage(const std::string& file, TextureResType t = TextureResType::LOCAL) { _bgImage = file; }
    const std::string& getBackGroundImageFile() const { return _bgImage; }
    void setBackGroundImageScale9Enabled(bool e) { _bgScale9 = e; }
    virtual void setClippingEnabled(bool e) { _clipping = e; }
    bool isClippingEnabled() const { return _clipping; }
    // Ties touch to the clipping flag: with clipping on, a touch outside the panel's rect is
    // refused for its descendants too.
    bool isClippingForHitTest() const override { return _clipping; }
    // Recorded only; it moves no child, whichever type is set.
    void setLayoutType(Type t) { _layoutType = t; }
    Type getLayoutType() const { return _layoutType; }
    void requestDoLayout() {}
    // Applies the rules to the whole subtree before returning. Virtual because ListView replaces
    // it with its own item layout.
    virtual void forceDoLayout() { Helper::doLayout(this); }
    std::string dumpExtra() const override;

protected:
    // A subclass needs its own override; with the inherited one it would be cloned as a plain
    // Layout.
    Widget* createCloneInstance() const override { return Layout::create(); }
    // The version in Widget is empty, so the panel's own fields are this method's job. A field
    // left out keeps its default in a clone.
    void copySpecialProperties(const Widget* model) override;
    BackGroundColorType _bgColorType = BackGroundColorType::NONE;
    Color3B _bgColor;
    uint8_t _bgOpacity = 255;
    std::string _bgImage;
    bool _bgScale9 = false;
    bool _clipping = false;
    Type _layoutType = Type::ABSOLUTE;
};

// Presses and releases are handled in Widget; this class adds the three state images, a title and
// a click sound.
class Button : public Widget {
public:
    // The starting value of _clickSound; setClickSound changes it for one button.
    static constexpr int kDefaultClickSound = 6015;
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType t = TextureResType::LOCAL);
    bool init() override;
    ~Button() override;
    std::string getKind() const override { return "Button"; }
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType t = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType t = TextureResType::LOCAL);
    // Stores the name and nothing more. _normalSize belongs to the normal texture, so changing the
    // pressed or disabled file does not resize the button.
    void loadTexturePressed(const std::string& file, TextureResType t = TextureResType::LOCAL) { _pressedFile = file; }
    void loadTextureDisabled(const std::string& file, TextureResType t = TextureResType::LOCAL) { _disabledFile = file; }
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }
    void setScale9Enabled(bool e);
    bool isScale9Enabled() const { return _scale9; }
    // Recorded only, whereas ImageView also hands the insets to its renderer.
    void setCapInsets(const Rect& r) { _capInsets = r; }
    const Rect& getCapInsets() const { return _capInsets; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The title's text, font and colour live in the label alone, with no copy in the button, so
    // cloning has to read them from the label.
    void setTitleText(const std::string& t) { _title->setString(t); }
    const std::string& getTitleText() const { return _title->getString(); }
    void setTitleFontSize(float s) { _title->setSystemFontSize(s); }
    float getTitleFontSize() const { return _title->getSystemFontSize(); }
    void setTitleFontName(const std::string& n) { _title->setSystemFontName(n); }
    const std::string& getTitleFontName() const { return _title->getSystemFontName(); }
    void setTitleColor(const Color3B& c) { _title->setColor(c); }
    const Color3B& getTitleColor() const { return _title->getColor(); }
    // The title label: kept outside the child list.
    Label* getTitleRenderer() const { return _title; }
    void setClickSound(int id) { _clickSound = id; }
    int getClickSound() const { return _clickSound; }
    Size getNormalTextureSize() const { return _normalSize; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;
    // The hook in Widget is empty and no other class here overrides it, so the other widgets make
    // no sound through it.
    void onPressedSound() override;
    std::string _normalFile, _pressedFile, _disabledFile;
    Size _normalSize;
    bool _scale9 = false;
    Rect _capInsets;
    // Being outside the child list, it is not reached by calls that walk or remove children, so
    // the button has to look after its lifetime itself. The title accessors use it unchecked, so
    // it must be set before they are called.
    Label* _title = nullptr;
    int _clickSound = kDefaultClickSound;
};

// Keeps a selected state that outlasts the touch, unlike the highlight in Widget.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;
    static CheckBox* create();
    static CheckBox* create(const std::string& back, const std::string& cross,
                            TextureResType t = TextureResType::LOCAL);
    bool init() override;
    std::string getKind() const override { return "CheckBox"; }
    // The class has fields for the back and cross files only; there is no getter or field for the
    // selected and disabled variants.
    void loadTextures(const std::string& back, const std::string& backSelected, const std::string& cross,
                      const std::string& backDisabled, const std::string& crossDisabled,
                      TextureResType t = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType t = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType t = TextureResType::LOCAL) { _crossFile = file; }
    // Does not call _checkCallback, so code can set the state, even from inside the listener,
    // without causing another event.
    void setSelected(bool s) { _selected = s; }
    bool isSelected() const { return _selected; }
    void addEventListener(const ccCheckBoxCallback& cb) { _checkCallback = cb; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget* model) override;
    // Overrides the release step of Widget, which is where a finished touch can change _selected
    // and report it; setSelected is the silent way.
    void releaseUpEvent() override;
    std::string _backFile, _crossFile;
    bool _selected = false;
    ccCheckBoxCallback _checkCallback;
};

// Draws through a Scale9Sprite that it holds itself, and keeps its own copy of the file, insets
// and scale-9 flag for its getters.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType t = TextureResType::LOCAL);
    bool init() override;
    ~ImageView() override;
    std::string getKind() const override { return "ImageView"; }
    void loadTexture(const std::string& file, TextureResType t = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _file; }
    void setScale9Enabled(bool e);
    bool isScale9Enabled() const { return _scale9; }
    // Keeps a copy for the getter and updates the renderer at once, so _renderer must already
    // exist.
    void setCapInsets(const Rect& r) { _capInsets = r; _renderer->setCapInsets(r); }
    const Rect& getCapInsets() const { return _capInsets; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setTextureRect(const Rect& r);
    // Changes made directly on the renderer bypass _capInsets and _scale9, so the getters of the
    // view will not report them.
    Scale9Sprite* getVirtualRenderer() const { return _renderer; }
    // The size of the texture, which can differ from the content size once the view is stretched.
    Size getVirtualRendererSize() const { return _textureSize; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string _file;
    Size _textureSize;
    bool _scale9 = false;
    Rect _capInsets;
    Scale9Sprite* _renderer = nullptr;  // not a child
};

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float size);
    bool init() override;
    std::string getKind() const override { return "Text"; }
    // Not virtual. TextField declares its own setString and getString, so through a Text pointer
    // these work on the displayed text, not on the typed input.
    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    // Counts code points, not bytes: a text of "n" and a two-byte UTF-8 letter gives 2, while
    // _text.size() gives 3.
    size_t getStringLength() const { return text::codePointCount(_text); }
    // Recorded without a relayout, so the measured _textSize stays as it was.
    void setFontName(const std::string& n) { _fontName = n; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float s);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& c) { _textColor = c; }
    const Color4B& getTextColor() const { return _textColor; }
    // Alignment is stored only; neither of these setters measures the text again or changes the
    // widget's size.
    void setTextHorizontalAlignment(TextHAlignment a) { _hAlign = a; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlign = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlign; }
    void setTextAreaSize(const Size& s);
    const Size& getTextAreaSize() const { return _areaSize; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    // Overridden because the size of the widget and the layout of its text depend on each other;
    // see _inRelayout.
    void setContentSize(const Size& s) override;
    Size getVirtualRendererSize() const { return _textSize; }
    void enableOutline(const Color4B& c, int size = 1) {}
    void enableShadow(const Color4B& c = Color4B(0, 0, 0, 128), const Size& o = Size(2, -2), int blur = 0) {}
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;
    void relayout();
    std::string _text;
    std::string _fontName = "Arial";
    float _fontSize = 10;
    Color4B _textColor = Color4B::WHITE;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _areaSize;
    // The measured result, kept apart from _areaSize, which holds what the caller asked for.
    Size _textSize;
    // relayout may change the content size, and setContentSize is overridden here. The flag lets
    // that override tell a change made from inside from one made by a caller, so the two do not
    // call each other without end.
    bool _inRelayout = false;
};

// Bitmap-font label: the font file is recorded, the metrics are the fixed ones.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    std::string getKind() const override { return "BitmapFontLabel"; }
    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    // Recorded only: with fixed metrics, another font file does not change the size of the label.
    void setFntFile(const std::string& f) { _fntFile = f; }
    const std::string& getFntFile() const { return _fntFile; }
    void setFontSize(float s);
    float getFontSize() const { return _fontSize; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return TextBMFont::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string _text, _fntFile;
    float _fontSize = 24;
};

// Text drawn from an image of equal cells, so its measure rests on the item width and height, not
// on a font size.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                             const std::string& startChar);
    bool init() override;
    std::string getKind() const override { return "AtlasLabel"; }
    // The character map, item size and start character describe one image and only make sense
    // together, so they are set in one call and have no setters of their own. Use setString to
    // change just the text.
    void setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string _text, _charMap, _startChar;
    // Both stay 0 until a cell size is given, so a label from the plain create has no measure for
    // its characters yet.
    int _itemW = 0, _itemH = 0;
};

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };
    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    bool init() override;
    std::string getKind() const override { return "LoadingBar"; }
    void loadTexture(const std::string& file, TextureResType t = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _file; }
    void setPercent(float p);
    float getPercent() const { return _percent; }
    void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }
    // Recorded only, and there is no getter for it.
    void setScale9Enabled(bool e) { _scale9 = e; }
    std::string dumpExtra() const override;

protected:
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    // Has _file, _percent, _direction and _scale9 to carry over; a value left out would start from
    // its default in the clone.
    void copySpecialProperties(const Widget* model) override;
    std::string _file;
    // The field starts full, while the percent argument of create defaults to 0. Set the percent
    // explicitly where the starting fill matters.
    float _percent = 100;
    Direction _direction = Direction::LEFT;
    bool _scale9 = false;
};

}  // namespace ui
}  // namespace engine
