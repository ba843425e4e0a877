// The order menu's martial-soul tabs, skill list, item list and info bubbles.
#include <algorithm>
#include <vector>

#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/ui/ScrollView.h"

namespace {
// Ids that initMineItemList leaves out even when their use type would admit them.
const int kCatchItems[] = {113001, 113002, 113003};
// Compared with std::string::size(), which counts bytes and not characters. A common Chinese
// character takes three bytes in UTF-8, so five of them (15) keep the layout's font size and six
// (18) get the smaller one.
const size_t kLongNameBytes = 17;
const float kLongNameFontSize = 24;
// The two names differ so that closing one kind of bubble leaves the other alone.
const char* const kSkillBubble = "skillInfoNode";
const char* const kItemBubble = "infoNode";

// Searches below the given row, which matters because cloned rows repeat the same widget names.
// The result can be null, and callers test it.
template <class W>
W* child(engine::Node* row, const char* name) {
    return uilookup::seekWidget<W>(row, name);
}

// Accepts null so that a lookup result can be passed straight in.
void setShown(engine::Node* n, bool on) {
    if (n) n->setVisible(on);
}

// Wraps an answer so that it runs only when a touch ends on the widget. The shared flag is
// captured by value and so stays readable even if the layer is gone; it is tested before f,
// because the answers passed in capture the layer's this pointer.
engine::ui::Widget::ccWidgetTouchCallback onEnd(const std::shared_ptr<bool>& alive,
                                                std::function<void(engine::Ref*)> f) {
    return [alive, f](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) f(s);
    };
}
}  // namespace

// ---- martial-soul tabs ----

void BattleUiLayer::initWuHunNode() {
    HunshiDataManager* member = _selectedHunShiDM;
    // No fighter data is handled as a fighter with no souls, so the code below has a single empty
    // case.
    engine::Vector<WuhunDataManager*> souls = member ? member->getWuhunList() : engine::Vector<WuhunDataManager*>();
    if (souls.empty()) engine::log("BattleUiLayer: the fighter has no martial soul, its tab stays empty");
    if (_wuHunNode1) {
        if (auto* touch = child<engine::ui::Widget>(_wuHunNode1, "root_Panel"))
            touch->addTouchEventListener(onEnd(_alive, [this](engine::Ref*) { wuHunNode1Respond(); }));
        // Null is passed on purpose when there is no soul: it clears the name that the previous
        // fighter left in the tab.
        setWuHunNodeData(_wuHunNode1, souls.empty() ? nullptr : souls.at(0), true);
    }
    if (_wuHunNode2) {
        // The second tab needs two souls. With one soul it is hidden and its touch switched off
        // together; a third soul would get no tab, as only positions 0 and 1 are read.
        bool two = souls.size() >= 2;
        _wuHunNode2->setVisible(two);
        auto* touch = child<engine::ui::Widget>(_wuHunNode2, "root_Panel");
        if (touch) touch->setTouchEnabled(two);
        if (two) {
            if (touch) touch->addTouchEventListener(onEnd(_alive, [this](engine::Ref*) { wuHunNode2Respond(); }));
            setWuHunNodeData(_wuHunNode2, souls.at(1), false);
        }
    }
}

void BattleUiLayer::setWuHunNodeData(engine::Node* tab, WuhunDataManager* soul, bool) {
    auto* head = child<engine::ui::ImageView>(tab, "head_Image");
    auto* name = child<engine::ui::Text>(tab, "name_Text");
    // A missing soul and a soul without a data row end the same way: the name is blanked and the
    // head picture stays as it was.
    WuhunData* row = soul ? soul->getWuhunData() : nullptr;
    if (!row) {
        if (name) name->setString("");
        return;
    }
    // The picture path comes from the DataManager instance, hence the test; the star colour below
    // is a static call and needs none.
    if (head && DataManager::isInstance()) head->loadTexture(DataManager::getInstance()->getWuHunHeadTexture(row->getKeyId()));
    if (name) {
        name->setString(row->getName());
        name->setColor(DataManager::getStarColor(row->getStar()));
    }
}

