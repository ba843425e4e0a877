/*
 * Measures text without a real font and sizes label nodes from the result. UTF-8 is decoded into
 * code points, each gets a width from its value alone, and measure breaks them into lines. Label
 * runs this again through relayout whenever text, font size or dimensions change, so its content
 * size follows its fields. LabelAtlas skips the decoding and uses fixed cells.
 */
#include "engine/Label.h"

#include <algorithm>

namespace engine {
namespace text {

namespace {
// One code point at p: its bytes, or 1 and U+FFFD for an invalid byte.
size_t decodeOne(const unsigned char* p, size_t left, uint32_t* out) {
    unsigned char c = p[0];
    // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A stray continuation byte matches nothing and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    *out = 0xFFFD;
    if (len == 0 || size_t(len) > left) return 1;
    // Keeps the payload bits of the first byte; each further byte adds six. E2 82 AC goes from 0x2
    // to 0x82 to 0x20AC.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        // Consumes just one byte, so decoding picks up again at the very next one.
        if ((p[k] & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid bytes too.
    static const uint32_t kMinOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 80 decodes to 0, which is below the two-byte minimum of 0x80.
    if (cp < kMinOfLength[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 1;
    *out = cp;
    return size_t(len);
}
}  // namespace

// Returns the byte length, or 0 at the end of the string and for an invalid byte. A genuine U+FFFD
// takes three bytes, so it is still accepted.
size_t codePointAt(const std::string& s, size_t at, uint32_t* cp) {
    if (at >= s.size()) return 0;
    const size_t n = decodeOne(reinterpret_cast<const unsigned char*>(s.data()) + at, s.size() - at, cp);
    // An invalid byte is the one place where one byte gives U+FFFD.
    return n == 1 && *cp == 0xFFFD ? 0 : n;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    uint32_t cp;
    for (size_t i = 0; i < s.size();) {
        i += decodeOne(p + i, s.size() - i, &cp);
        out.push_back(cp);
    }
    return out;
}

// Turns a count of code points into a byte offset that never splits a character. With a two-byte
// letter followed by an ASCII one, n = 1 gives 2; a count past the end gives the whole size.
size_t prefixBytes(const std::string& s, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    uint32_t cp;
    size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += decodeOne(p + i, s.size() - i, &cp);
    return i;
}

// ASCII takes half the font size and other code points all of it: at size 20 that is 10 and 20.
float advance(uint32_t cp, float size) {
    if (cp == '\n') return 0;
    return cp <= 0x7F ? 0.5f * size : 1.0f * size;
}

float lineHeight(float size) { return 1.25f * size; }

// Breaks between any two characters, not at words. At size 20 and width 25, "abc" gives line
// widths 20 and 10 and a size of 20 by 50. An area width of 0 turns wrapping off.
Layout measure(const std::string& s, float size, float areaWidth) {
    Layout r;
    float w = 0;
    bool lineEmpty = true;
    for (uint32_t cp : decodeUtf8(s)) {
        if (cp == '\n') {
            r.lineWidths.push_back(w);
            w = 0;
            lineEmpty = true;
            continue;
        }
        float a = advance(cp, size);
        // The lineEmpty test lets a character wider than the area stand on its own line; without
        // it an empty line would come first.
        if (areaWidth > 0 && !lineEmpty && w + a > areaWidth) {
            r.lineWidths.push_back(w);
            w = 0;
        }
        w += a;
        lineEmpty = false;
    }
    // The last line is added even when empty, so empty text is one line high and a trailing line
    // break adds another.
    r.lineWidths.push_back(w);
    float widest = 0;
    for (float x : r.lineWidths) widest = std::max(widest, x);
    r.size = Size(widest, float(r.lineWidths.size()) * lineHeight(size));
    return r;
}

size_t codePointCount(const std::string& s) { return decodeUtf8(s).size(); }

}  // namespace text

// Escapes line breaks so that a node stays on one line of the dump.
std::string quoteForDump(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '\n') r += "\\n";
        else if (c == '"') r += "\\\"";
        else r += c;
    }
    return r + "\"";
}

Label* Label::create() {
    auto* l = new Label();
    l->init();
    l->autorelease();
    return l;
}

bool Label::init() {
    _anchor = Vec2(0.5f, 0.5f);
    relayout();
    return true;
}

// Sets the fields directly and lays out once at the end, instead of once per setter.
Label* Label::createWithSystemFont(const std::string& t, const std::string& font, float size, const Size& dim,
                                   TextHAlignment h, TextVAlignment v) {
    auto* l = new Label();
    l->_anchor = Vec2(0.5f, 0.5f);
    l->_text = t;
    l->_fontName = font;
    l->_fontSize = size;
    l->_dimW = dim.width;
    l->_dimH = dim.height;
    l->_hAlign = h;
    l->_vAlign = v;
    l->relayout();
    l->autorelease();
    return l;
}

Label* Label::createWithTTF(const std::string& t, const std::string& fontFile, float size, const Size& dim,
                            TextHAlignment h, TextVAlignment v) {
    Label* l = createWithSystemFont(t, "", size, dim, h, v);
    // No new layout is needed, because measuring does not look at the font.
    l->_fontFile = fontFile;
    return l;
}

// A set width fixes the box and wraps the text; the height is then the given one or, if that is 0,
// the measured one. Without a width the box fits the text and _dimH has no effect.
void Label::relayout() {
    text::Layout lay = text::measure(_text, _fontSize, _dimW);
    _lines = lay.lineWidths.size();
    if (_dimW > 0) setContentSize(Size(_dimW, _dimH > 0 ? _dimH : lay.size.height));
    else setContentSize(lay.size);
}

void Label::setString(const std::string& s) {
    _text = s;
    relayout();
}

void Label::setSystemFontSize(float s) {
    _fontSize = s;
    relayout();
}

void Label::setDimensions(float w, float h) {
    _dimW = w;
    _dimH = h;
    relayout();
}

Node* Label::cloneNode() const {
    Label* l = Label::createWithSystemFont(_text, _fontName, _fontSize, Size(_dimW, _dimH), _hAlign, _vAlign);
    l->copyNodeProperties(this);
    l->_fontFile = _fontFile;
    l->_textColor = _textColor;
    // Runs after the properties are copied, so the content size comes from the text again.
    l->relayout();
    l->cloneChildrenFrom(this);
    return l;
}

std::string Label::dumpExtra() const { return " text=" + quoteForDump(_text); }

LabelAtlas* LabelAtlas::create(const std::string& t, const std::string& charMap, int w, int h, int startChar) {
    auto* l = new LabelAtlas();
    l->_anchor = Vec2(0.5f, 0.5f);
    l->_charMap = charMap;
    l->_itemW = w;
    l->_itemH = h;
    l->_startChar = startChar;
    // Needs the cell size set above, as setString computes the content size from it.
    l->setString(t);
    l->autorelease();
    return l;
}

// One row of fixed cells, counted per byte: three ASCII characters at 12 by 18 give 36 by 18.
void LabelAtlas::setString(const std::string& s) {
    _text = s;
    setContentSize(Size(float(s.size()) * float(_itemW), float(_itemH)));
}

Node* LabelAtlas::cloneNode() const {
    LabelAtlas* l = create(_text, _charMap, _itemW, _itemH, _startChar);
    l->copyNodeProperties(this);
    l->cloneChildrenFrom(this);
    return l;
}

std::string LabelAtlas::dumpExtra() const { return " text=" + quoteForDump(_text); }

}  // namespace engine
