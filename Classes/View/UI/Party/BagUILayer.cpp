/*
 * Builds the bag screen from its layout and keeps its rows in step with the player's item stacks.
 * A row carries its item's key id as its tag, and the selection, the info text, the buttons and
 * the use of an item all look the stack up again through that tag. Choosing a tab refills the
 * list; a tap on a button leads to useItem(), which posts an event, opens the role chooser or
 * shows a tip. The chooser answers through SelectRoleUISelectedEvent, after which the use is
 * posted for that role. Events about used, added or combined items then refresh the rows in place.
 */
#include "View/UI/Party/BagUILayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

namespace {
constexpr int kGold = 900001;
constexpr int kFragmentType = 7;
const engine::Color3B kShortColor(255, 0, 0);

// Null while there is no DataManager, so callers check the result before they read items or gold.
PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// tagButtonsRespond() reads the tab number back from index 4 of this name, so the prefix has to
// stay four characters long and the tab a single digit.
std::string tabButtonName(int tab) { return "tag_" + std::to_string(tab) + "_Button"; }

// Gives 0 when the table has no row for the item; a count compared with that is enough.
int fragmentNeed(int itemKid) {
    auto* row = recordRow<HunLingSuiPianData>("HunLingSuiPian", itemKid);
    return row ? row->getNeedCount() : 0;
}
}  // namespace

BagUILayer::BagUILayer() {
    GAME_EVENT_LISTEN(SelectRoleUISelectedEvent, this, handleSelectRoleUISelectedEvent);
    GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent);
    GAME_EVENT_LISTEN(AddItemEvent, this, handleAddItemEvent);
    GAME_EVENT_LISTEN(UseItemEvent, this, handleUseItemEvent);
    GAME_EVENT_LISTEN(HunShiLevelUpEvent, this, handleHunShiLevelUpEvent);
    GAME_EVENT_LISTEN(HunLingHeChengEvent, this, handleHunLingHeChengEvent);
}

BagUILayer::~BagUILayer() {
    // The listeners were registered with this object as target, so they have to go before it does.
    GameEvent::removeAllGameEventListener(this);
    if (_roleDM) _roleDM->release();
    _roleDM = nullptr;
}

void BagUILayer::setRoleDM(RoleDataManager* role) {
    if (role == _roleDM) return;
    // The new role is retained before the old one is released, and the early return above leaves
    // the count alone when the same role is set again.
    if (role) role->retain();
    if (_roleDM) _roleDM->release();
    _roleDM = role;
}

int BagUILayer::tabOfItemType(int type) {
    switch (type) {
        case 1: case 5: case 6: return 1;
        case 2: return 2;
        case 7: return 3;
        case 3: return 4;
        case 4: return 5;
        // Tabs are numbered from 1, so a kind that ends here matches none of them and is left out
        // of the list.
        default: return 0;
    }
}

engine::Node* BagUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    initUI();
    return _layer;
}

engine::Node* BagUILayer::createUiLayer(BagType type) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Has to be set before initUI(), which hides tabs by bag type and fills the first list through
    // the same filter. initData() comes after it because it reads the selection which that fill
    // left behind.
    _bagType = type;
    initUI();
    initData();
    if (_bagType == BagType_Village) pushVillagePauseEvent(1);
    refreshMoneyProjectNode();
    return _layer;
}

void BagUILayer::destroyUiLayer() {
    // Copied first, since no member may be read once destroyInstance() has run. The pause that
    // createUiLayer() pushed for the village bag is lifted here; a battle bag pushed none.
    const BagType type = _bagType;
    destroyInstance();
    if (type == BagType_Village) pushVillagePauseEvent(0);
}

void BagUILayer::setButtonShown(engine::ui::Button* button, bool shown) {
    if (!button) return;
    button->setVisible(shown);
    // Touch goes together with visibility, so a hidden button takes no taps.
    button->setTouchEnabled(shown);
}

