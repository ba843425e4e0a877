/*
 * Records the look and text of a single-line input box and reports its editing steps to a
 * delegate. An edit runs through beginEditing, changeText and finishEditing in that order, with
 * one box active at a time across the program. The inline setters only store a value, so a change
 * shows once something reads the matching getter. The host functions at the end give the same
 * three steps to code that holds no box after the start.
 */
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Needed so that the delegate can name EditBox pointers before the class is defined.
class EditBox;

// Not retained by the box; the owner outlives it or clears it.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // The empty bodies make this and the next two callbacks optional; a delegate overrides just
    // the ones it uses.
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    // Pure virtual, so a concrete delegate must define it, even with an empty body.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// Native-style single-line input. The look is recorded; editing is driven by
// the host hooks below (begin also comes from a touch on the box).
class EditBox : public Widget {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // The values are not bits and cannot be combined: a box has PASSWORD or a capitals rule in
    // _inputFlag, not both.
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS,
                           LOWERCASE_ALL_CHARACTERS };

    static EditBox* create(const Size& size, const std::string& normalNineSlice);
    bool initWithSizeAndBackgroundFile(const Size& size, const std::string& normalNineSlice);
    ~EditBox() override;
    std::string getKind() const override { return "EditBox"; }

    // No delegate call; cut to the maximum length.
    void setText(const std::string& text);
    // Points into the buffer of _text, so it is valid until the text next changes or the box is
    // destroyed. Copy it to keep it longer.
    const char* getText() const { return _text.c_str(); }
    void setPlaceHolder(const std::string& p) { _placeholder = p; }
    const char* getPlaceHolder() const { return _placeholder.c_str(); }
    void setFont(const std::string& name, int size) { _fontName = name; _fontSize = size; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size) { _fontSize = size; }
    int getFontSize() const { return _fontSize; }
    // Widened to Color4B here, so the getter has one type to return whichever overload was called.
    void setFontColor(const Color3B& c) { _fontColor = Color4B(c); }
    void setFontColor(const Color4B& c) { _fontColor = c; }
    const Color4B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontColor(const Color3B& c) { _placeholderColor = Color4B(c); }
    void setPlaceholderFontColor(const Color4B& c) { _placeholderColor = c; }
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }
    // Code points; below 1 means no limit.
    void setMaxLength(int n);
    int getMaxLength() const { return _maxLength; }
    void setReturnType(KeyboardReturnType t) { _returnType = t; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setInputMode(InputMode m) { _inputMode = m; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag f) { _inputFlag = f; }
    InputFlag getInputFlag() const { return _inputFlag; }
    const std::string& getBackgroundFile() const { return _background; }

    void setDelegate(EditBoxDelegate* d) { _delegate = d; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // Editing: one box at a time.
    bool beginEditing();
    bool changeText(const std::string& text);  // → text changed
    bool finishEditing();                      // → did end, then return
    bool isEditing() const;
    static EditBox* getEditing();

    void onExit() override;
    std::string dumpExtra() const override;

protected:
    // Protected, so outside code gets a box through create, while subclasses can still be built.
    EditBox() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    // Returns a new string and leaves _text alone, so the caller must store the result. A
    // three-byte UTF-8 character uses one unit of the limit, not three.
    std::string cut(const std::string& s) const;

    std::string _text, _placeholder, _fontName = "Arial", _background;
    int _fontSize = 20;
    Color4B _fontColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(127, 127, 127, 255);
    // Falls under the below-1 rule of setMaxLength, so a new box has no limit.
    int _maxLength = -1;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    EditBoxDelegate* _delegate = nullptr;
};

}  // namespace ui

namespace host {
// This call alone names a box; the two after it act on the one begun here.
bool editBoxBegin(ui::EditBox* box);
bool editBoxSetText(const std::string& text);  // the box being edited
bool editBoxFinish();
ui::EditBox* editBoxEditing();
}  // namespace host

}  // namespace engine
