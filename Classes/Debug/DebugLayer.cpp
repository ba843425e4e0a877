/*
 * A debug panel of text rows that trigger game actions, with a save and a close button. A row is
 * an edit box and a button: a finished tap runs the row's process, which reads the text, acts
 * directly on a manager or posts a game event, and closes the panel. The panel is a single object
 * owned through s_instance, created on the first getInstance and moved to the running scene on
 * later ones. Because a row closes the panel it lives in, touchEvent holds the row until process
 * returns. The touch listener follows the panel in and out of the scene.
 */
#include "Debug/DebugLayer.h"

#include <cstdlib>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace {
constexpr float kTipSeconds = 2.0f;
constexpr int kTitleSize = 30;

// The same picture serves for the normal and the pressed state.
engine::ui::Button* makeButton(const std::string& title) {
    auto* b = engine::ui::Button::create(DebugItem::kButtonPicture, DebugItem::kButtonPicture, "");
    b->setTouchEnabled(true);
    b->setTitleText(title);
    b->setTitleFontSize(kTitleSize);
    return b;
}

// Through the toast hook when one is installed, as the game's own tips go.
void showTip(const std::string& text) {
    if (eventhooks::showTips) eventhooks::showTips(text, kTipSeconds);
    else TipsUiLayer::getInstance()->showTips(text, kTipSeconds);
}

// The row acts, then the panel closes.
void closePanel() { DebugLayer::destroyInstance(); }
}  // namespace

// ---- a row

bool DebugItem::init() { return engine::Layer::init(); }

// Builds the label, edit box and button shared by the rows. The base init is called by its
// qualified name because the rows' own init overrides call initRow; a plain init() would come back
// here without end.
bool DebugItem::initRow(const Texts& texts) {
    if (!DebugItem::init()) return false;
    auto* label = engine::ui::Text::create(texts.label, "", 40);
    label->setPosition(engine::Vec2(-200, 0));
    addChild(label);
    _editBox = engine::ui::EditBox::create(engine::Size(250, 40), kEditBackground);
    // Failing here makes the row's init fail, so after a successful init the edit box is present.
    if (!_editBox) return false;
    _editBox->setPosition(engine::Vec2(0, 0));
    _editBox->setFont("Helvetica", 30);
    _editBox->setFontColor(engine::Color3B::WHITE);
    _editBox->setPlaceHolder(texts.placeholder);
    _editBox->setPlaceholderFontColor(engine::Color3B::GRAY);
    _editBox->setMaxLength(20);
    _editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    _editBox->setInputMode(engine::ui::EditBox::InputMode::DECIMAL);
    _editBox->setDelegate(this);
    _editBox->setText(texts.defaultText);
    addChild(_editBox);
    _button = makeButton(texts.button);
    _button->setPosition(engine::Vec2(300, 0));
    _button->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType t) { touchEvent(sender, t); });
    addChild(_button);
    return true;
}

// Turns the comma-separated text into integers, so 111001,10 gives 111001 and 10. The list is
// empty without an edit box or a digit, and callers check its size before they index it.
std::vector<int> DebugItem::numbers() const {
    std::vector<int> out;
    const std::string text = _editBox ? _editBox->getText() : "";
    // A text without a digit holds no number, not a 0.
    if (text.find_first_of("0123456789") != std::string::npos) getIntListSeparateFromString(out, text, ',');
    return out;
}

void DebugItem::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // A tap also reports its beginning and moves; acting on the end alone runs process once per
    // tap.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // The row is the panel's: keep it through a process that closes the panel.
    retain();
    process();
    // This may drop the last reference to the row, so nothing after it may touch a member.
    release();
}

// The edit box callbacks only log; the text is read when the button is tapped.
void DebugItem::editBoxEditingDidBegin(engine::ui::EditBox* box) { engine::log("editBox %p DidBegin !", (void*)box); }
void DebugItem::editBoxEditingDidEnd(engine::ui::EditBox* box) { engine::log("editBox %p DidEnd !", (void*)box); }
void DebugItem::editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) {
    engine::log("editBox %p TextChanged, text: %s ", (void*)box, text.c_str());
}
void DebugItem::editBoxReturn(engine::ui::EditBox* box) { engine::log("editBox %p was returned !", (void*)box); }