void BagUILayer::initUI() {
    if (auto* use = findWidget<engine::ui::Button>("use_Button")) TeachManager::getInstance()->addTeachNode("use_Button", use);
    bindButton("use_Button", [this] { useButtonRespond(); });
    bindButton("heCheng_Button", [this] { heChengButtonRespond(); });
    for (int tab = 1; tab <= kTabCount; ++tab) {
        const std::string name = tabButtonName(tab);
        // The battle bag offers tab 1 alone; the other tab buttons are hidden and get no handler.
        if (_bagType == BagType_Battle && tab > 1) {
            setButtonShown(findWidget<engine::ui::Button>(name), false);
            continue;
        }
        bindButton(name, [this, name] { tagButtonsRespond(name); });
    }
    _bgNode = findWidget<engine::Node>("bg_ProjectNode");
    if (_bgNode) bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound, _bgNode);
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _useButton = findWidget<engine::ui::Button>("use_Button");
    _heChengButton = findWidget<engine::ui::Button>("heCheng_Button");
    setButtonShown(_heChengButton, _currentTab == kFragmentTab);
    setButtonShown(_useButton, _currentTab != kFragmentTab);
    // The list and the button pointers have to be looked up before this call, which fills the list
    // of the starting tab.
    selectTagButton(_currentTab);
    runPopupAction(nullptr);
    runLOLCatAction();
}

void BagUILayer::initData() {
    engine::ui::Widget* row = getSelectedRow();
    if (!row) {
        if (_infoText) _infoText->setString("");
        setButtonShown(_useButton, false);
        setButtonShown(_heChengButton, false);
    } else {
        // The tag is the item's key id, kept so that the chooser's answer can be matched to the
        // item later.
        _selectedKeyId = row->getTag();
        setSelectedItemStatus();
        // The buttons follow the first row's item from the start, so an item
        // the bag may not use is never offered.
        refreshInfoText();
    }
    partywidgets::addScrollBar(_itemListView, 4);
}

engine::ui::Widget* BagUILayer::getSelectedRow() const {
    if (!_itemListView) return nullptr;
    const ssize_t index = _itemListView->getCurSelectedIndex();
    // The list may report no selection or an index beyond the rows that are left; both give null,
    // which callers take as nothing selected.
    if (index < 0 || index >= ssize_t(_itemListView->getItems().size())) return nullptr;
    return _itemListView->getItem(index);
}

void BagUILayer::selectTagButton(int tab) {
    // Has to run before _currentTab changes, because it compares the two to see whether the tab
    // really switches. Info text and buttons are not touched here; callers follow up with
    // refreshInfoText() or initData().
    runTagButtonsAction(tab);
    _currentTab = tab;
    itemListViewInitByTagIndex(tab);
    if (_itemListView) _itemListView->scrollToTop(0.1f, false);
    // On an empty tab the earlier key id stays as it was.
    if (engine::ui::Widget* row = getSelectedRow()) _selectedKeyId = row->getTag();
}

void BagUILayer::runTagButtonsAction(int tab) {
    const int bgZ = _bgNode ? _bgNode->getLocalZOrder() : 0;
    for (int i = 1; i <= kTabCount; ++i) {
        auto* button = findWidget<engine::ui::Button>(tabButtonName(i));
        if (!button) continue;
        if (engine::Node* off = uilookup::seekWidget(button, "select_Sprite_" + std::to_string(i)))
            off->setVisible(i != tab);
        if (engine::Node* on = uilookup::seekWidget(button, "selected_Sprite_" + std::to_string(i)))
            on->setVisible(i == tab);
        button->setBright(i == tab);
        // The chosen tab lies above the frame, the others behind it.
        if (tab != _currentTab) button->setLocalZOrder(i == tab ? bgZ + 1 : bgZ - 1);
    }
}

