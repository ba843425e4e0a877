/*
 * Runs the order menu of a battle: it shows one fighter's data, slides the command panels in and
 * out, and turns taps into order events. _chooseRoleType decides what the next tap on the field
 * means: the target of an item, the target of a skill, or a fighter to inspect. The item or skill
 * picked earlier waits in a field until that tap supplies camp and position. Capture takes a
 * longer way: inspection stores the enemy's panel tag, the item chooser announces an item, an
 * effect plays, and the end of the effect posts the order.
 */
#include "View/UI/Battle/BattleUiLayer.h"

#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/ui/ScrollView.h"

namespace {
const int kShopFunction = 6;
const int kCatchSound = 5022;
const int kCatchItemBase = 113000;

// Every button below the node, the node included.
void setButtonsTouchable(engine::Node* node, bool on) {
    if (!node) return;
    // The recursion reaches buttons at any depth. Other widgets keep their touch state, so a list
    // or panel in between is not switched along with them.
    for (engine::Node* child : node->getChildren()) {
        if (auto* b = dynamic_cast<engine::ui::Button*>(child)) b->setTouchEnabled(on);
        setButtonsTouchable(child, on);
    }
}

// The phase is the widget's touch type as a number, or ButtonTouchEvent's own constant when the
// caller answers a finished click.
void postButtonTouch(int tag, int phase) {
    postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
        e->setButtonTag(tag);
        e->setTouchType(phase);
    });
}

// The tutorial's "par1" of a widget, when it has one.
bool teachPar1(engine::Ref* sender, int& value) {
    // On a false return the value is left untouched, so callers set it beforehand.
    auto* w = dynamic_cast<engine::ui::Widget*>(sender);
    if (!w) return false;
    auto it = w->getTeachParameters().find("par1");
    if (it == w->getTeachParameters().end()) return false;
    value = it->second;
    return true;
}
}  // namespace

BattleUiLayer::BattleUiLayer() {
    GAME_EVENT_LISTEN(FunctionStateChangeEvent, this, handleFunctionStateChangeEvent);
    GAME_EVENT_LISTEN(BattleChooseRoleEvent, this, handleBattleChooseRoleEvent);
    GAME_EVENT_LISTEN(SelectItemUISelectedEvent, this, handleSelectItemUISelectedEvent);
    GAME_EVENT_LISTEN(ShouFuEffectDoneEvent, this, handleShouFuEffectDoneEvent);
    GAME_EVENT_LISTEN(BattleResurgenceEvent, this, handleBattleResurgenceEvent);
}

BattleUiLayer::~BattleUiLayer() {
    GameEvent::removeAllGameEventListener(this);
    // Asking isInstance first keeps the teardown from creating the plot layer. The button has to
    // leave its map, which would otherwise still list it after the menu is gone.
    if (PlotEventUILayer::isInstance()) PlotEventUILayer::getInstance()->removeButonToFunctionButtonMap(kShopFunction);
    if (_layer) _layer->removeFromParent();
    remove();
    // These releases balance the retains taken by the three setters below.
    engine::safeRelease(_selectedRoleController);
    engine::safeRelease(_selectedHunShiDM);
    engine::safeRelease(_selectedWuHunDM);
}

void BattleUiLayer::setSelectedRoleController(RoleController* r) {
    if (r == _selectedRoleController) return;
    // The new object is retained before the old one is released, because the old one may hold the
    // last reference to it. The two setters below follow the same order.
    engine::safeRetain(r);
    engine::safeRelease(_selectedRoleController);
    _selectedRoleController = r;
}

void BattleUiLayer::setSelectedHunShiDM(HunshiDataManager* m) {
    if (m == _selectedHunShiDM) return;
    engine::safeRetain(m);
    engine::safeRelease(_selectedHunShiDM);
    _selectedHunShiDM = m;
}

