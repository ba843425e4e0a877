#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// Fixed text metrics: a code point <= U+007F advances 0.5 x size ("\n" 0 and a
// line break), any other 1.0 x size; lines are 1.25 x size high.
namespace text {
// Each invalid byte decodes to one U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s);
// The code point starting at s[at] and its byte count; 0 where the bytes there are no well-formed
// UTF-8 (a lone or stray byte, an overlong form, a surrogate, past U+10FFFF).
size_t codePointAt(const std::string& s, size_t at, uint32_t* cp);
float advance(uint32_t cp, float fontSize);
float lineHeight(float fontSize);
struct Layout {
    Size size;                       // widest line x lines x line height (or the area)
    std::vector<float> lineWidths;
};
// areaWidth <= 0: no wrapping; otherwise greedy wrapping per code point.
Layout measure(const std::string& s, float fontSize, float areaWidth = 0);
size_t codePointCount(const std::string& s);
// Bytes of the first n code points, counted as decodeUtf8 counts them.
size_t prefixBytes(const std::string& s, size_t n);
}  // namespace text

class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    bool init() override;
    std::string getKind() const override { return "Label"; }

    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const { return text::codePointCount(_text); }
    void setSystemFontSize(float s);
    float getSystemFontSize() const { return _fontSize; }
    void setSystemFontName(const std::string& n) { _fontName = n; }
    const std::string& getSystemFontName() const { return _fontName; }
    void setTTFFontFile(const std::string& f) { _fontFile = f; }
    const std::string& getTTFFontFile() const { return _fontFile; }
    void setDimensions(float w, float h);
    Size getDimensions() const { return Size(_dimW, _dimH); }
    void setWidth(float w) { setDimensions(w, _dimH); }
    void setTextColor(const Color4B& c) { _textColor = c; }
    const Color4B& getTextColor() const { return _textColor; }
    void setHorizontalAlignment(TextHAlignment a) { _hAlign = a; }
    void setVerticalAlignment(TextVAlignment a) { _vAlign = a; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { _hAlign = h; _vAlign = v; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    void enableOutline(const Color4B& c, int size = -1) { _outline = size; }
    void enableShadow(const Color4B& c = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0) {}
    int getLineCount() const { return int(_lines); }
    Node* cloneNode() const override;
    std::string dumpExtra() const override;

protected:
    void relayout();
    std::string _text;
    std::string _fontName = "Arial";
    std::string _fontFile;
    float _fontSize = 12;
    float _dimW = 0, _dimH = 0;
    Color4B _textColor = Color4B::WHITE;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    int _outline = 0;
    size_t _lines = 1;
};

// Fixed-width characters from a char map: content = (chars x item width, item height).
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);
    std::string getKind() const override { return "LabelAtlas"; }
    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    Node* cloneNode() const override;
    std::string dumpExtra() const override;

protected:
    std::string _text, _charMap;
    int _itemW = 0, _itemH = 0, _startChar = 0;
};

std::string quoteForDump(const std::string& s);

}  // namespace engine
