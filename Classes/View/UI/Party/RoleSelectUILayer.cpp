/*
 * Builds the member chooser, fills it page by page and reports the outcome as an event. buildLayer
 * finds the widgets, initDataWithUIType collects and sorts the candidates, and
 * itemScrollViewNextPageInit appends rows as the player pulls past the bottom. Member uids stored
 * as tags on the rows and on their icon lists tie the touches back to the player's data, so
 * handlers look the member up again instead of keeping pointers. Since a pick may destroy the
 * singleton, the purpose is copied to a local before the event is sent.
 */
#include "View/UI/Party/RoleSelectUILayer.h"

#include <cstdio>

#include "Base/Event/ActionEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
// Indexes for getAttribute and getAttribute_cur: 1 feeds the hp labels of a row, 2 the hunli
// labels.
constexpr int kHp = 1;
constexpr int kHunli = 2;

// Asks isInstance first, so a missing data manager yields null here and callers have a single
// pointer to check.
PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

// Registered for the life of the instance, not of the layer, so the handler can run while no layer
// is open. The destructor removes the listener; otherwise events would reach a dead object.
RoleSelectUILayer::RoleSelectUILayer() { GAME_EVENT_LISTEN(UseItemEvent, this, handleUseItemEvent); }

RoleSelectUILayer::~RoleSelectUILayer() { GameEvent::removeAllGameEventListener(this); }

// With no running scene the chooser is built but attached to nothing.
void RoleSelectUILayer::show(SelectUIType type, int item, int extra) {
    engine::Node* root = createUiLayer(type, item, extra);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Leaves the purpose, the item and the list untouched. Closing it reports _type as it stands,
// which is SelectUIType_BagItem in a new instance.
engine::Node* RoleSelectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* RoleSelectUILayer::createUiLayer(SelectUIType type, int item, int extra) {
    // A layer left from an earlier opening goes first (resetLayer says so in the log).
    resetLayer();
    buildLayer(type, item, extra);
    return _layer;
}

// The order matters: findWidget needs the layer, and initDataWithUIType fills _itemScrollView at
// once, so the scroll view must be found before it runs. The scroll bar is added after the first
// page has set the container size.
void RoleSelectUILayer::buildLayer(SelectUIType type, int item, int extra) {
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _item = item;
    _extra = extra;
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    _moreTip = findWidget<engine::ui::Text>(kMoreTip);
    if (_moreTip) _moreTip->setVisible(false);
    _itemScrollView = findWidget<engine::ui::ScrollView>(kScrollView);
    initDataWithUIType(type);
    partywidgets::addScrollBar(_itemScrollView, 8);
    runPopupAction(nullptr);
}

void RoleSelectUILayer::destroyUiLayer() {
    // Copied first, because destroyInstance may end this object and the event still has to carry
    // the purpose.
    const SelectUIType type = _type;
    destroyInstance();
    sendSelectRoleUISelectedEvent(-1, type);
}

// Resets the paging state before any early return, so a missing player or an empty party leaves an
// empty list and not the counters of an earlier filling.
void RoleSelectUILayer::initDataWithUIType(SelectUIType type) {
    _type = type;
    _loaded = 0;
    _pageSize = kPageSize;
    _contentHeight = 0;
    _members.clear();
    PlayerDataManager* player = savedPlayer();
    if (!player) {
        engine::log("RoleSelectUILayer: no player, nobody to choose");
        return;
    }
    if (type == SelectUIType_FightPosition) {
        for (auto* member : player->getRoleListUnFight()) _members.pushBack(member);
    } else {
        _members = player->getRoleList(true);
    }
    if (_members.empty()) return;
    // The teaching sort runs second and so has the last word on the order. Both must come before
    // the first page, because rows are taken from _members by index.
    partywidgets::sortByShowPRI(_members);
    TeachManager::getInstance()->sortRoleDataByTeachKeyId(_members);
    if (_itemScrollView) {
        // Old rows have to go first: the page code lays out each child of the scroll view, so
        // leftovers would take up places.
        _itemScrollView->removeAllChildrenWithCleanup(true);
        itemScrollViewNextPageInit();
        // The flag is captured as a copy of its own and read before this is touched, since the
        // callback belongs to the scroll view and could run after the chooser is gone.
        _itemScrollView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ScrollView::EventType t) {
            if (*alive) listViewScrollEvent(t);
        });
    }
}