void BattleUiLayer::setSelectedWuHunDM(WuhunDataManager* w) {
    if (w == _selectedWuHunDM) return;
    engine::safeRetain(w);
    engine::safeRelease(_selectedWuHunDM);
    _selectedWuHunDM = w;
}

engine::Node* BattleUiLayer::createUiLayer() {
    // A second call rebuilds the menu, so the old root is dropped before the new one is loaded.
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    auto* teach = TeachManager::getInstance();

    _shopButton = findWidget<engine::ui::Button>(kShopButton);
    if (_shopButton) {
        teach->addTeachNode(kShopButton, _shopButton);
        // Bound by hand because the answer needs every touch phase, not just the finished click
        // that the other buttons react to.
        _shopButton->addTouchEventListener([alive = _alive, this](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
            if (*alive) shopButtonRespond(s, t);
        });
        if (PlotEventUILayer::isInstance())
            PlotEventUILayer::getInstance()->addButonToFunctionButtonMap(kShopFunction, _shopButton);
    }
    setButtonsFunctionState();
    if (auto* b = bindButton(kAutoButton, [this] { autoFightButtonRespond(); })) teach->addTeachNode(kAutoButton, b);

    _bgPanel = findWidget<engine::ui::Widget>(kBgPanel);
    _chatPanel = findWidget<engine::ui::Widget>(kChatPanel);
    _headPanel = findWidget<engine::ui::Widget>(kHeadPanel);
    _leftDownPanel = findWidget<engine::ui::Widget>(kLeftDownPanel);
    _rightDownPanel = findWidget<engine::ui::Widget>(kRightDownPanel);
    _skillListPanel = findWidget<engine::ui::Widget>(kSkillListPanel);
    _itemListPanel = findWidget<engine::ui::Widget>(kItemListPanel);
    _middleDownPanel = findWidget<engine::ui::Widget>(kMiddleDownPanel);
    // The chat panel stays hidden until showChatText has something to say.
    if (_chatPanel) _chatPanel->setVisible(false);

    // Wraps a handler so that it runs on the release of a touch and only while this object lives.
    auto onEnd = [alive = _alive](std::function<void()> f) {
        return [alive, f](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) f();
        };
    };
    if (_skillListPanel) {
        // The whole panel listens too, so a tap beside the list closes it just like the close
        // button.
        _skillListPanel->addTouchEventListener(onEnd([this] { skillListCloseButtonRespond(); }));
        bindButton("skillClose_Button", [this] { skillListCloseButtonRespond(); },
                   engine::ui::Button::kDefaultClickSound, _skillListPanel);
        _skillListView = findWidget<engine::ui::ListView>(kSkillListView, _skillListPanel);
        _kuangImage = findWidget<engine::ui::Widget>(kKuangImage, _skillListPanel);
        // Lifts the frame above siblings of a lower order in the same panel.
        if (_kuangImage) _kuangImage->setLocalZOrder(2);
        _wuHunNode1 = uilookup::seekWidget(_skillListPanel, kWuHunNode1);
        _wuHunNode2 = uilookup::seekWidget(_skillListPanel, kWuHunNode2);
        if (!_wuHunNode1) logMissingWidget(kWuHunNode1);
        if (!_wuHunNode2) logMissingWidget(kWuHunNode2);
    }
    if (_itemListPanel) {
        _itemListPanel->addTouchEventListener(onEnd([this] { itemListCloseButtonRespond(); }));
        bindButton("itemClose_Button", [this] { itemListCloseButtonRespond(); },
                   engine::ui::Button::kDefaultClickSound, _itemListPanel);
        _itemListView = findWidget<engine::ui::ListView>(kItemListView, _itemListPanel);
    }
    if (_middleDownPanel)
        bindButton(kCancelButton, [this] { cancelButtonRespond(); }, engine::ui::Button::kDefaultClickSound,
                   _middleDownPanel);
    engine::ui::Button* runAway = _leftDownPanel ? bindButton(kRunAwayButton, [this] { runAwayButtonRespond(); },
                                                              engine::ui::Button::kDefaultClickSound, _leftDownPanel)
                                                 : nullptr;
    if (auto* b = bindButton(kSkillButton, [this] { skillButtonRespond(); })) teach->addTeachNode(kSkillButton, b);
    if (auto* b = bindButton(kItemButton, [this] { itemButtonRespond(); })) teach->addTeachNode(kItemButton, b);
    // The button is only dimmed and still takes taps; runAwayButtonRespond then explains with a
    // tip why nothing happens.
    if (runAway && !FightDataManager::getInstance()->canRunAway()) runAway->setBright(false);

    for (engine::ui::ListView* list : {_skillListView, _itemListView}) {
        if (!list || !list->getParent()) continue;
        ScrollBar* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", list,
                                           SclBarDirection::VERTICAL);
        if (!bar) continue;
        // Places the bar 4 units right of the list at half its height, counting the list's
        // position as its lower left corner. A list at (20, 10) sized 300 by 200 gets its bar at
        // (324, 110).
        bar->setPosition(engine::Vec2(list->getPosition().x + list->getContentSize().width + 4,
                                      list->getPosition().y + list->getContentSize().height / 2));
        bar->addTouchEventListener([this](ScrollBar*, ScrollBar::TouchEventType t) { scrollBarTouchRespond(int(t)); });
        list->getParent()->addChild(bar, 2000);
    }
    return _layer;
}

