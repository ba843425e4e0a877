/*
 * Exercises text entry from both ends: touches and keyboard input come in through host calls, and
 * the widgets answer with events, strings and what they display. A tap attaches a text field to
 * the keyboard, and from then on inserted and deleted text goes to that field until it is
 * detached, replaced or removed. Edit boxes follow a begin, change and finish cycle and report it
 * to a delegate. Events are collected as text in lists, so their order is checked along with their
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "TestEnv.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Adds a shared event log to a scene that is already running, so that taps reach the fields placed
// in it.
class TextFieldTest : public RunningSceneTest {
protected:
    // Makes a field of 200 by 40 that writes its events to the log as name, kind and number. For
    // the keyboard kind the test below shows 0 for attach, 1 for detach, 2 for insert and 3 for
    // delete.
    TextField* field(const std::string& name, float x, float y) {
        auto* f = TextField::create("tap here", "Arial", 20);
        f->setName(name);
        // Fixed size instead of fitting the text, so the area a tap can hit does not depend on the
        // placeholder or on what was typed.
        f->ignoreContentAdaptWithSize(false);
        f->setContentSize(Size(200, 40));
        f->setPosition(Vec2(x, y));
        f->addEventListener([this](Ref* s, TextField::EventType t) {
            log.push_back(static_cast<Node*>(s)->getName() + ":ime" + std::to_string(int(t)));
        });
        f->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) {
            log.push_back(static_cast<Node*>(s)->getName() + ":touch" + std::to_string(int(t)));
        });
        scene->addChild(f);
        return f;
    }
    std::vector<std::string> log;
};

TEST_F(TextFieldTest, TouchAttachesOneFieldAtATimeAndTheKeyboardTalksToIt) {
    TextField* a = field("a", 200, 200);
    TextField* b = field("b", 200, 400);
    EXPECT_FALSE(host::imeInsertText("x"));  // nothing attached yet

    host::tap(200, 200);
    host::tap(200, 200);  // already attached: no second ATTACH
    EXPECT_EQ(host::imeAttachedField(), a);
    EXPECT_TRUE(host::imeInsertText("hi"));
    // Moving to b lets go of a first: its detach event comes after b's touch but before b's
    // attach.
    host::tap(200, 400);
    EXPECT_TRUE(host::imeInsertText("yo"));
    // Takes the "o" from "yo", which leaves "y" in b.
    EXPECT_TRUE(host::imeDeleteBackward());
    EXPECT_TRUE(host::imeDetach());
    // Nothing is attached any more, so a second detach reports false and adds no event.
    EXPECT_FALSE(host::imeDetach());
    EXPECT_FALSE(host::imeInsertText("late"));

    // The second tap on a gives two touch entries and no ime0. The refused inserts at the start
    // and the end leave no entry at all.
    EXPECT_EQ(log, (std::vector<std::string>{"a:touch0", "a:touch2", "a:ime0", "a:touch0", "a:touch2", "a:ime2",
                                             "b:touch0", "b:touch2", "a:ime1", "b:ime0", "b:ime2", "b:ime3",
                                             "b:ime1"}));
    EXPECT_EQ(a->getString(), "hi");
    EXPECT_EQ(b->getString(), "y");
}

TEST_F(TextFieldTest, RefusedTouchOrDeparturesLeaveTheKeyboardAlone) {
    TextField* a = field("a", 200, 200);
    // A gate that answers 0 refuses the touch before the field can attach.
    widgetHooks().gate = [](const std::string&) { return 0; };
    host::tap(200, 200);
    EXPECT_EQ(host::imeAttachedField(), nullptr);
    // The gate is shared state; it has to go before the same tap can be expected to work.
    resetWidgetHooks();

    host::tap(200, 200);
    ASSERT_TRUE(a->isAttached());
    a->removeFromParent();  // the screen closes while typing
    // Removing the field ends its hold on the keyboard, so later input cannot reach a field that
    // has left the scene. The test itself does not use a again after this.
    EXPECT_EQ(host::imeAttachedField(), nullptr);
    EXPECT_FALSE(host::imeInsertText("x"));
    host::step();
}

TEST_F(TextFieldTest, MaxLengthCountsCodePoints) {
    struct Case { int max; const char* start; const char* insert; const char* result; bool inserted; };
    // The limit counts characters, not bytes. In the fourth row one three-byte character is there
    // and the limit is 3, so two of the three inserted ones fit: 9 bytes but 3 code points. With
    // "ab" and a limit of 4, "cdef" is cut to "cd".
    const Case cases[] = {
        {0, "", "abc", "abc", true},                                 // off
        {4, "ab", "cdef", "abcd", true},                             // cut to the room left
        {4, "abcd", "e", "abcd", false},                             // full: no event
        {3, "\xE5\x90\x8D", "\xE5\xAD\x97\xE5\x90\x8D\xE5\xAD\x97", "\xE5\x90\x8D\xE5\xAD\x97\xE5\x90\x8D", true},
        {2, "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "+" + c.insert);
        auto* f = TextField::create();
        // A limit of 0 in the table means that the limit is switched off, not that nothing fits.
        f->setMaxLengthEnabled(c.max > 0);
        f->setMaxLength(c.max);
        int events = 0;
        // Listens before the start text is set, so an insert event from setString would be counted
        // too and break the expected 0 or 1.
        f->addEventListener([&](Ref*, TextField::EventType t) { events += t == TextField::EventType::INSERT_TEXT; });
        f->setString(c.start);
        EXPECT_EQ(f->insertText(c.insert), c.inserted);
        EXPECT_EQ(f->getString(), c.result);
        EXPECT_EQ(events, c.inserted ? 1 : 0);
    }
    auto* f = TextField::create();
    f->setMaxLengthEnabled(true);
    f->setMaxLength(2);
    // Setting the string directly obeys the limit as well: the third character, the x, is dropped.
    f->setString("\xE5\x90\x8D\xE5\xAD\x97x");
    EXPECT_EQ(f->getStringLength(), 2u);
    EXPECT_TRUE(f->deleteBackward());
    EXPECT_EQ(f->getString(), "\xE5\x90\x8D");  // a whole code point goes
}

TEST_F(TextFieldTest, DisplayShowsPlaceholderOrMaskButTheStringStaysReal) {
    auto* f = TextField::create("name", "Arial", 20);
    // The same object seen as its base type. Asked as a TextField it gives the real string; asked
    // as a Text it gives what is drawn.
    const Text* shown = f;
    EXPECT_EQ(f->getString(), "");
    EXPECT_EQ(shown->getString(), "name");
    f->setPasswordEnabled(true);
    f->setString("ab\xE5\x90\x8D");
    EXPECT_EQ(f->getString(), "ab\xE5\x90\x8D");
    // One star for each code point: the string has five bytes but three characters.
    EXPECT_EQ(shown->getString(), "***");
    // The dump shows the mask too, so a password does not appear in it in plain form.
    EXPECT_TRUE(host::dumpTree(f).find("text=\"***\"") != std::string::npos) << host::dumpTree(f);

    TextField* copy = static_cast<TextField*>(f->clone());
    EXPECT_EQ(copy->getKind(), "TextField");
    EXPECT_EQ(copy->getString(), "ab\xE5\x90\x8D");
    EXPECT_TRUE(copy->isPasswordEnabled());
}

TEST_F(TextFieldTest, LayoutLoaderBuildsARealTextField) {
    std::string file = writable() + "form.csb";
    testenv::writeFile(file,
                       R"({"root": {"kind": "Node", "name": "form", "children": [
        {"kind": "TextField", "name": "code_TextField", "placeHolder": "code", "fontSize": 24, "size": [300, 50],
         "maxLength": 6, "text": "ABCDEFGH", "x": 400, "y": 300}]}})");
    Node* root = CSLoader::createNode(file);
    ASSERT_NE(root, nullptr);
    auto* f = dynamic_cast<TextField*>(root->seekByName("code_TextField"));
    ASSERT_NE(f, nullptr);
    // The layout's limit of 6 applies to its own start text, which loses "GH".
    EXPECT_EQ(f->getString(), "ABCDEF");
    EXPECT_EQ(f->getPlaceHolder(), "code");
    EXPECT_EQ(f->getContentSize(), Size(300, 50));
    EXPECT_FLOAT_EQ(f->getFontSize(), 24);
    // The layout says nothing about touch; a field built from it has to be tappable all the same.
    EXPECT_TRUE(f->isTouchEnabled());

    // The field must be in the running scene before the tap below can find it.
    scene->addChild(root);
    int attached = 0;
    f->addEventListener([&](Ref*, TextField::EventType t) { attached += t == TextField::EventType::ATTACH_WITH_IME; });
    host::tap(400, 300);
    EXPECT_EQ(attached, 1);
}

// Notes every delegate call in order, with the new text for a change, so that a whole editing
// session can be compared as one list.
class Recorder : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { calls.push_back("changed:" + t); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

TEST_F(TextFieldTest, EditBoxRecordsItsLookAndTellsItsDelegate) {
    auto* box = EditBox::create(Size(250, 40), "debugEdit.png");
    box->setFontName("Helvetica");
    box->setFontSize(30);
    box->setFontColor(Color3B::WHITE);
    box->setPlaceHolder("gold");
    box->setPlaceholderFontColor(Color3B(128, 128, 128));
    box->setMaxLength(5);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setInputMode(EditBox::InputMode::DECIMAL);
    box->setPosition(Vec2(300, 300));
    Recorder rec;
    box->setDelegate(&rec);
    box->setText("100");  // no delegate call
    scene->addChild(box);
    // The numbers behind the enum names are pinned as well as the setters.
    EXPECT_EQ(int(box->getReturnType()), 1);
    EXPECT_EQ(int(box->getInputMode()), 5);
    EXPECT_EQ(box->getBackgroundFile(), "debugEdit.png");
    EXPECT_FALSE(host::editBoxSetText("1"));  // not editing

    host::tap(300, 300);
    EXPECT_EQ(host::editBoxEditing(), box);
    EXPECT_TRUE(host::editBoxSetText("123456789"));
    EXPECT_TRUE(host::editBoxFinish());
    EXPECT_FALSE(host::editBoxFinish());
    // The nine typed characters are cut to the limit of 5 before the delegate hears of them, so it
    // is told "12345". The host's refused second finish adds nothing.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin", "changed:12345", "end", "return"}));
    EXPECT_STREQ(box->getText(), "12345");

    // Beginning another box finishes the first.
    auto* other = EditBox::create(Size(100, 40), "debugEdit.png");
    Recorder rec2;
    other->setDelegate(&rec2);
    rec.calls.clear();
    EXPECT_TRUE(host::editBoxBegin(box));
    EXPECT_TRUE(host::editBoxBegin(other));
    // The first box gets its end and return without any text change, because nothing was typed
    // into it this time.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin", "end", "return"}));
    EXPECT_EQ(rec2.calls, (std::vector<std::string>{"begin"}));
}

}  // namespace