void BattleUiLayer::setSelectedWuHunNode() {
    // Finds the fighter's current soul by uid and turns its list position into a tab number, so
    // position 1 becomes tab 2. If no uid matches, the tabs and the selected soul stay unchanged.
    HunshiDataManager* member = _selectedHunShiDM;
    if (!member) return;
    engine::Vector<WuhunDataManager*> souls = member->getWuhunList();
    for (size_t i = 0; i < souls.size(); ++i)
        if (souls.at(i)->getUId() == member->getCurrentWuhunUId()) {
            setSelectedWuHunNodeByIndex(int(i) + 1);
            return;
        }
}

void BattleUiLayer::setSelectedWuHunNodeByIndex(int n) {
    // Other numbers are dropped here, so a current soul at position 2 or later, which arrives as 3
    // or more, changes nothing.
    if (n != 1 && n != 2) return;
    engine::Node* on = n == 1 ? _wuHunNode1 : _wuHunNode2;
    engine::Node* off = n == 1 ? _wuHunNode2 : _wuHunNode1;
    // The frame image lies between the tabs. With the frame at order 5 the chosen tab gets 6 and
    // the other 4; without a frame the base is 2, giving 3 and 1.
    int frame = _kuangImage ? _kuangImage->getLocalZOrder() : 2;
    if (on) {
        on->setScale(1.0f);
        on->setLocalZOrder(frame + 1);
        setShown(uilookup::seekWidget(on, "selected_Image"), true);
    }
    if (off) {
        off->setScale(0.8f);
        off->setLocalZOrder(frame - 1);
        setShown(uilookup::seekWidget(off, "selected_Image"), false);
    }
    // Tabs count from 1 and souls from 0, so tab 2 selects soul index 1. This runs even if a tab
    // node is missing.
    if (_selectedHunShiDM) setSelectedWuHunDM(_selectedHunShiDM->getWuhunWithIndex(n - 1));
}

void BattleUiLayer::wuHunNode1Respond() {
    // The soul has to be selected before the rebuild, because initMineSkillList takes the soul's
    // uid from the selection.
    setSelectedWuHunNodeByIndex(1);
    initMineSkillList();
}

void BattleUiLayer::wuHunNode2Respond() {
    setSelectedWuHunNodeByIndex(2);
    initMineSkillList();
}

// ---- skill list ----

engine::ui::Widget* BattleUiLayer::getBattleMenuSkillItem() {
    // Loads the layout anew and returns its root panel as a pattern for cloning, or null if the
    // panel isn't found. The BaseUI:: prefix is required: this class declares a createUiLayer
    // without parameters, which hides the base one that takes a file name.
    return findWidget<engine::ui::Widget>("root_Panel", BaseUI::createUiLayer(kSkillItemFile));
}