void BattleUiLayer::scrollBarTouchRespond(int phase) {
    engine::log("%s", phase == 0 ? "BEGAN" : phase == 1 ? "MOVED" : "ENDED");
}

void BattleUiLayer::show() {
    if (!_layer) return;
    _layer->setVisible(true);
    _layer->setPosition(engine::Vec2(0, 0));
}

void BattleUiLayer::hide() {
    if (!_layer) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _layer->setVisible(false);
    // Besides being invisible the layer is moved a full screen to the lower left, for example to
    // (-1136, -640) on a view of 1136 by 640. Whoever brings it back has to undo both, as show()
    // does.
    _layer->setPosition(engine::Vec2(-visible.width, -visible.height));
}

void BattleUiLayer::showMineMenuByRoleController(RoleController* fighter, int chooseIndex) {
    show();
    setSelectedRoleController(fighter);
    auto* member = fighter ? dynamic_cast<HunshiDataManager*>(fighter->getRoleDataManager()) : nullptr;
    setSelectedHunShiDM(member);
    // A new fighter never lists the last one's soul, not even before its tab is chosen.
    setSelectedWuHunDM(member ? member->getCurrentWuhun() : nullptr);

    runHeadBaseInfoPanelShow();
    runItemListPanelAway();
    // Until a command is chosen, a tap on the field inspects a fighter.
    runBgPanelAway(BattleChooseRoleType_Check);
    initWuHunNode();
    setSelectedWuHunNode();
    // Index 1 opens the command buttons; any other value goes straight to the skill list, with the
    // left panel out of sight.
    if (chooseIndex == 1) {
        runLeftDownPanelShow();
        runRightDownPanelShow();
        runSkillListPanelAway();
    } else {
        initMineSkillList();
        runSkillListPanelShow();
        runLeftDownPanelAway();
        // The slide alone would let the panel be seen moving down from its open place, so it is
        // hidden at once.
        if (_leftDownPanel) _leftDownPanel->setVisible(false);
        runRightDownPanelShow();
        // Normally the left panel's slide pushes this event when it ends. On this path that slide
        // does not run, so the event is pushed directly.
        battleUiPushWaitEvent();
    }
    runMiddleDownPanelAway();
    if (_middleDownPanel) _middleDownPanel->setVisible(false);

    // The panels have been arranged by now; without a member record just the texts and pictures of
    // the head panel keep their old content.
    if (!member) {
        engine::log("BattleUiLayer: the fighter has no party-member record, the head panel stays");
        return;
    }
    setSelectedWuHunDM(member->getCurrentWuhun());
    int star = member->getStar();
    if (auto* t = findWidget<engine::ui::Text>("name_Text", _headPanel)) {
        t->setString(member->getName());
        t->setColor(DataManager::getStarColor(star));
    }
    if (auto* t = findWidget<engine::ui::TextBMFont>("lv_BitmapFontLabel", _headPanel))
        t->setString(std::to_string(member->getLevel()));
    if (auto* i = findWidget<engine::ui::ImageView>("head_Image", _headPanel)) i->loadTexture(member->getHeadFileName());
    if (auto* i = findWidget<engine::ui::ImageView>("headBg_Image", _headPanel))
        i->loadTexture("bottom_head_bg_" + std::to_string(star) + ".png");
    if (auto* i = findWidget<engine::ui::ImageView>("bgKuang_Image", _headPanel))
        i->loadTexture("bottom_head_bg_kuang_" + std::to_string(star) + ".png");
    // A type without a prototype record gives null, and the type picture then stays as it is.
    auto* type =
        PrototypeDataManager::getInstance()->getDataEntity<HunshiTypeData>("HunshiType", member->getHunshiType());
    if (auto* i = findWidget<engine::ui::ImageView>("hunshiType_Image", _headPanel))
        if (type) i->loadTexture(type->getTexture());
    // Joins current and maximum, so 80 of 120 reads "80/120".
    auto pair = [](int cur, int max) { return std::to_string(cur) + "/" + std::to_string(max); };
    if (auto* t = findWidget<engine::ui::TextBMFont>("shengming_BitmapFontLabel", _headPanel))
        t->setString(pair(member->getAttribute_cur(1), member->getAttribute(1)));
    if (auto* t = findWidget<engine::ui::TextBMFont>("hunli_BitmapFontLabel", _headPanel))
        t->setString(pair(member->getAttribute_cur(2), member->getAttribute(2)));
}

