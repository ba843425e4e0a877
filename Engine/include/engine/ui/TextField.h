#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widgets.h"

namespace engine {
namespace ui {

// Text input driven by the host's keyboard hooks. Shows the placeholder while
// empty and the password mask when asked; getString is always the real text.
class TextField : public Text {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    ~TextField() override;
    std::string getKind() const override { return "TextField"; }

    // No event; cut to the maximum length when that is on.
    void setString(const std::string& s);
    const std::string& getString() const { return _input; }
    size_t getStringLength() const { return text::codePointCount(_input); }
    void setPlaceHolder(const std::string& p);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& c) { _placeholderColor = c; }
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    // In code points.
    void setMaxLengthEnabled(bool e);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int n);
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool e);
    bool isPasswordEnabled() const { return _password; }
    void setPasswordStyleText(const std::string& s);
    void setCursorEnabled(bool e) { _cursor = e; }
    bool isCursorEnabled() const { return _cursor; }

    void addEventListener(const ccTextFieldCallback& cb) { _eventCallback = cb; }

    // Attaching detaches the field attached before (its DETACH comes first).
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const;
    static TextField* getAttached();

    // What the keyboard sends to the attached field; false when nothing changed.
    bool insertText(const std::string& s);
    bool deleteBackward();

    void onExit() override;

protected:
    Widget* createCloneInstance() const override { return TextField::create(); }
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    void refreshDisplay();
    void fire(EventType t);
    std::string cut(const std::string& s) const;

    std::string _input;
    std::string _placeholder;
    Color4B _placeholderColor = Color4B(127, 127, 127, 255);
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _password = false;
    std::string _passwordStyle = "*";
    bool _cursor = false;
    ccTextFieldCallback _eventCallback;
};

}  // namespace ui

namespace host {
// The on-screen keyboard: text goes to the attached field.
bool imeInsertText(const std::string& s);
bool imeDeleteBackward();
bool imeDetach();
ui::TextField* imeAttachedField();
}  // namespace host

}  // namespace engine