void BattleUiLayer::initMineSkillList() {
    if (!_skillListView) return;
    // Clearing comes before the other checks, so a missing fighter or pattern leaves an empty list
    // and not the previous fighter's skills.
    _skillListView->removeAllItems();
    engine::ui::Widget* model = getBattleMenuSkillItem();
    HunshiDataManager* member = _selectedHunShiDM;
    if (!model || !member) return;

    engine::ui::Widget* standBy = model->clone();
    // Tag 0 marks the stand-by row; skill rows carry the skill's uid. The info answer tells them
    // apart by this value.
    standBy->setTag(0);
    if (auto* t = child<engine::ui::Text>(standBy, "name_Text")) t->setString("防御");
    setShown(uilookup::seekWidget(standBy, "hunli_Text"), true);
    // Stand-by shows a cost of 0, and its cool-down widgets are hidden outright since no skill
    // lies behind the row.
    if (auto* l = child<engine::ui::TextBMFont>(standBy, "hunli_BitmapFontLabel")) {
        l->setString("0");
        l->setVisible(true);
    }
    setShown(uilookup::seekWidget(standBy, "coolDownBg_Image"), false);
    setShown(uilookup::seekWidget(standBy, "coolDown_BitmapFontLabel"), false);
    standBy->setTouchEnabled(true);
    standBy->addTouchEventListener(onEnd(_alive, [this](engine::Ref*) { standByButtonRespond(); }));
    if (auto* info = child<engine::ui::Button>(standBy, "skillInfo_Button")) {
        info->setTag(0);
        info->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
            skillInfoButtonRespond(s, t);
        });
    }
    _skillListView->pushBackCustomItem(standBy);

    // With no soul selected the query is made with uid 0.
    int soulUid = _selectedWuHunDM ? _selectedWuHunDM->getUId() : 0;
    // Read once per build, so the cost colours show the energy at that moment. A later change
    // needs a rebuild to show, though a tap checks the energy again.
    int energy = member->getAttribute_cur(2);
    for (HunjiDataManager* skill : member->getHunjiList_Active_On(soulUid)) {
        HunjiData* row = skill->getHunjiData();
        // A skill without its data row has no name or cost to show and gets no list row.
        if (!row) continue;
        engine::ui::Widget* item = model->clone();
        int uid = skill->getUId();
        item->setTag(uid);
        _skillListView->pushBackCustomItem(item);
        if (auto* t = child<engine::ui::Text>(item, "name_Text")) {
            t->setString(row->getName());
            if (row->getName().size() > kLongNameBytes) t->setFontSize(kLongNameFontSize);
        }
        int coolDown = skill->getCoolDown();
        if (auto* l = child<engine::ui::TextBMFont>(item, "hunli_BitmapFontLabel")) {
            l->setString(std::to_string(row->getHunliCost()));
            // Red only when the cost is strictly higher: with energy 30 a cost of 30 stays white
            // and 31 turns red.
            l->setColor(energy < row->getHunliCost() ? DataManager::FONT_COLOR_RED : engine::Color3B(255, 255, 255));
            // Cost and cool-down take turns. At cool-down 0 the cost and its caption show; at 3
            // they are hidden and the cool-down background appears.
            l->setVisible(coolDown == 0);
        }
        if (auto* l = child<engine::ui::TextBMFont>(item, "coolDown_BitmapFontLabel"))
            l->setString(std::to_string(coolDown));
        setShown(uilookup::seekWidget(item, "hunli_Text"), coolDown == 0);
        setShown(uilookup::seekWidget(item, "coolDownBg_Image"), coolDown > 0);
        // Rows stay touchable while cooling down or too costly, so that the tap can explain the
        // refusal with a tip.
        item->setTouchEnabled(true);
        item->addTouchEventListener(onEnd(_alive, [this](engine::Ref* s) { skillMenuItemRespond(s); }));
        if (auto* info = child<engine::ui::Button>(item, "skillInfo_Button")) {
            info->setTag(uid);
            info->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
                skillInfoButtonRespond(s, t);
            });
        }
        // The name is built from the data row's key id, while the tag holds the uid. Registration
        // is repeated at each build because the earlier row widgets were removed from the list.
        std::string name = "skillItem_" + std::to_string(row->getKeyId());
        item->setName(name);
        TeachManager::getInstance()->addTeachNode(name, item);
    }
    _skillListView->refreshView();
}