void BagUILayer::itemListViewInitByTagIndex(int tab) {
    if (!_itemListView) return;
    PlayerDataManager* player = savedPlayer();
    std::vector<ItemDataManager*> stacks;
    if (player) {
        engine::Map<int, ItemDataManager*> held = player->getItemMap();
        for (const auto& entry : held) {
            ItemData* item = entry.second->getItemData();
            // Stacks without item data are dropped here, which lets the sort below read the key id
            // without a check.
            if (!item || tabOfItemType(item->getType()) != tab) continue;
            if (_bagType == BagType_Battle && !isThisItemCanUse(item)) continue;
            stacks.push_back(entry.second);
        }
        // Rows go by ascending key id; TeachManager may then reorder them, so its call has to
        // follow the sort.
        std::sort(stacks.begin(), stacks.end(), [](ItemDataManager* a, ItemDataManager* b) {
            return a->getItemData()->getKeyId() < b->getItemData()->getKeyId();
        });
        TeachManager::getInstance()->sortItemDataByTeachKeyId(stacks);
        for (auto* s : stacks) s->retain();  // the map copy goes at the end of this block
    }
    _itemListView->removeAllItems();
    if (auto* none = findWidget<engine::Node>("noneTip_Text")) none->setVisible(stacks.empty());
    engine::ui::Widget* model = stacks.empty() ? nullptr : partywidgets::loadRowTemplate(kItemLayoutFile);
    // The template's own count colour is remembered, because setCountLabel() paints short fragment
    // counts red and needs a colour to go back to.
    if (model)
        if (engine::Node* count = uilookup::seekWidget(model, "itemCount_BitmapFontLabel"))
            _countColor = count->getColor();
    for (auto* stack : stacks) {
        if (model) setListViewItem(newRow(model, stack->getItemData()->getKeyId(), false), stack);
        // Pairs with the retain above, and runs even when the template failed to load and no row
        // was made.
        stack->release();
    }
    // The flag is captured by value and tested before this object is used, so a touch that arrives
    // after the bag has gone does nothing.
    _itemListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_START) itemTouchedRespond();
    });
    _itemListView->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType) {});
    _itemListView->refreshView();
    setSelectedItemStatus();
}

engine::ui::Widget* BagUILayer::newRow(engine::ui::Widget* model, int itemKid, bool layOut) {
    engine::ui::Widget* row = model->clone();
    // The tag links the row to its stack: selection, refresh and duplicate checks go by it. Item
    // 111001 gets the tag 111001 and the name chooseItem_111001, under which setListViewItem()
    // registers it with TeachManager.
    row->setTag(itemKid);
    char name[32];
    std::snprintf(name, sizeof name, "chooseItem_%d", itemKid);
    row->setName(name);
    row->setTouchEnabled(true);
    // A whole fill lays the list out once at its end, not once a row.
    if (layOut) _itemListView->pushBackCustomItem(row);
    else _itemListView->addChild(row);
    return row;
}

void BagUILayer::setListViewItem(engine::ui::Widget* row, ItemDataManager* stack) {
    ItemData* item = stack ? stack->getItemData() : nullptr;
    if (!row || !item) return;
    const int type = item->getType();
    engine::Node* frame = uilookup::seekWidget(row, "icon_bg_Image");
    auto* icon = uilookup::seekWidget<engine::ui::ImageView>(frame, "icon_Image");
    if (icon) {
        icon->loadTexture(item->getTexture());
        icon->setLocalZOrder(1);
        if (type == 3 || type == kFragmentType) icon->setScale(0.9f);
        if (type == kFragmentType) {
            if (auto* mark = engine::ui::ImageView::create(kFragmentMark)) {
                const float textureWidth = icon->getVirtualRendererSize().width;
                const float width = icon->getContentSize().width;
                // Scales the mark by the ratio of the icon's box to its texture: a 128 wide
                // texture in a 64 wide box gives 0.5. A width of 0 falls back to 1 instead of
                // dividing by it.
                mark->setScale(textureWidth > 0 ? width / textureWidth : 1.0f);
                // Anchored by its lower right corner, the mark sits in the lower right corner of
                // the icon.
                mark->setAnchorPoint(engine::Vec2(1, 0));
                mark->setPosition(engine::Vec2(width, 0));
                icon->addChild(mark);
            }
        }
    }
    if (frame) {
        if (auto* particle = engine::ParticleSystemQuad::create(kParticleFile)) {
            particle->setScaleX(0.4f);
            particle->setScaleY(0.3f);
            const engine::Size s = frame->getContentSize();
            particle->setPosition(engine::Vec2(s.width / 2, s.height / 2));
            // One z step below the icon, so the particles play behind it: the icon was set to 1,
            // which puts them at 0.
            frame->addChild(particle, (icon ? icon->getLocalZOrder() : 1) - 1);
        }
    }
    if (auto* name = uilookup::seekWidget<engine::ui::Text>(row, "itemName_Text")) {
        name->setString(item->getName());
        // size() counts bytes, not characters. In UTF-8 a Chinese character usually takes three,
        // so seven of them (21) keep the normal size and eight (24) get the smaller one.
        if (item->getName().size() > kLongNameBytes) name->setFontSize(kLongNameFontSize);
    }
    setCountLabel(row, stack);
    TeachManager::getInstance()->addTeachNode(row->getName(), row);
}

