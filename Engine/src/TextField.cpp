/*
 * Keeps the typed text apart from what the label shows: edits change _input, and refreshDisplay()
 * then hands Text the placeholder, a mask or the input itself. One file-level pointer names the
 * field that has the keyboard; the host functions at the end route typed text, backspace and
 * dismissal to it and return false when there is none. Handlers are called through fire(), after
 * the state they are told about has changed.
 */
#include "engine/ui/TextField.h"

#include "engine/Label.h"

namespace engine {
namespace ui {

namespace {
TextField* g_attached = nullptr;  // not retained; cleared when the field goes

using text::prefixBytes;
}  // namespace

TextField* TextField::create() {
    auto* f = new (std::nothrow) TextField();
    if (f && f->init()) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

bool TextField::init() {
    if (!Text::init()) return false;
    setTouchEnabled(true);
    return true;
}

TextField::~TextField() {
    if (g_attached == this) g_attached = nullptr;
}

// Limits count code points, not bytes: with a limit of 2, "añb" (4 bytes) keeps "añ" (3 bytes). A
// negative limit cuts nothing, while 0 leaves an empty text.
std::string TextField::cut(const std::string& s) const {
    if (!_maxLengthEnabled || _maxLength < 0) return s;
    return s.substr(0, prefixBytes(s, size_t(_maxLength)));
}

void TextField::refreshDisplay() {
    if (_input.empty()) {
        Text::setString(_placeholder);
    } else if (_password) {
        std::string mask;
        // One mask piece per code point, so "añb" shows three, not four.
        for (size_t i = 0, n = text::codePointCount(_input); i < n; ++i) mask += _passwordStyle;
        Text::setString(mask);
    } else {
        Text::setString(_input);
    }
}

void TextField::setString(const std::string& s) {
    _input = cut(s);
    refreshDisplay();
}

void TextField::setPlaceHolder(const std::string& p) {
    _placeholder = p;
    refreshDisplay();
}

void TextField::setMaxLengthEnabled(bool e) {
    _maxLengthEnabled = e;
    // Runs the stored text through cut() at once. What is cut is gone: raising the limit or
    // switching it off later does not bring it back.
    setString(_input);
}

void TextField::setMaxLength(int n) {
    _maxLength = n;
    setString(_input);
}

void TextField::setPasswordEnabled(bool e) {
    _password = e;
    refreshDisplay();
}

void TextField::setPasswordStyleText(const std::string& s) {
    // An empty style is ignored, as it would make a filled password field look blank.
    if (!s.empty()) _passwordStyle = s;
    refreshDisplay();
}

void TextField::fire(EventType t) {
    if (!_eventCallback) return;
    // The handler may drop the last reference to this field; the guard keeps it alive until the
    // call returns.
    RefGuard keep(this);
    auto cb = _eventCallback;  // the handler may replace itself
    cb(this, t);
}

bool TextField::isAttached() const { return g_attached == this; }
TextField* TextField::getAttached() { return g_attached; }

bool TextField::attachWithIME() {
    if (g_attached == this) return false;
    RefGuard keep(this);
    // The old field's detach event runs before this one takes the pointer, so its handler sees no
    // attached field.
    if (g_attached) g_attached->detachWithIME();
    g_attached = this;
    fire(EventType::ATTACH_WITH_IME);
    return true;
}

bool TextField::detachWithIME() {
    if (g_attached != this) return false;
    // Cleared before the event, so that a handler asking isAttached() gets false and may attach
    // again.
    g_attached = nullptr;
    fire(EventType::DETACH_WITH_IME);
    return true;
}

bool TextField::insertText(const std::string& s) {
    if (s.empty()) return false;
    std::string add = s;
    if (_maxLengthEnabled && _maxLength >= 0) {
        size_t have = text::codePointCount(_input);
        // Besides refusing input to a full field, this keeps the unsigned subtraction below from
        // wrapping. With a limit of 5 and 3 present, inserting "abcd" adds "ab".
        if (have >= size_t(_maxLength)) return false;
        add = add.substr(0, prefixBytes(add, size_t(_maxLength) - have));
    }
    _input += add;
    refreshDisplay();
    fire(EventType::INSERT_TEXT);
    return true;
}

bool TextField::deleteBackward() {
    if (_input.empty()) return false;
    size_t n = text::codePointCount(_input);
    _input.resize(prefixBytes(_input, n - 1));
    refreshDisplay();
    fire(EventType::DELETE_BACKWARD);
    return true;
}

void TextField::onExit() {
    // A field that leaves the screen lets the keyboard go without telling anyone.
    if (g_attached == this) g_attached = nullptr;
    Text::onExit();
}

void TextField::releaseUpEvent() {
    RefGuard keep(this);
    Text::releaseUpEvent();
    if (!isAttached()) attachWithIME();
}

void TextField::copySpecialProperties(const Widget* model) {
    Text::copySpecialProperties(model);
    auto* f = dynamic_cast<const TextField*>(model);
    if (!f) return;
    _input = f->_input;
    _placeholder = f->_placeholder;
    _placeholderColor = f->_placeholderColor;
    _maxLengthEnabled = f->_maxLengthEnabled;
    _maxLength = f->_maxLength;
    _password = f->_password;
    _passwordStyle = f->_passwordStyle;
    _cursor = f->_cursor;
    _eventCallback = f->_eventCallback;
    // Comes last because it reads the fields copied above. They are assigned directly, so no event
    // fires, and the keyboard stays with whichever field had it.
    refreshDisplay();
}

}  // namespace ui

namespace host {
bool imeInsertText(const std::string& s) {
    auto* f = ui::TextField::getAttached();
    return f && f->insertText(s);
}
bool imeDeleteBackward() {
    auto* f = ui::TextField::getAttached();
    return f && f->deleteBackward();
}
bool imeDetach() {
    auto* f = ui::TextField::getAttached();
    return f && f->detachWithIME();
}
ui::TextField* imeAttachedField() { return ui::TextField::getAttached(); }
}  // namespace host

}  // namespace engine
