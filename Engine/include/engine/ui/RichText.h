/*
 * Turns a list of text, image and custom-node elements into renderer nodes grouped by line. The
 * elements are plain data held in _richElements, and formatText builds the nodes in
 * _elementRenders from them. A change marks the text dirty and the work waits until a result is
 * needed, so several changes can share one formatting run.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM };
    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

protected:
    // Protected, and there are no public setters, so outside code cannot alter an element once it
    // is made and RichText needs no notice of such changes.
    void initElement(Type t, int tag, const Color3B& c, uint8_t o) { _type = t; _tag = tag; _color = c; _opacity = o; }
    Type _type = Type::TEXT;
    int _tag = 0;
    Color3B _color;
    uint8_t _opacity = 255;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }

protected:
    std::string _text, _fontName;
    float _fontSize = 0;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
    const std::string& getFilePath() const { return _file; }

protected:
    std::string _file;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
    // The sibling elements hold strings that free themselves; _node is a raw pointer, so this
    // class has its own destructor.
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return _node; }

protected:
    Node* _node = nullptr;
};

// Element list formatted into renderer nodes grouped by lines. Formatting runs
// when dirty: on demand, before size or child queries, and at pass step 6.
class RichText : public Widget {
public:
    static RichText* create();
    bool init() override;
    ~RichText() override;
    std::string getKind() const override { return "RichText"; }

    void pushBackElement(RichElement* e);
    void insertElement(RichElement* e, int index);
    // A literal 0 picks this overload, since an exact int match beats conversion to a null
    // pointer.
    void removeElement(int index);
    void removeElement(RichElement* e);
    void removeAllElements();
    const Vector<RichElement*>& getElements() const { return _richElements; }
    // Marks the text dirty even when the value is the same as before.
    void setVerticalSpace(float s) { _verticalSpace = s; _formatTextDirty = true; }
    float getVerticalSpace() const { return _verticalSpace; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& s) override;
    const Size& getContentSize() const override;
    std::vector<Node*> getChildren() const override;
    size_t getChildrenCount() const override;

    void formatText();
    bool isFormatDirty() const { return _formatTextDirty; }
    // Returns the lines as last formatted. While isFormatDirty is true they may not match the
    // elements, so call formatText first.
    const std::vector<std::vector<Node*>>& getLines() const { return _elementRenders; }
    Node* getRendererContainer() const { return _elementRenderersContainer; }
    const Size& getCustomSize() const { return _customSize; }
    std::string dumpExtra() const override;

protected:
    // Places the line nodes and sets the content size.
    virtual void formatRenderers();
    // Called when the content size changes; the base formats again.
    virtual void adaptRenderers();
    void onContentSizeChanged() override;

    Vector<RichElement*> _richElements;
    // The outer index is the line, the inner one the node within it.
    std::vector<std::vector<Node*>> _elementRenders;
    Node* _elementRenderersContainer = nullptr;
    // Starts true so that the first query formats a new text.
    bool _formatTextDirty = true;
    float _verticalSpace = 0;
    // Formatting overwrites the content size, so the requested size needs a field of its own.
    Size _customSize;
    // Formatting sets the content size, and a size change asks for formatting again. This flag
    // marks a run in progress so that the circle can be broken.
    bool _formatting = false;
};

// Pass step 6.
void formatDirtyRichTexts();

}  // namespace ui
}  // namespace engine