void BattleUiLayer::skillMenuItemRespond(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::ui::Widget*>(sender);
    HunshiDataManager* member = _selectedHunShiDM;
    if (!row || !member) return;
    int uid = row->getTag();
    // The skill is looked up again by uid, so the row need not hold a pointer to it.
    HunjiDataManager* skill = member->getHunji(uid);
    HunjiData* data = skill ? skill->getHunjiData() : nullptr;
    if (!data) {
        engine::log("BattleUiLayer: no skill %d on the fighter", uid);
        return;
    }
    // All refusals return before a panel moves, leaving the menu open for another choice.
    // Cool-down is tested first, so a skill that is both cooling and too costly shows only the
    // cool-down tip.
    if (skill->getCoolDown() != 0) {
        TipsUiLayer::getInstance()->showTips("魂技正在冷却中", kTipSeconds);
        return;
    }
    // The fighter's live energy takes precedence; the data's attribute, which coloured the list,
    // serves only when no controller is selected.
    int energy = _selectedRoleController ? _selectedRoleController->getCurEnergy() : member->getAttribute_cur(2);
    if (energy < data->getHunliCost()) {
        TipsUiLayer::getInstance()->showTips("魂力不足", kTipSeconds);
        return;
    }
    runBgPanelAway(BattleChooseRoleType_Skill);
    runSkillListPanelAway();
    runHeadBaseInfoPanelAway();
    runMiddleDownPanelShow();
    runRightDownPanelAway();
    // Stored before the target check, so getSelectedSkillUid already gives this skill while
    // checkCanChooseRole runs.
    _selectedSkillUid = uid;
    if (_selectedRoleController) _selectedRoleController->checkCanChooseRole(uid);
}

// ---- item list ----

bool BattleUiLayer::isThisItemCanUse(const ItemData* item) {
    // Only use types 1 and 3 pass. Refusing null here also lets the item list read names from the
    // data without testing it again.
    return item && (item->getUseType() == 1 || item->getUseType() == 3);
}

engine::ui::Widget* BattleUiLayer::getBattleMenuItemItem() {
    return findWidget<engine::ui::Widget>("root_Panel", BaseUI::createUiLayer(kItemItemFile));
}

void BattleUiLayer::initMineItemList() {
    if (!_itemListView) return;
    // As in the skill list, the old rows go first, so each early return below leaves an empty
    // list.
    _itemListView->removeAllItems();
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (!player) return;
    std::vector<ItemDataManager*> stacks;
    for (auto& kv : player->getItemMap()) {
        ItemData* item = kv.second->getItemData();
        int kid = kv.first;
        if (!isThisItemCanUse(item)) continue;
        if (std::find(std::begin(kCatchItems), std::end(kCatchItems), kid) != std::end(kCatchItems)) continue;
        stacks.push_back(kv.second);
    }
    // Rows are ordered by ascending item id, so the display doesn't depend on the order in which
    // the map is walked.
    std::sort(stacks.begin(), stacks.end(), [](ItemDataManager* a, ItemDataManager* b) {
        return a->getItemId() < b->getItemId();
    });
    // With nothing to show, the row layout isn't loaded at all.
    if (stacks.empty()) return;
    engine::ui::Widget* model = getBattleMenuItemItem();
    if (!model) return;
    auto* teach = TeachManager::getInstance();
    for (ItemDataManager* stack : stacks) {
        int kid = stack->getItemId();
        engine::ui::Widget* row = model->clone();
        row->setTag(kid);
        _itemListView->pushBackCustomItem(row);
        if (auto* t = child<engine::ui::Text>(row, "name_Text")) t->setString(stack->getItemData()->getName());
        if (auto* l = child<engine::ui::TextBMFont>(row, "count_BitmapFontLabel"))
            l->setString(std::to_string(stack->getCount()));
        if (auto* i = child<engine::ui::ImageView>(row, "icon_Image"))
            i->loadTexture(DataManager::getInstance()->getDropItemIconTexture(kid));
        if (auto* info = child<engine::ui::Button>(row, "itemInfo_Button")) {
            info->setTag(kid);
            info->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) {
                itemInfoButtonRespond(s, t);
            });
        }
        // Registers the row under the name it has before setName, and again below under its own,
        // such as item_101 for id 101. The setName call must stay between the two.
        teach->addTeachNode(row->getName(), row);
        row->setTouchEnabled(true);
        row->addTouchEventListener(onEnd(_alive, [this](engine::Ref* s) { itemMenuItemRespond(s); }));
        std::string name = "item_" + std::to_string(kid);
        row->setName(name);
        teach->addTeachNode(name, row);
    }
    _itemListView->refreshView();
}