// Appends up to _pageSize rows from index _loaded. Ten members with a page of 4 come as 4, 4 and
// 2, leaving _loaded at 4, 8 and 10; a further call returns at the first check.
void RoleSelectUILayer::itemScrollViewNextPageInit() {
    if (!_itemScrollView || _loaded >= int(_members.size())) return;
    // At least one member is left at this point, so this hides the hint. An empty list returned
    // earlier, in initDataWithUIType.
    if (auto* none = findWidget<engine::Node>(kNoneTip)) none->setVisible(_members.empty());
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kItemLayoutFile);
    if (!model) return;
    for (int i = 0; i < _pageSize && _loaded < int(_members.size()); ++i) {
        auto* member = dynamic_cast<HunshiDataManager*>(_members.at(_loaded));
        engine::ui::Widget* row = model->clone();
        // The uid is the row's key: the touch handler, rowOfList and refreshItemListView find the
        // member or the row through it.
        row->setTag(_members.at(_loaded)->getUId());
        char name[32];
        // Numbered from 1 across pages, so the second page of 4 starts at roleSelectItem_5. The
        // name doubles as the key given to TeachManager. The prefix, ten digits and the terminator
        // take 26 of the 32 bytes.
        std::snprintf(name, sizeof name, "roleSelectItem_%d", _loaded + 1);
        row->setName(name);
        _itemScrollView->addChild(row);
        if (member) setListViewItemDataByRoleDM(row, member);
        TeachManager::getInstance()->addTeachNode(name, row);
        partywidgets::onTouchEnd(row, _alive, [this, row] { itemTouchedRespond(row); });
        _contentHeight += row->getContentSize().height + kRowGap;
        ++_loaded;
    }
    const engine::Size inner(_itemScrollView->getInnerContainerSize().width, _contentHeight);
    _itemScrollView->setInnerContainerSize(inner);
    // Read back instead of reusing _contentHeight, so the rows hang from the top of the container
    // as it really is, even if the scroll view keeps it larger than asked.
    const float height = _itemScrollView->getInnerContainerSize().height;
    int j = 0;
    for (engine::Node* row : _itemScrollView->getChildren()) {
        // Earlier rows are moved too, because the container grew. With rows 100 high the step is
        // 105: four rows in 420 sit at 315, 210, 105 and 0, and after a second page, in 840, the
        // first row moves to 735. The sum relies on rows of equal height.
        row->setPosition(engine::Vec2(0, height - (row->getContentSize().height + kRowGap) * float(j + 1)));
        ++j;
    }
}

// Used for new rows and for refreshing old ones, so it sets the fields again and hides the
// selected mark.
void RoleSelectUILayer::setListViewItemDataByRoleDM(engine::ui::Widget* row, HunshiDataManager* member) {
    if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(false);
    partywidgets::setStarName(uilookup::seekWidget(row, "name_Text"), member->getName(), member->getStar());
    partywidgets::setNumber(uilookup::seekWidget(row, "lv_BitmapFontLabel"), member->getLevel());
    partywidgets::setText(uilookup::seekWidget(row, "hunshiType_Text"), member->getHunShiTypeName());
    partywidgets::setHavePair(row, "hpHave_BitmapFontLabel", "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel",
                              member->getAttribute_cur(kHp), member->getAttribute(kHp));
    partywidgets::setHavePair(row, "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel",
                              "hunliMax_BitmapFontLabel", member->getAttribute_cur(kHunli), member->getAttribute(kHunli));
    auto* souls = uilookup::seekWidget<engine::ui::ListView>(row, "wuhun_ListView");
    auto* spirits = uilookup::seekWidget<engine::ui::ListView>(row, "hunling_ListView");
    if (souls) {
        // The list carries the member's uid, because an icon's own tag is needed for the soul. The
        // icon handlers read both.
        souls->setTag(member->getUId());
        partywidgets::fillWuhunIcons(souls, member, [this](engine::ui::Widget* icon) {
            partywidgets::onTouchEnd(icon, _alive, [this, icon] { wuHunItemTouchedRespond(icon); });
        });
    }
    if (spirits) {
        spirits->setTag(member->getUId());
        // A row starts with the spirits of the member's first soul; 0 stands for no soul.
        WuhunDataManager* first = member->getWuhunWithIndex(0);
        partywidgets::fillHunlingIcons(spirits, member, first ? first->getUId() : 0, [this](engine::ui::Widget* icon) {
            partywidgets::onTouchEnd(icon, _alive, [this, icon] { hunLingItemTouchedRespond(icon); });
        });
    }
    // The martial-soul and soul-spirit icons open their details; the rest of the row, their lists
    // included, picks the member.
    partywidgets::rowTakesTaps(row, [souls, spirits](engine::Node* w) {
        // An icon sits in the list's inner container, so the list is two parents up.
        engine::Node* list = w->getParent() ? w->getParent()->getParent() : nullptr;
        // The null check comes first because souls or spirits may be null as well, and a node
        // without a grandparent would then compare equal to them.
        return list && (list == souls || list == spirits);
    });
}

// Decides whether the pick is allowed and whether the chooser closes. An item of type 1 needs a
// count above 0 and a member who can use it; a refusal shows a tip and leaves the chooser open
// with no event sent. After a valid pick the bag's chooser stays for further uses, while the
// battle bag's closes. A fight position closes it without a check.
void RoleSelectUILayer::itemTouchedRespond(engine::ui::Widget* row) {
    const int uid = row->getTag();
    PlayerDataManager* player = savedPlayer();
    if (!player) return;
    const SelectUIType type = _type;
    if (type == SelectUIType_BagItem || type == SelectUIType_BattleBagItem) {
        if (player->getItemType(_item) == 1) {
            if (player->getItemCount(_item) > 0) {
                std::string refusal;
                if (!player->isRoleItemCanUse(_item, player->getRoleWithUId(uid), refusal)) {
                    TipsUiLayer::getInstance()->showTips(refusal, partywidgets::kTipSeconds);
                    return;
                }
                if (type == SelectUIType_BattleBagItem) destroyInstance();
            } else {
                auto* item = recordRow<ItemData>("Item", _item);
                TipsUiLayer::getInstance()->showTips(
                    partywidgets::quoted(item ? item->getName() : "", TextUtil::getInstance()->getText("useItemTips4")),
                    partywidgets::kTipSeconds);
                return;
            }
        }
    } else {
        destroyInstance();
    }
    // The instance may be gone: only locals from here.
    sendSelectRoleUISelectedEvent(uid, type);
}