// ---- panel slides ----

void BattleUiLayer::slidePanel(engine::Node* panel, int stopTag, int tag, float fromY, float toY, bool show,
                               bool buttons, bool waitReply) {
    if (!panel) return;
    // Stops the slide in the opposite direction, or the two would pull the panel both ways.
    panel->stopActionByTag(stopTag);
    if (show) panel->setVisible(true);
    float x = panel->getPosition().x;
    // The slide starts from its fixed height wherever an interrupted one left the panel; x is
    // kept. The left panel, for instance, always rises from -200 to 0.
    panel->setPosition(engine::Vec2(x, fromY));
    // Buttons go deaf as soon as the panel starts to leave, so a second tap during the slide gives
    // no further command.
    if (buttons) setButtonsTouchable(panel, show);
    engine::FiniteTimeAction* move = engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, toY));
    engine::Action* action = move;
    if (waitReply)
        action = engine::Sequence::create(move, engine::CallFunc::create([alive = _alive, this] {
                                              if (*alive) battleUiPushWaitEvent();
                                          }));
    // The tag goes on the outer action. With waitReply that is the whole sequence, so stopping a
    // slide by its tag also cancels the wait event at its end.
    action->setTag(tag);
    panel->runAction(action);
}

void BattleUiLayer::runLeftDownPanelAway() {
    slidePanel(_leftDownPanel, kLeftDownShowTag, kLeftDownAwayTag, 0, -200, false, true, false);
}
void BattleUiLayer::runLeftDownPanelShow() {
    // The one slide that ends with the wait event: the menu counts as ready once the command
    // buttons have arrived.
    slidePanel(_leftDownPanel, kLeftDownAwayTag, kLeftDownShowTag, -200, 0, true, true, true);
}
void BattleUiLayer::runRightDownPanelAway() {
    slidePanel(_rightDownPanel, kRightDownShowTag, kRightDownAwayTag, 0, -200, false, true, false);
}
void BattleUiLayer::runRightDownPanelShow() {
    slidePanel(_rightDownPanel, kRightDownAwayTag, kRightDownShowTag, -200, 0, true, true, false);
    // The shop button's touches follow its function, not the panel.
    setButtonsFunctionState();
}
void BattleUiLayer::runHeadBaseInfoPanelAway() {
    slidePanel(_headPanel, kHeadShowTag, kHeadAwayTag, 0, -300, false, false, false);
}
void BattleUiLayer::runHeadBaseInfoPanelShow() {
    // show is false here, so the slide leaves visibility alone and the head panel is merely moved
    // in and out.
    slidePanel(_headPanel, kHeadAwayTag, kHeadShowTag, -300, 0, false, false, false);
}
void BattleUiLayer::runMiddleDownPanelAway() {
    slidePanel(_middleDownPanel, kMiddleDownShowTag, kMiddleDownAwayTag, 0, -300, false, false, false);
}
void BattleUiLayer::runMiddleDownPanelShow() {
    // Passing show as true undoes the hiding done when the menu was opened for a fighter.
    slidePanel(_middleDownPanel, kMiddleDownAwayTag, kMiddleDownShowTag, -300, 0, true, false, false);
}