void BattleUiLayer::itemMenuItemRespond(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::ui::Widget*>(sender);
    if (!row) return;
    // No count or cost is tested on this path; the usable items were already picked out when the
    // list was built.
    runBgPanelAway(BattleChooseRoleType_Item);
    runHeadBaseInfoPanelAway();
    runItemListPanelAway();
    runMiddleDownPanelShow();
    runRightDownPanelAway();
    // Set ahead of the target check for the same reason as the skill uid.
    _selectedItemKid = row->getTag();
    if (_selectedRoleController) _selectedRoleController->checkCanUseItemRole(_selectedItemKid);
}

// ---- info bubbles ----

void BattleUiLayer::showInfoBubble(engine::ui::Widget* button, const std::string& name, const std::string& text) {
    if (!_layer || !button) return;
    // Removes a bubble still open under this name, so repeated presses don't pile up.
    _layer->removeChildByName(name, true);
    engine::Node* bubble = BaseUI::createUiLayer(kInfoFile);
    bubble->setName(name);
    if (auto* t = child<engine::ui::Text>(bubble, "info_Text")) t->setString(text);
    engine::Node* bg = uilookup::seekWidget(bubble, "bg_Image");
    // Without a background image the half width counts as 0 and the bubble moves aside only by a
    // third of the button.
    float half = bg ? bg->getContentSize().width / 2 : 0;
    // A button's position is relative to its parent, here inside a list row, so it is converted to
    // world space before it is compared with the screen centre.
    engine::Vec2 p = button->getParent() ? button->getParent()->convertToWorldSpace(button->getPosition())
                                         : button->getPosition();
    float third = button->getContentSize().width / 3;
    // The bubble opens towards the middle of the screen. With the centre at 480, a bubble 300 wide
    // and a button 60 wide, a button at 800 gives 800 - 150 - 20 = 630, and one at 200 gives 370.
    // A button exactly at the centre opens to the right.
    float x = p.x > VisibleRect::center().x ? p.x - half - third : p.x + half + third;
    bubble->setPosition(engine::Vec2(x, p.y));
    _layer->addChild(bubble);
}

void BattleUiLayer::skillInfoButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        std::string text;
        int uid = button->getTag();
        // Stand-by has no skill record, so its text comes from the text table.
        if (uid == 0) {
            text = TextUtil::getInstance()->getText("battleStandbyText");
        } else {
            // If the skill or its data is missing, this is logged and the bubble still opens, with
            // empty text.
            HunjiDataManager* skill = _selectedHunShiDM ? _selectedHunShiDM->getHunji(uid) : nullptr;
            if (skill && skill->getHunjiData()) text = skill->getHunjiData()->getDes();
            else engine::log("BattleUiLayer: no skill %d to describe", uid);
        }
        showInfoBubble(button, kSkillBubble, text);
    } else if (type != engine::ui::Widget::TouchEventType::MOVED && _layer) {
        // MOVED is excluded so that the bubble survives a sliding finger; ended and cancelled both
        // remove it.
        _layer->removeChildByName(kSkillBubble, true);
    }
}

void BattleUiLayer::itemInfoButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        // The text comes from the Item prototype table by the id in the tag, not from the player's
        // stack, so it doesn't depend on how many the player holds.
        auto* row = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", button->getTag());
        if (!row) engine::log("BattleUiLayer: no Item row %d, the bubble is empty", button->getTag());
        showInfoBubble(button, kItemBubble, row ? row->getDes() : std::string());
    } else if (type != engine::ui::Widget::TouchEventType::MOVED && _layer) {
        // Must use the name given at the press, or the bubble would stay on the layer.
        _layer->removeChildByName(kItemBubble, true);
    }
}