void BagUILayer::setCountLabel(engine::ui::Widget* row, ItemDataManager* stack) {
    auto* label = uilookup::seekWidget<engine::ui::TextBMFont>(row, "itemCount_BitmapFontLabel");
    ItemData* item = stack->getItemData();
    if (!label || !item) return;
    if (item->getType() == kFragmentType) {
        // Fragments show held and needed, such as 3/10 in red. At 10/10 the count is no longer
        // short and the template's colour returns. Both colours are set explicitly because the
        // same label is updated again on each refresh.
        const int need = fragmentNeed(item->getKeyId());
        label->setString(std::to_string(stack->getCount()) + "/" + std::to_string(need));
        label->setColor(stack->getCount() < need ? kShortColor : _countColor);
    } else {
        label->setString(std::to_string(stack->getCount()));
    }
}

void BagUILayer::setSelectedItemStatus() {
    if (!_itemListView) return;
    // With no selection the index matches no row, so the marks are all hidden.
    const ssize_t selected = _itemListView->getCurSelectedIndex();
    ssize_t index = 0;
    for (auto* row : _itemListView->getItems()) {
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(index == selected);
        ++index;
    }
}

void BagUILayer::itemTouchedRespond() {
    // The key id is stored at the touch, so the role chooser's answer still finds the item if the
    // list changes in between.
    if (engine::ui::Widget* row = getSelectedRow()) _selectedKeyId = row->getTag();
    setSelectedItemStatus();
    refreshInfoText();
}

void BagUILayer::tagButtonsRespond(const std::string& buttonName) {
    // In tag_3_Button the character at index 4 is '3', which gives tab 3. A name too short for
    // that gives 0 and is turned away below.
    const int tab = buttonName.size() > 4 ? buttonName[4] - '0' : 0;
    engine::log("背包Tag！～！%s ++++++ %d", buttonName.c_str(), tab);
    if (tab < 1 || tab > kTabCount) return;
    selectTagButton(tab);
    refreshInfoText();
}

bool BagUILayer::isThisItemCanUse(ItemData* item) const {
    if (!item) return false;
    switch (item->getUseType()) {
        case 1: return true;
        // Use type 1 works in both bags, 2 in the village bag and 3 in the battle bag; other
        // values can be used in neither.
        case 2: return _bagType == BagType_Village;
        case 3: return _bagType == BagType_Battle;
        default: return false;
    }
}

void BagUILayer::refreshInfoText() {
    engine::ui::Widget* row = getSelectedRow();
    PlayerDataManager* player = savedPlayer();
    // The stack is looked up anew instead of being kept, since it may have been used up since the
    // row was made. Without one the text is cleared and both buttons are hidden.
    ItemDataManager* stack = row && player ? player->getItem(row->getTag()) : nullptr;
    ItemData* item = stack ? stack->getItemData() : nullptr;
    if (!item) {
        if (_infoText) _infoText->setString("");
        setButtonShown(_useButton, false);
        setButtonShown(_heChengButton, false);
        return;
    }
    if (_infoText) _infoText->setString(item->getDes());
    if (!isThisItemCanUse(item)) {
        setButtonShown(_useButton, false);
        setButtonShown(_heChengButton, false);
    } else if (item->getType() == kFragmentType) {
        setButtonShown(_useButton, false);
        setButtonShown(_heChengButton, true);
        // With too few fragments the button only looks dull. It still takes taps, so that
        // useItem() can answer with a tip.
        if (_heChengButton) _heChengButton->setBright(stack->getCount() >= fragmentNeed(item->getKeyId()));
    } else {
        setButtonShown(_useButton, true);
        setButtonShown(_heChengButton, false);
    }
}

void BagUILayer::useButtonRespond() {
    if (engine::ui::Widget* row = getSelectedRow()) useItem(row->getTag());
}

void BagUILayer::heChengButtonRespond() {
    if (engine::ui::Widget* row = getSelectedRow()) useItem(row->getTag());
}