// ---- the six rows

bool DebugItemMap::init() { return initRow({"地图Id：", "MapId:", "101", "切换"}); }

void DebugItemMap::process() {
    // atoi reads the leading number and gives 0 for text without one, which then goes through the
    // same lookup as any other id.
    const int mapId = std::atoi(_editBox->getText());
    closePanel();
    auto* map = VillageMapControler::current();
    // Both the map's record and a current village map controller are needed; lacking either shows
    // the same tip.
    if (!PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", mapId) || !map) {
        showTip("错误的mapId!!!");
        return;
    }
    // Map 101 is requested as 10101.
    map->changeMap(mapId * 100 + 1);
}

bool DebugItemHunshi::init() { return initRow({"hunshiId：", "hunshiId:", "0,0,0", "招募"}); }

// Needs three numbers and ignores further ones. The event is posted only when a member was really
// created; the panel closes either way.
void DebugItemHunshi::process() {
    const std::vector<int> n = numbers();
    HunshiDataManager* member = nullptr;
    if (n.size() < 3) engine::log("DebugItemHunshi: needs three numbers, has %d", int(n.size()));
    else if (DataManager::isInstance()) member = DataManager::getInstance()->createDebugHushi(n[0], n[1], n[2]);
    if (member) postGameEvent<CatchHunshiEvent>([member](CatchHunshiEvent* e) { e->setHunshiDM(member); });
    closePanel();
}

bool DebugItemItem::init() { return initRow({"itemId：", "itemId:", "111001,10", "添加"}); }

void DebugItemItem::process() {
    const std::vector<int> n = numbers();
    if (n.empty()) engine::log("DebugItemItem: no item id");
    else
        postGameEvent<AddItemEvent>([&n](AddItemEvent* e) {
            e->setItemKid(n[0]);
            // The count may be left out: 111001 alone adds 10.
            e->setCount(n.size() > 1 ? n[1] : 10);
        });
    closePanel();
}

bool DebugItemMoney::init() { return initRow({"moneyId：", "moneyId:", "900001,10000", "添加"}); }

void DebugItemMoney::process() {
    const std::vector<int> n = numbers();
    if (n.empty()) engine::log("DebugItemMoney: no currency id");
    else
        postGameEvent<AddMoneyEvent>([&n](AddMoneyEvent* e) {
            // The number is taken as the enum's value directly.
            e->setMoneyType(MoneyTypeKid(n[0]));
            // Without a second number the amount is 10000.
            e->setCount(n.size() > 1 ? n[1] : 10000);
        }, Origin_Other);
    closePanel();
}

bool DebugItemFight::init() { return initRow({"战斗结果：", "类型,结果", "1", "确定"}); }

// Ends a battle with a chosen result. One number is the result alone; six are type, result, fight
// id, map id, slt id and repeat count. Two to five numbers, or none, only log.
void DebugItemFight::process() {
    const std::vector<int> n = numbers();
    FightDataManager* fight = FightDataManager::getInstance();
    // 1 wins and 2 loses. Any other number calls neither, though the battle end event is still
    // posted.
    auto result = [fight](int r) {
        if (r == 1) fight->win();
        else if (r == 2) fight->lose();
    };
    if (n.size() == 1) {
        result(n[0]);
        postGameEvent<BattleEndEvent>();
    } else if (n.size() >= 6) {
        // With 3,1,7,101,2,5 this posts five won battles of type 3, fight 7, map 101 and slt 2. A
        // count of zero or less posts none.
        for (int i = 0; i < n[5]; ++i) {
            // Set again in each round, so that a round does not depend on what handling the
            // previous event left behind.
            fight->setFightType(FightType(n[0]));
            fight->setFightId(n[2]);
            fight->setFightMapId(n[3]);
            fight->setFightSltId(n[4]);
            result(n[1]);
            postGameEvent<BattleEndEvent>();
        }
    } else {
        engine::log("DebugItemFight: needs one number or six, has %d", int(n.size()));
    }
    closePanel();
}