// Works because the row and the icon lists inside it share the member's uid as tag. getChildByTag
// looks at direct children, so it finds the row and not one of those lists.
engine::ui::Widget* RoleSelectUILayer::rowOfList(engine::Node* list) const {
    if (!_itemScrollView || !list) return nullptr;
    return dynamic_cast<engine::ui::Widget*>(_itemScrollView->getChildByTag(list->getTag()));
}

// The member comes from the list's tag and the soul from the icon's tag. The spirit list of that
// same row is then refilled for the touched soul, and the new icons need their touch handlers
// attached again.
void RoleSelectUILayer::wuHunItemTouchedRespond(engine::ui::Widget* icon) {
    engine::Node* souls = icon->getParent() ? icon->getParent()->getParent() : nullptr;  // the list's inner container
    auto* list = dynamic_cast<engine::ui::ListView*>(souls);
    PlayerDataManager* player = savedPlayer();
    auto* member = list && player ? dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(list->getTag())) : nullptr;
    if (!member) return;
    const int wuhunUid = icon->getTag();
    partywidgets::markWuhunIcon(list, wuhunUid);
    if (engine::ui::Widget* row = rowOfList(list)) {
        auto* spirits = uilookup::seekWidget<engine::ui::ListView>(row, "hunling_ListView");
        partywidgets::fillHunlingIcons(spirits, member, wuhunUid, [this](engine::ui::Widget* spirit) {
            partywidgets::onTouchEnd(spirit, _alive, [this, spirit] { hunLingItemTouchedRespond(spirit); });
        });
    }
    // The detail layer is opened by the key id of the soul's record, not by its uid, so a soul
    // without a record opens nothing.
    WuhunDataManager* wuhun = member->getWuhun(wuhunUid);
    if (wuhun && wuhun->getWuhunData())
        WuHunInfoUILayer::getInstance()->show(wuhun->getWuhunData()->getKeyId(), kWuHunInfoZOrder);
}

void RoleSelectUILayer::hunLingItemTouchedRespond(engine::ui::Widget* icon) {
    auto* list = dynamic_cast<engine::ui::ListView*>(icon->getParent() ? icon->getParent()->getParent() : nullptr);
    PlayerDataManager* player = savedPlayer();
    auto* member = list && player ? dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(list->getTag())) : nullptr;
    HunlingDataManager* spirit = member ? member->getHunling(icon->getTag()) : nullptr;
    if (spirit && spirit->getHunlingData()) HunLingInfoUILayer::getInstance()->show(spirit->getHunlingData()->getKeyId());
}

// Reaching the bottom announces that more members wait; pulling past it loads them. With 4 of 10
// loaded the tip shows, with 10 of 10 it stays hidden.
void RoleSelectUILayer::listViewScrollEvent(engine::ui::ScrollView::EventType type) {
    if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) {
        if (_moreTip) _moreTip->setVisible(_loaded < int(_members.size()));
    } else if (type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM) {
        if (_moreTip) _moreTip->setVisible(false);
        itemScrollViewNextPageInit();
    }
}

void RoleSelectUILayer::refreshItemListView() {
    if (!_itemScrollView) return;
    PlayerDataManager* player = savedPlayer();
    for (engine::Node* node : _itemScrollView->getChildren()) {
        auto* row = dynamic_cast<engine::ui::Widget*>(node);
        // Looked up in the player's data by uid, not in _members, so the row shows the member as
        // the party has it now.
        auto* member = player && row ? dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(row->getTag())) : nullptr;
        if (member) setListViewItemDataByRoleDM(row, member);
        else _itemScrollView->removeChild(node, true);
    }
    if (auto* none = findWidget<engine::Node>(kNoneTip)) none->setVisible(_itemScrollView->getChildrenCount() == 0);
}

// The bag's chooser is the one that stays open after a use, so its hp, hunli and level numbers can
// change under it. _layer is checked because the listener outlives the layer.
void RoleSelectUILayer::handleUseItemEvent(UseItemEvent*) {
    if (_type == SelectUIType_BagItem && _layer) refreshItemListView();
}

// Static and free of member access, which lets callers run it after destroyInstance. A uid of -1
// means closed without a pick.
void RoleSelectUILayer::sendSelectRoleUISelectedEvent(int uid, SelectUIType type) {
    postGameEvent<SelectRoleUISelectedEvent>([&](SelectRoleUISelectedEvent* e) {
        e->setUid(uid);
        e->setUiType(type);
    });
}
