#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/Vector.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widgets.h"

// One row of the developer panel: a label, an edit box and a button that acts
// on the typed text and closes the panel.
class DebugItem : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    bool init() override;
    std::string getKind() const override { return "DebugItem"; }
    virtual void process() {}
    virtual void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;
    virtual void butCallBack(engine::Ref*) {}

    engine::ui::EditBox* getEditBox() const { return _editBox; }
    engine::ui::Button* getButton() const { return _button; }
    // The comma-separated integers of the typed text.
    std::vector<int> numbers() const;

    static constexpr const char* kEditBackground = "debugEdit.png";
    static constexpr const char* kButtonPicture = "debugButton.png";

protected:
    struct Texts {
        const char* label;
        const char* placeholder;
        const char* defaultText;
        const char* button;
    };
    // The row's label, box and button with its texts.
    bool initRow(const Texts& texts);
    template <class Row>
    static Row* createRow() {
        Row* row = new (std::nothrow) Row();
        if (row && row->init()) {
            row->autorelease();
            return row;
        }
        delete row;
        return nullptr;
    }

    engine::ui::EditBox* _editBox = nullptr;
    engine::ui::Button* _button = nullptr;
};

// A map jump: the map's exit 1.
class DebugItemMap : public DebugItem {
public:
    static DebugItemMap* create() { return createRow<DebugItemMap>(); }
    bool init() override;
    void process() override;
};
// A recruit: hunshi id, martial soul, second martial soul (0 for a test member).
class DebugItemHunshi : public DebugItem {
public:
    static DebugItemHunshi* create() { return createRow<DebugItemHunshi>(); }
    bool init() override;
    void process() override;
};
// Items: item id[, count].
class DebugItemItem : public DebugItem {
public:
    static DebugItemItem* create() { return createRow<DebugItemItem>(); }
    bool init() override;
    void process() override;
};
// Money: currency id[, amount].
class DebugItemMoney : public DebugItem {
public:
    static DebugItemMoney* create() { return createRow<DebugItemMoney>(); }
    bool init() override;
    void process() override;
};
// A fight result: 1 won or 2 lost for the current fight, or type, result, id,
// map, slot and a repeat count.
class DebugItemFight : public DebugItem {
public:
    static DebugItemFight* create() { return createRow<DebugItemFight>(); }
    bool init() override;
    void process() override;
};
// The endless-arena entry screen of arena 1, whatever is typed.
class DebugUI : public DebugItem {
public:
    static DebugUI* create() { return createRow<DebugUI>(); }
    bool init() override;
    void process() override;
};

// The developer panel: six rows over a black backdrop, a save and a close
// button. Nothing in the game opens it; it is made hidden on the running
// scene and swallows every touch while shown.
class DebugLayer : public engine::Layer {
public:
    // Made on first use; moved onto the running scene on every call.
    static DebugLayer* getInstance();
    static DebugLayer* isInstance() { return s_instance; }
    static void destroyInstance();
    static constexpr int kZOrder = 5000;

    bool init() override;
    std::string getKind() const override { return "DebugLayer"; }
    // A panel moved to another scene takes its touches along.
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch*, engine::Event*) { return isVisible(); }
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
    void saveButtonResopnd(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    const engine::Vector<DebugItem*>& getItems() const { return _items; }

private:
    void addTouchListener();
    static DebugLayer* s_instance;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    engine::Vector<DebugItem*> _items;
};