void BagUILayer::useItem(int itemKid) {
    PlayerDataManager* player = savedPlayer();
    ItemDataManager* stack = player ? player->getItem(itemKid) : nullptr;
    ItemData* item = stack ? stack->getItemData() : nullptr;
    if (!item) return;
    // Types 1 and 3 need a role, so the event waits for the chooser's answer. Types 5 and 6 post
    // at once with role uid 0, type 5 only if its function row has type 1. Fragments are combined
    // when the count reaches the need. Other types do nothing here.
    switch (item->getType()) {
        case 1:
        case 3: showRoleSelectUILayer(); break;
        case 5: {
            auto* function = recordRow<FunctionItemData>("FunctionItem", itemKid);
            if (function && function->getType() == 1) sendUseItemEvent(itemKid, 0);
            break;
        }
        case 6: sendUseItemEvent(itemKid, 0); break;
        case kFragmentType:
            if (stack->getCount() >= fragmentNeed(itemKid)) sendHunLingHeChengEvent(itemKid);
            else TipsUiLayer::getInstance()->showTipsByTextUtilName("useItemTips11", partywidgets::kTipSeconds);
            break;
        default: break;
    }
}

void BagUILayer::showRoleSelectUILayer() {
    engine::ui::Widget* row = getSelectedRow();
    if (!row || !_layer || !_layer->getParent()) return;
    // The type comes back in the chooser's event, which is how the bag recognises an answer meant
    // for it.
    const SelectUIType type = _bagType == BagType_Battle ? SelectUIType_BattleBagItem : SelectUIType_BagItem;
    engine::Node* chooser = RoleSelectUILayer::getInstance()->createUiLayer(type, row->getTag(), 0);
    // A sibling with the same z order that is added later is drawn over the bag.
    _layer->getParent()->addChild(chooser, _layer->getLocalZOrder());
}

void BagUILayer::handleSelectRoleUISelectedEvent(SelectRoleUISelectedEvent* event) {
    if (event->getUiType() != SelectUIType_BagItem && event->getUiType() != SelectUIType_BattleBagItem) return;
    // A negative uid means that no role was chosen; the key id is then set back to the selected
    // row, or to 0 without one.
    if (event->getUid() < 0) {
        engine::ui::Widget* row = getSelectedRow();
        _selectedKeyId = row ? row->getTag() : 0;
        return;
    }
    PlayerDataManager* player = savedPlayer();
    if (!player) return;
    if (ItemDataManager* stack = player->getItem(_selectedKeyId)) {
        // The role has to be set before checkRoleItemUse(), which reads it for the event.
        // handleUseItemEvent() compares against it as well.
        setRoleDM(player->getRoleWithUId(event->getUid()));
        checkRoleItemUse(stack);
        // Comes last, because no member may be read after it. A battle bag has no village pause to
        // lift, so destroyUiLayer() is not needed.
        if (_bagType == BagType_Battle) destroyInstance();
    } else {
        // The stack is gone, so the name for the tip comes from the Item table instead.
        auto* item = recordRow<ItemData>("Item", _selectedKeyId);
        TipsUiLayer::getInstance()->showTips(
            partywidgets::quoted(item ? item->getName() : "", TextUtil::getInstance()->getText("useItemTips4")),
            partywidgets::kTipSeconds);
    }
}

void BagUILayer::checkRoleItemUse(ItemDataManager* stack) {
    // The uid may have matched no role, in which case nothing is posted.
    if (!_roleDM) return;
    if (stack->getCount() > 0) {
        sendUseItemEvent(_selectedKeyId, _roleDM->getUId());
        return;
    }
    ItemData* item = stack->getItemData();
    TipsUiLayer::getInstance()->showTips((item ? item->getName() : "") + TextUtil::getInstance()->getText("useItemTips4"),
                                         partywidgets::kTipSeconds);
}

void BagUILayer::handleUseItemEvent(UseItemEvent* event) {
    // Done before the checks below, so the counts are also updated for a use that was started
    // elsewhere.
    refreshItemListView();
    // Only a use the bag started speaks: its chosen member took its selected item.
    if (!_roleDM || event->getItemKid() != _selectedKeyId || event->getRoleUid() != _roleDM->getUId()) return;
    auto* item = recordRow<ItemData>("Item", _selectedKeyId);
    auto* member = dynamic_cast<HunshiDataManager*>(_roleDM);
    if (item && member) {
        const int type = item->getType();
        // Types 5, 6 and 7 are used without choosing a member, so they get no member tip.
        if (type != 5 && type != 6 && type != kFragmentType)
            TipsUiLayer::getInstance()->showTips(partywidgets::itemUseTip(item, member), partywidgets::kTipSeconds);
    }
    // Only this item opens the level-up page, for the role that was chosen for it.
    if (event->getItemKid() == kLevelUpItem) showRoleLevelUp();
}

