/*
 * Runs the editing of a text field without any keyboard of its own: the host functions begin,
 * change and finish it, and a touch can begin it too. g_editing names the one box being edited, so
 * a new session first ends the one before. Each step tells the delegate, if there is one, and a
 * RefGuard keeps the box alive through those calls.
 */
#include "engine/ui/EditBox.h"

#include "engine/Label.h"

namespace engine {
namespace ui {

namespace {
EditBox* g_editing = nullptr;  // not retained; cleared when the box goes
}

// The box comes back autoreleased, so a caller that keeps it must retain it. Null means the
// allocation or the init failed.
EditBox* EditBox::create(const Size& size, const std::string& normalNineSlice) {
    auto* b = new (std::nothrow) EditBox();
    if (b && b->initWithSizeAndBackgroundFile(size, normalNineSlice)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundFile(const Size& size, const std::string& normalNineSlice) {
    if (!Widget::init()) return false;
    _anchor = Vec2(0.5f, 0.5f);
    _background = normalNineSlice;
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

EditBox::~EditBox() {
    // The pointer holds no reference, so it would dangle past this point.
    if (g_editing == this) g_editing = nullptr;
}

Widget* EditBox::createCloneInstance() const { return EditBox::create(_contentSize, _background); }

// The limit counts code points, not bytes, and below 1 there is none. With a limit of 3, "añbc" (5
// bytes) keeps "añb" (4 bytes), so no character is split.
std::string EditBox::cut(const std::string& s) const {
    if (_maxLength < 1) return s;
    if (text::codePointCount(s) <= size_t(_maxLength)) return s;
    return s.substr(0, text::prefixBytes(s, size_t(_maxLength)));
}

// Unlike changeText, this works without a session and doesn't tell the delegate.
void EditBox::setText(const std::string& text) { _text = cut(text); }

// Text cut by a lower limit doesn't come back when the limit is raised again.
void EditBox::setMaxLength(int n) {
    _maxLength = n;
    _text = cut(_text);
}

bool EditBox::isEditing() const { return g_editing == this; }
EditBox* EditBox::getEditing() { return g_editing; }

bool EditBox::beginEditing() {
    if (g_editing == this) return false;
    RefGuard keep(this);
    // The old box finishes before g_editing moves on, so its delegate hears the end and return
    // before this box's begin.
    if (g_editing) g_editing->finishEditing();
    g_editing = this;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    return true;
}

bool EditBox::changeText(const std::string& text) {
    if (g_editing != this) return false;
    RefGuard keep(this);
    _text = cut(text);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    return true;
}

bool EditBox::finishEditing() {
    if (g_editing != this) return false;
    RefGuard keep(this);
    // Cleared before the delegate is called, so isEditing() is already false there, a nested
    // finishEditing does nothing, and the delegate may begin a new session.
    g_editing = nullptr;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // The first call may have dropped the delegate.
    if (_delegate) _delegate->editBoxReturn(this);
    return true;
}

// Leaving the scene drops the session without telling the delegate.
void EditBox::onExit() {
    if (g_editing == this) g_editing = nullptr;
    Widget::onExit();
}

void EditBox::releaseUpEvent() {
    RefGuard keep(this);
    Widget::releaseUpEvent();
    // The base call may run handlers that have already begun editing.
    if (!isEditing()) beginEditing();
}

void EditBox::copySpecialProperties(const Widget* model) {
    auto* b = dynamic_cast<const EditBox*>(model);
    if (!b) return;
    _text = b->_text;
    _placeholder = b->_placeholder;
    _fontName = b->_fontName;
    _fontSize = b->_fontSize;
    _fontColor = b->_fontColor;
    _placeholderColor = b->_placeholderColor;
    _maxLength = b->_maxLength;
    _returnType = b->_returnType;
    _inputMode = b->_inputMode;
    _inputFlag = b->_inputFlag;
    _background = b->_background;
    _delegate = b->_delegate;
}

std::string EditBox::dumpExtra() const { return " text=" + quoteForDump(_text.empty() ? _placeholder : _text); }

}  // namespace ui

namespace host {
bool editBoxBegin(ui::EditBox* box) { return box && box->beginEditing(); }
// False means that no box is being edited.
bool editBoxSetText(const std::string& text) {
    auto* b = ui::EditBox::getEditing();
    return b && b->changeText(text);
}
bool editBoxFinish() {
    auto* b = ui::EditBox::getEditing();
    return b && b->finishEditing();
}
ui::EditBox* editBoxEditing() { return ui::EditBox::getEditing(); }
}  // namespace host

}  // namespace engine