bool DebugUI::init() { return initRow({"测试界面：", "界面Id", "0", "确定"}); }

void DebugUI::process() {
    InfiniteArenaUILayer::getInstance()->show(1);
    closePanel();
}

// ---- the panel

DebugLayer* DebugLayer::s_instance = nullptr;

// Gives the one panel, attached to the scene running now. It can return null when init fails, and
// without a running scene the panel comes back unattached.
DebugLayer* DebugLayer::getInstance() {
    if (s_instance) {
        // The panel may still hang in an earlier scene and must leave it before it is added again.
        // The reference from new keeps it alive in between, and passing false leaves out the
        // cleanup.
        s_instance->removeFromParentAndCleanup(false);
    } else {
        s_instance = new DebugLayer();
        if (!s_instance->init()) {
            delete s_instance;
            s_instance = nullptr;
            return nullptr;
        }
    }
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(s_instance, kZOrder);
    return s_instance;
}

void DebugLayer::destroyInstance() {
    if (!s_instance) return;
    DebugLayer* panel = s_instance;
    // Cleared before the removal, so that a call of destroyInstance during it finds no instance
    // and returns. A later getInstance then builds a new panel.
    s_instance = nullptr;
    panel->removeFromParent();
    // Gives back the reference held since new; the panel may be deleted here.
    panel->release();
}

bool DebugLayer::init() {
    if (!engine::Layer::init()) return false;
    addTouchListener();
    const engine::Size visible = VisibleRect::getVisibleSize();
    // Opaque black over the whole visible area, added first so that it lies beneath the rows and
    // buttons.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height));
    DebugItem* rows[] = {DebugItemMap::create(), DebugItemHunshi::create(), DebugItemItem::create(),
                         DebugItemMoney::create(), DebugItemFight::create(), DebugUI::create()};
    engine::Vec2 at = VisibleRect::top() + engine::Vec2(0, -50);
    for (DebugItem* row : rows) {
        // A row that could not be created is left out. The position moves only for rows that were
        // added, so no gap remains.
        if (!row) continue;
        row->setPosition(at);
        addChild(row, 1);
        _items.pushBack(row);
        // Rows stand 70 apart, starting 50 below the top: offsets -50, -120 and so on down to -400
        // for the sixth.
        at.y -= 70;
    }
    auto* save = makeButton("保存");
    save->setPosition(VisibleRect::leftTop() + engine::Vec2(40, -30));
    save->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { saveButtonResopnd(s, t); });
    addChild(save, 100);
    auto* close = makeButton("关闭");
    close->setPosition(VisibleRect::rightTop() + engine::Vec2(-40, -30));
    close->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { closeButtonRespond(s, t); });
    addChild(close, 100);
    // The panel starts hidden, and getInstance does not change that; the caller has to make it
    // visible.
    setVisible(false);
    return true;
}

void DebugLayer::addTouchListener() {
    _listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan claims goes no further, which keeps it from listeners beneath the
    // panel.
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void DebugLayer::onEnter() {
    engine::Layer::onEnter();
    // init has already registered a listener for the first entry. This serves later entries, after
    // onExit has removed it.
    if (!_listener) addTouchListener();
}

void DebugLayer::onExit() {
    if (_listener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    // The null is what tells onEnter to register again; without it a panel moved to another scene
    // would get no touches.
    _listener = nullptr;
    engine::Layer::onExit();
}

void DebugLayer::saveButtonResopnd(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    engine::log("存档按钮响应");
    // During a battle no save is requested; the player gets a tip instead.
    if (BattleScene::isInstance()) {
        showTip(TextUtil::getInstance()->getText("buyStoreGoods1"));
        return;
    }
    postGameEvent<SaveGameEvent>();
}

void DebugLayer::closeButtonRespond(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    engine::log("关闭按钮响应");
    // This can delete the panel while its own button handler is running, so it has to stay the
    // last statement.
    destroyInstance();
}