void BattleUiLayer::runSkillListPanelAway() {
    if (!_skillListPanel) return;
    // The list panels switch at once instead of sliding. Touch goes off too, since the panel's own
    // listener would close it on a tap.
    _skillListPanel->setVisible(false);
    _skillListPanel->setTouchEnabled(false);
}
void BattleUiLayer::runSkillListPanelShow() {
    if (!_skillListPanel) return;
    _skillListPanel->setVisible(true);
    _skillListPanel->setTouchEnabled(true);
    if (auto* c = BattleController::getInstance()) c->resetFrame();
}
void BattleUiLayer::runItemListPanelAway() {
    if (!_itemListPanel) return;
    _itemListPanel->setVisible(false);
    _itemListPanel->setTouchEnabled(false);
}
void BattleUiLayer::runItemListPanelShow() {
    if (!_itemListPanel) return;
    _itemListPanel->setVisible(true);
    _itemListPanel->setTouchEnabled(true);
    if (auto* c = BattleController::getInstance()) c->resetFrame();
}

void BattleUiLayer::runBgPanelAway(BattleChooseRoleType type) {
    // "Away" means that the background stops taking touches; it is neither moved nor hidden. The
    // same call fixes what the next field tap means, so callers need not set the two separately.
    _chooseRoleType = type;
    if (_bgPanel) _bgPanel->setTouchEnabled(false);
}
void BattleUiLayer::runBgPanelShow() {
    // The choice type is deliberately left as it is: cancelButtonRespond reads it after this call
    // to find the way back.
    if (_bgPanel) _bgPanel->setTouchEnabled(true);
}

// ---- commands ----

void BattleUiLayer::setButtonsFunctionState() {
    if (!_shopButton) return;
    // Only state 1 opens the shop. Missing player data counts as closed, and the button is then
    // both hidden and deaf.
    bool open = DataManager::isInstance() &&
                DataManager::getInstance()->getPlayerDataManager() &&
                DataManager::getInstance()->getPlayerDataManager()->getFunctionState(kShopFunction) == 1;
    _shopButton->setVisible(open);
    _shopButton->setTouchEnabled(open);
}

void BattleUiLayer::shopButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) {
        int par1 = 0;
        // For this button the presence of the parameter is what counts; its value is not used.
        if (teachPar1(sender, par1))
            if (auto* c = BattleController::getInstance()) c->setTeach_NoDead(0);
    }
    // All phases are posted, not only the release handled above.
    postButtonTouch(101, int(type));
}

void BattleUiLayer::autoFightButtonRespond() {
    postButtonTouch(102, ButtonTouchEvent::kTouchEnded);
    hide();
    showAutoFightQuitUILayer();
}