void BagUILayer::showRoleLevelUp() {
    if (_roleDM) RoleLevelUpUILayer::getInstance()->show(_roleDM, false, false, 0);
}

void BagUILayer::handleAddItemEvent(AddItemEvent* event) {
    const int kid = event->getItemKid();
    auto* item = recordRow<ItemData>("Item", kid);
    // Items of another tab need no work now; their list is filled afresh when that tab is chosen.
    if (!item || tabOfItemType(item->getType()) != _currentTab) return;
    if (isCurrentListViewHaveItem(kid)) refreshItemListView();
    else addItemToItemListView(kid);
}

void BagUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }

void BagUILayer::handleHunLingHeChengEvent(HunLingHeChengEvent*) { refreshItemListView(); }

void BagUILayer::refreshItemListView() {
    if (!_itemListView) return;
    PlayerDataManager* player = savedPlayer();
    ssize_t i = 0;
    while (i < ssize_t(_itemListView->getItems().size())) {
        engine::ui::Widget* row = _itemListView->getItem(i);
        // Without player data no row finds a stack, so the list is emptied.
        ItemDataManager* stack = player ? player->getItem(row->getTag()) : nullptr;
        if (stack) {
            setCountLabel(row, stack);
            ++i;
        } else {
            // i stays put after a removal: with three rows and the second used up, the third
            // slides to index 1 and is checked next. The marks are redrawn because the indexes
            // have shifted.
            _itemListView->removeItem(i);  // the next row moves into its place
            setSelectedItemStatus();
        }
    }
    setSelectedItemStatus();
    if (auto* none = findWidget<engine::Node>("noneTip_Text")) none->setVisible(_itemListView->getItems().empty());
}

bool BagUILayer::isCurrentListViewHaveItem(int itemKid) const {
    if (!_itemListView) return false;
    for (auto* row : _itemListView->getItems())
        if (row->getTag() == itemKid) return true;
    return false;
}

void BagUILayer::addItemToItemListView(int itemKid) {
    PlayerDataManager* player = savedPlayer();
    ItemDataManager* stack = player ? player->getItem(itemKid) : nullptr;
    // A count that fell to nothing leaves no stack to show.
    if (!_itemListView || !stack) return;
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kItemLayoutFile);
    if (!model) return;
    // The new row goes to the end and is laid out at once; key id order returns with the next fill
    // of the tab.
    setListViewItem(newRow(model, itemKid, true), stack);
    if (auto* none = findWidget<engine::Node>("noneTip_Text")) none->setVisible(false);
    setSelectedItemStatus();
}

void BagUILayer::refreshMoneyProjectNode() {
    engine::Node* gold = findWidget<engine::Node>("gold_ProjectNode");
    PlayerDataManager* player = savedPlayer();
    // A null player also covers a missing DataManager, so the call to getInstance() below is
    // reached only when one exists.
    if (!gold || !player) return;
    if (engine::Node* icon = uilookup::seekWidget(gold, "icon_Sprite"))
        partywidgets::loadImage(icon, DataManager::getInstance()->getMoneyLittleIconTexture(kGold));
    partywidgets::setText(uilookup::seekWidget(gold, "goldCount_BitmapFontLabel"), formatMoney(player->getGold()));
}

void BagUILayer::sendUseItemEvent(int itemKid, int roleUid) {
    // Only announces the use. The rows change later, when handleUseItemEvent() hears the event and
    // reads the counts again.
    postGameEvent<UseItemEvent>([&](UseItemEvent* e) {
        e->setItemKid(itemKid);
        e->setRoleUid(roleUid);
    });
}

void BagUILayer::sendHunLingHeChengEvent(int itemKid) {
    postGameEvent<HunLingHeChengEvent>([&](HunLingHeChengEvent* e) { e->setItemKid(itemKid); });
}