void BattleUiLayer::showAutoFightQuitUILayer() {
    // The quit panel hangs beside the menu, not inside it: the menu is hidden during auto fight
    // and would hide its children as well. Without a parent there is no place for it.
    if (!_layer || !_layer->getParent()) return;
    engine::Node* parent = _layer->getParent();
    // One quit panel at a time: a revival during auto fight shows it again.
    parent->removeChildByName(kAutoQuitName, true);
    engine::Node* panel = BaseUI::createUiLayer(kAutoQuitFile);
    panel->setName(kAutoQuitName);
    parent->addChild(panel, _layer->getLocalZOrder());
    bindButton("close_Button", [this] { quitAutoFightButtonRespond(); }, engine::ui::Button::kDefaultClickSound,
               panel);
}

void BattleUiLayer::quitAutoFightButtonRespond() {
    // The panel goes from inside its own button's answer: leave it on the queue step.
    engine::runOnMainThread([alive = _alive] {
        if (*alive && isInstance()) getInstance()->quitAutoFightUILayer();
    });
    // Auto fight is switched off right away, even though the panel itself leaves a step later.
    sendAutoFightEvent(false);
}

void BattleUiLayer::quitAutoFightUILayer() {
    if (!_layer || !_layer->getParent()) return;
    if (engine::Node* panel = _layer->getParent()->getChildByName(kAutoQuitName)) panel->removeFromParent();
}

void BattleUiLayer::skillButtonRespond() {
    // The list is filled before it appears, so the last fighter's skills do not show through.
    initMineSkillList();
    runLeftDownPanelAway();
    runSkillListPanelShow();
}

void BattleUiLayer::itemButtonRespond() {
    initMineItemList();
    runLeftDownPanelAway();
    runItemListPanelShow();
}

void BattleUiLayer::skillListCloseButtonRespond() {
    // Closing without a pick returns to inspection, so a later field tap is not taken as a target.
    runBgPanelAway(BattleChooseRoleType_Check);
    runLeftDownPanelShow();
    runSkillListPanelAway();
}

void BattleUiLayer::itemListCloseButtonRespond() {
    runBgPanelAway(BattleChooseRoleType_Check);
    runLeftDownPanelShow();
    runItemListPanelAway();
}

void BattleUiLayer::standByButtonRespond() {
    postButtonTouch(103, ButtonTouchEvent::kTouchEnded);
    runBgPanelShow();
    runHeadBaseInfoPanelAway();
    runRightDownPanelAway();
    runLeftDownPanelAway();
    runSkillListPanelAway();
}

void BattleUiLayer::runAwayButtonRespond() {
    // Checked here as well because the dimmed button still reports taps.
    if (!FightDataManager::getInstance()->canRunAway()) {
        TipsUiLayer::getInstance()->showTips("此战斗不能逃跑", kTipSeconds);
        return;
    }
    postButtonTouch(105, ButtonTouchEvent::kTouchEnded);
    auto* c = BattleController::getInstance();
    // Fleeing concerns the whole party, so the fighters found at positions 1 to 9 all have their
    // order replaced, including those who had already chosen. This has to precede chooseOrder.
    if (c)
        for (int p = 1; p <= 9; ++p)
            if (RoleController* r = c->mineRoles().at(p)) r->setOrder(Order{-1, 0, 0});
    hide();
    if (c) c->chooseOrder(0);
}

void BattleUiLayer::cancelButtonRespond() {
    runBgPanelShow();
    runHeadBaseInfoPanelShow();
    runRightDownPanelShow();
    // Reopens the list from which the target choice began; in any other mode no list appears.
    if (_chooseRoleType == BattleChooseRoleType_Item) runItemListPanelShow();
    else if (_chooseRoleType == BattleChooseRoleType_Skill) runSkillListPanelShow();
    runMiddleDownPanelAway();
}

void BattleUiLayer::battleUiPushWaitEvent() { BaseUI::pushWaitEvent(2); }

void BattleUiLayer::sendBattleChooseOrderFinishEvent(int orderType, int campId, int orderId, int goalPanelTag) {
    postGameEvent<BattleChooseOrderFinishEvent>([&](BattleChooseOrderFinishEvent* e) {
        e->setRoleController(_selectedRoleController);
        e->setOrderType(static_cast<BattleChooseOrderType>(orderType));
        e->setCampId(campId);
        e->setOrderId(orderId);
        // The panel tag is passed on whole, with its camp offset, not reduced to a position.
        e->setGoalFightPos(goalPanelTag);
    });
}

void BattleUiLayer::sendAutoFightEvent(bool isAuto) {
    // The flag travels as a constructor argument of the event, so the filler has nothing to set.
    postGameEvent<AutoFightEvent>([](AutoFightEvent*) {}, isAuto);
}

void BattleUiLayer::sendAddDropItemsEvent(const engine::Vector<DropItemDataManager*>& drops, bool showTips) {
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(showTips);
        },
        Origin_Other);
}

void BattleUiLayer::showChatText(bool, const std::string& text, bool autoHide) {
    if (!_chatPanel) return;
    _chatPanel->setVisible(true);
    if (auto* t = findWidget<engine::ui::Text>(kChatText, _chatPanel)) t->setString(text);
    // Without autoHide the text stays up after this call.
    if (!autoHide || !_layer) return;
    // The delay runs on the menu's layer, so it ends together with it; the alive test covers the
    // object itself.
    _layer->runAction(engine::Sequence::create(engine::DelayTime::create(kChatSeconds),
                                               engine::CallFunc::create([alive = _alive, this] {
                                                   if (*alive && _chatPanel) _chatPanel->setVisible(false);
                                               })));
}

// ---- target choice, inspection, capture ----

void BattleUiLayer::handleBattleChooseRoleEvent(BattleChooseRoleEvent* event) {
    int camp = event->getCampId(), tag = event->getFightPos();
    // A camp or position of -1 stands for a tap on empty ground.
    if (camp == -1 || tag == -1) {
        if (_chooseRoleType == BattleChooseRoleType_Check) {
            // Only an open inspection is closed. The tap then brings the whole menu back, which
            // BattleCheckUILayer's hide leaves to this class.
            if (BattleCheckUILayer::isInstance()) {
                BattleCheckUILayer::getInstance()->hide();
                show();
                runHeadBaseInfoPanelShow();
                runLeftDownPanelShow();
                runRightDownPanelShow();
            }
            _checkPanelTag = 0;
        } else if (_chooseRoleType == BattleChooseRoleType_Catch) {
            engine::log("收服点空地儿，应该返回选红包界面");
        }
        return;
    }
    switch (_chooseRoleType) {
        case BattleChooseRoleType_Item:
            runBgPanelShow();
            sendBattleChooseOrderFinishEvent(BattleChooseOrderType_Item, camp, _selectedItemKid, tag);
            runMiddleDownPanelAway();
            break;
        case BattleChooseRoleType_Skill: {
            float delay = 0;
            HunshiDataManager* member = _selectedHunShiDM;
            if (member && member->getRoleType() == 1 && _selectedWuHunDM && _selectedRoleController) {
                WuhunDataManager* current = member->getCurrentWuhun();
                // Souls are compared by key id, not by pointer. If the skill belongs to another
                // soul than the current one, the fighter changes first and the order waits
                // kSoulChangeSeconds; otherwise the delay stays 0.
                if (!current || current->getKeyId() != _selectedWuHunDM->getKeyId()) {
                    _selectedRoleController->changeWuhun(_selectedWuHunDM);
                    delay = kSoulChangeSeconds;
                }
            }
            runBgPanelShow();
            runMiddleDownPanelAway();
            auto* c = BattleController::getInstance();
            if (!c) break;
            // Camp and tag are copied into the step because the event may be gone when the delay
            // ends.
            c->delayDo(delay, [alive = _alive, this, camp, tag] {
                if (*alive) sendBattleChooseOrderFinishEvent(BattleChooseOrderType_Skill, camp, _selectedSkillUid, tag);
            });
            break;
        }
        case BattleChooseRoleType_Check: showBattleCheckUILayer(camp, tag); break;
        default: break;
    }
}

void BattleUiLayer::showBattleCheckUILayer(int campId, int panelTag) {
    // Kept for the capture order, which is sent long after this tap and needs the same target.
    _checkPanelTag = panelTag;
    auto* c = BattleController::getInstance();
    if (!c) return;
    RoleController* role = nullptr;
    int kind = 0;
    if (campId == 1) {
        // Tags carry the camp as an offset: 14 is position 4 of the own side, and 23 is position 3
        // of the enemy.
        role = c->getMineRoles().at(panelTag - 10);
        kind = 1;
    } else if (campId == 2) {
        role = c->getEnemyRoles().at(panelTag - 20);
        int type = role ? role->getRoleDataManager()->getRoleType() : 0;
        // An enemy of role type 1 opens as kind 2 and one of type 2 as kind 3; other types give 0.
        kind = type == 1 ? 2 : type == 2 ? 3 : 0;
    } else {
        return;
    }
    // An empty place leaves the menu as it is, since hiding comes after this test.
    if (!role) return;
    hide();
    BattleCheckUILayer::getInstance()->show(role, kind);
}

void BattleUiLayer::shouFuButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (!FightDataManager::getInstance()->canCatch()) {
        TipsUiLayer::getInstance()->showTips("此战斗不能收服。", kTipSeconds);
        return;
    }
    int par1 = 0;
    // In the tutorial the parameter's value is handed to the controller before the chooser opens,
    // so it is in place before the capture is attempted.
    if (teachPar1(sender, par1))
        if (auto* c = BattleController::getInstance()) c->setTeach_CatchSucceed(par1);
    BattleItemSelectUILayer::getInstance()->show(1);
}

void BattleUiLayer::handleSelectItemUISelectedEvent(SelectItemUISelectedEvent* event) {
    int kid = event->getItemKid();
    // The chooser was closed without a pick, so the inspection stays open for another try.
    if (kid == -1) return;
    _selectedItemKid = kid;
    // hide() is used because it does not bring the order menu back; the capture effect comes next.
    BattleCheckUILayer::getInstance()->hide();
    hide();
    // The remainder gives the effect its number: 113002 % 113000 is 2.
    showShouFuEffectUILayer(kid % kCatchItemBase);
    if (SoundPlayer::isInstance()) SoundPlayer::getInstance()->playEffectMusic(kCatchSound);
}

void BattleUiLayer::showShouFuEffectUILayer(int n) { ShouFuEffectUILayer::getInstance()->show(n); }

void BattleUiLayer::handleShouFuEffectDoneEvent(ShouFuEffectDoneEvent*) {
    engine::Vector<DropItemDataManager*> drops;
    // A count of -1 takes one piece of the used item away, whether or not the capture then
    // succeeds; the false below keeps reward tips from showing for it.
    drops.pushBack(DropItemDataManager::create(_selectedItemKid, -1));
    sendAddDropItemsEvent(drops, false);
    // Camp 2 is fixed, as the capture button belongs to the enemy inspection. The tag is the one
    // stored when that inspection opened.
    sendBattleChooseOrderFinishEvent(BattleChooseOrderType_Catch, 2, _selectedItemKid, _checkPanelTag);
}

void BattleUiLayer::handleBattleResurgenceEvent(BattleResurgenceEvent*) {
    auto* c = BattleController::getInstance();
    // Outside auto fight there is nothing to quit, so no panel is shown.
    if (c && c->getIsAutoFight()) showAutoFightQuitUILayer();
}

void BattleUiLayer::handleFunctionStateChangeEvent(FunctionStateChangeEvent*) { setButtonsFunctionState(); }
