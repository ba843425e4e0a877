/*
 * Builds a paged, scrolling list of achievement groups and lets the player open a row, claim a
 * reward or press a reward cell for its description. Opening sorts the groups once into _groups;
 * pages of rows are then cloned on demand, with _rowsShown as the index of the next group to add.
 * A row carries its group's key id as tag, and its claim button carries the shown achievement's
 * id, so touch handlers find their data through tags. After a change in a row's state, the list is
 * resized first and its rows are placed second, because placement starts from the new height.
 */
#include "View/UI/Progress/AchievementUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/TaskEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/AchievementItem.h"
#include "Control/Task/AchievementManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
constexpr int kCloseSound = 6008;

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
// Accepts a null row, so callers can test the returned widget alone.
template <class W>
W* child(engine::Node* row, const std::string& name) {
    return row ? uilookup::seekWidget<W>(row, name) : nullptr;
}
// Reads the node's own visible flag, which refreshItemState uses as the row's stored state; a
// missing node counts as hidden.
bool isShown(engine::Node* row, const char* name) {
    engine::Node* n = uilookup::seekWidget(row, name);
    return n && n->isVisible();
}
// Rows are measured by this background because it is the part that grows when a row opens. Without
// one, a row adds only its gap to the list.
float bgHeight(engine::Node* row) {
    engine::Node* bg = uilookup::seekWidget(row, "info_bg_Image");
    return bg ? bg->getContentSize().height : 0;
}
AchievementManager* achievements() { return AchievementManager::getInstance(); }
// A template row freshly loaded from its layout; null (logged) without one.
engine::ui::Widget* loadTemplate(const char* file) {
    engine::Node* root = BaseUI::createUiLayer(file);
    auto* row = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    return row;
}
}  // namespace

engine::Node* AchievementUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // A fresh layer has no rows, so paging restarts at the first group.
    _rowsShown = 0;
    _pageSize = kPageSize;
    if (auto* bg = findWidget<engine::Node>("bg_ProjectNode"))
        bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound, bg);
    _tipsText = findWidget<engine::ui::Text>("tips_Text");
    if (_tipsText) {
        _tipsText->setString(TextUtil::getInstance()->getText("achievementTip"));
        _tipsText->setVisible(false);
    }
    _scoreLabel = findWidget<engine::ui::TextBMFont>("score_BitmapFontLabel");
    _scrollView = findWidget<engine::ui::ScrollView>("item_ScrollView");
    // The groups must be collected before the first page is built, since paging returns at once
    // while _groups is empty.
    scrollViewItemDataInit();
    itemScrollViewNextPageInit();
    refreshScoreTextBMFont();
    partywidgets::addScrollBar(_scrollView, 8);
    pushVillagePauseEvent(1);
    runPopupAction(nullptr);
    runLOLCatAction();
    return _layer;
}

// The 0 pushed here answers the 1 that createUiLayer pushes when the screen opens.
void AchievementUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

// Ids without an item are logged and skipped, so the result can be shorter than the group's own
// list; a null group gives an empty result.
std::vector<AchievementItem*> AchievementUILayer::groupItems(MainAchievementData* group) {
    std::vector<AchievementItem*> items;
    if (!group) return items;
    for (int id : group->getAchievementList()) {
        if (AchievementItem* item = achievements()->getAchievementItem(id)) items.push_back(item);
        else engine::log("AchievementUILayer: group %d names achievement %d, which has no item", group->getKeyId(), id);
    }
    return items;
}

// The outer loop runs over states, so a reached achievement late in the list still wins over an
// ongoing one before it. With states rewarded, ongoing, reached, the third is returned. When all
// are rewarded, the fallback is the last item.
AchievementItem* AchievementUILayer::getShowAchievementItem(MainAchievementData* group) {
    std::vector<AchievementItem*> items = groupItems(group);
    for (int state : {int(AchievementState_Reached), int(AchievementState_Ongoing)})
        for (AchievementItem* item : items)
            if (item->getAchievementState() == state) return item;
    return items.empty() ? nullptr : items.back();
}

int AchievementUILayer::progressPercent(int reached, int target) {
    // Handles a zero target before the division below. Otherwise the fraction is cut off: 1 of 3
    // gives 33, and 5 of 4 gives 125, which is clamped to 100.
    if (target <= 0) return 100;
    int percent = int(float(reached) / float(target) * 100.0f);
    return std::clamp(percent, 0, 100);
}

void AchievementUILayer::scrollViewItemDataInit() {
    _groups.clear();
    auto* store = PrototypeDataManager::getInstance();
    std::vector<int> keys = store->getAllDataEntityKeyIdsInTable("MainAchievement");
    // Key order is the base order of the list; the two passes below keep it within each half.
    std::sort(keys.begin(), keys.end());
    std::vector<MainAchievementData*> all;
    for (int key : keys) {
        auto* group = store->getDataEntity<MainAchievementData>("MainAchievement", key);
        // A group without one achievement to show would be an empty row.
        if (group && !groupItems(group).empty()) all.push_back(group);
    }
    // One reached achievement anywhere in the group is enough, which matches the first choice of
    // getShowAchievementItem.
    auto claimable = [](MainAchievementData* g) {
        for (AchievementItem* item : groupItems(g))
            if (item->getAchievementState() == AchievementState_Reached) return true;
        return false;
    };
    // Two passes split the groups without disturbing key order: if keys 1 to 4 exist and 3 is
    // claimable, the order becomes 3, 1, 2, 4. It is settled here only, so a later claim does not
    // move its row.
    for (MainAchievementData* g : all)
        if (claimable(g)) _groups.push_back(g);
    for (MainAchievementData* g : all)
        if (!claimable(g)) _groups.push_back(g);
    if (_scrollView)
        _scrollView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ScrollView::EventType type) {
            if (*alive) listViewScrollEvent(type);
        });
}

// Appends up to _pageSize rows and continues where the last call stopped: 14 groups arrive as 6, 6
// and 2. Once all groups have rows, further calls return at once. If the row template fails to
// load, _rowsShown stays put and a later call tries the same page again.
void AchievementUILayer::itemScrollViewNextPageInit() {
    if (!_scrollView || _rowsShown >= int(_groups.size())) return;
    engine::ui::Widget* rowTemplate = loadTemplate(kItemLayoutFile);
    if (!rowTemplate) return;
    // One reward-cell template for the whole page.
    engine::ui::Widget* cellTemplate = loadTemplate(kRewardLayoutFile);
    for (int n = 0; n < _pageSize && _rowsShown < int(_groups.size()); ++n) {
        MainAchievementData* group = _groups[_rowsShown];
        engine::ui::Widget* row = rowTemplate->clone();
        // groupOfRow reads this tag to get back from a touched row to its group.
        row->setTag(group->getKeyId());
        _scrollView->addChild(row);
        // Content goes in first, then refreshItemState gives the claim button its tag and opens
        // the row if its achievement can be claimed.
        setItemData(row, group, cellTemplate);
        refreshItemState(row, group);
        row->addTouchEventListener([this, alive = _alive, row](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (*alive && t == engine::ui::Widget::TouchEventType::ENDED) itemTouchedRespond(row);
        });
        ++_rowsShown;
    }
    // Adding rows changes the total height, and positions count down from the top, so earlier rows
    // have to be placed again too.
    resetScrollViewSize();
    resetScrollViewItemPosition();
}

// Fills the row from the achievement that stands for the group. It runs for new rows and again
// after a claim, so it must overwrite what an earlier call left. With no achievement to show, the
// row is left untouched.
void AchievementUILayer::setItemData(engine::Node* row, MainAchievementData* group, engine::ui::Widget* cellTemplate) {
    AchievementItem* shown = getShowAchievementItem(group);
    AchievementData* data = shown ? shown->getAchievementData() : nullptr;
    if (!row || !data) return;
    std::vector<AchievementItem*> items = groupItems(group);
    // Stars count the rewarded achievements of the whole group, while the texts, bar and rewards
    // below describe just the shown one.
    int claimed = int(std::count_if(items.begin(), items.end(), [](AchievementItem* i) {
        return i->getAchievementState() == AchievementState_Rewarded;
    }));
    // The panel is chosen by the group's full id list, not by the items found, so an id without an
    // item still counts towards the star layout.
    if (group->getAchievementList().size() < 2) {
        setVisible(uilookup::seekWidget(row, "three_star_Panel"), false);
        setVisible(uilookup::seekWidget(row, "one_star_Panel"), true);
        setVisible(uilookup::seekWidget(row, "oneStar_Image"), claimed == 1);
    } else {
        setVisible(uilookup::seekWidget(row, "three_star_Panel"), true);
        setVisible(uilookup::seekWidget(row, "one_star_Panel"), false);
        if (engine::Node* black = uilookup::seekWidget(row, "threeStarBlack_Image")) {
            int n = 0;
            for (engine::Node* place : black->getChildren()) {
                // Places are numbered from 1 in child order, and the number is part of the star's
                // name. With 2 claimed, stars 1 and 2 show and star 3 is hidden.
                ++n;
                char name[32];
                std::snprintf(name, sizeof name, "threeStar_%d_Image", n);
                setVisible(uilookup::seekWidget(place, name), n <= claimed);
            }
        }
    }
    if (auto* t = child<engine::ui::Text>(row, "name_Text")) t->setString(data->getName());
    if (auto* t = child<engine::ui::Text>(row, "info_Text")) t->setString(data->getDes());
    if (auto* bar = child<engine::ui::LoadingBar>(row, "progress_LoadingBar"))
        bar->setPercent(float(progressPercent(shown->getReachCount(), data->getCount())));
    if (auto* l = child<engine::ui::TextBMFont>(row, "progress_BitmapFontLabel"))
        l->setString(formatMoney(shown->getReachCount()) + "/" + formatMoney(data->getCount()));
    if (auto* receive = child<engine::ui::Button>(row, "receive_Button")) {
        // The id is read from the tag when the touch ends, not captured here, because
        // refreshItemState retags the button when the group moves on to another achievement.
        receive->addTouchEventListener([this, alive = _alive, receive](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (*alive && t == engine::ui::Widget::TouchEventType::ENDED) receiveButtonRespond(receive->getTag());
        });
    }
    if (auto* rewards = child<engine::ui::ListView>(row, "reward_ListView")) {
        // Clears the cells of an earlier fill; otherwise a refreshed row would list old and new
        // rewards together.
        rewards->removeAllItems();
        // Paging passes a shared template, but the refresh after a claim passes none and loads it
        // here. If that fails too, the loop condition leaves the list empty.
        if (!cellTemplate) cellTemplate = loadTemplate(kRewardLayoutFile);
        const std::vector<int>& ids = data->getRewardIds();
        const std::vector<int>& counts = data->getRewardCounts();
        for (size_t k = 0; k < ids.size() && cellTemplate; ++k) {
            engine::ui::Widget* cell = cellTemplate->clone();
            // The tag holds the reward id, from which itemInfoButtonRespond looks up the name and
            // description.
            cell->setTag(ids[k]);
            rewards->pushBackCustomItem(cell);
            if (auto* icon = child<engine::ui::ImageView>(cell, "icon_Image")) {
                icon->loadTexture(DataManager::getInstance()->getDropItemIconTexture(ids[k]));
                itemicon::decorate(icon, ids[k], itemicon::kRowIconScale);
            }
            // A place without a count shows 0.
            if (auto* l = child<engine::ui::TextBMFont>(cell, "count_BitmapFontLabel"))
                l->setString(formatMoney(k < counts.size() ? counts[k] : 0));
            cell->setTouchEnabled(true);
            cell->addTouchEventListener([this, alive = _alive, cell](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (*alive) itemInfoButtonRespond(cell, t);
            });
        }
        rewards->doLayout();
    }
    if (auto* l = child<engine::ui::TextBMFont>(row, "score_BitmapFontLabel")) l->setString(std::to_string(data->getScore()));
}

MainAchievementData* AchievementUILayer::groupOfRow(engine::Node* row) const {
    if (!row) return nullptr;
    return PrototypeDataManager::getInstance()->getDataEntity<MainAchievementData>("MainAchievement", row->getTag());
}

// Uses the visibility of two panels as the row's state: checkState_Panel is the player's toggle,
// normalState_Panel tells whether the row is open. Height changes only when the open state flips,
// so repeated calls in the same state do not make the row grow again. A null group is looked up
// from the row's tag.
void AchievementUILayer::refreshItemState(engine::Node* row, MainAchievementData* group) {
    if (!row) return;
    if (!group) group = groupOfRow(row);
    AchievementItem* shown = getShowAchievementItem(group);
    if (!shown) return;
    const bool claimable = shown->getAchievementState() == AchievementState_Reached;
    const bool claimed = shown->getAchievementState() == AchievementState_Rewarded;
    const bool mark = isShown(row, "checkState_Panel");
    const bool open = isShown(row, "normalState_Panel");
    auto* button = child<engine::ui::Button>(row, "receive_Button");
    // Done before the branches, so the button also gets the new id when the row is already open
    // and needs no other change.
    if (button) button->setTag(shown->getKeyId());
    float growth = 0;
    // The player opened a row with nothing to claim: rewards are shown for information, and the
    // button does not react.
    if (mark && !claimable) {
        if (button) {
            button->setVisible(true);
            button->setBright(false);
            button->setTouchEnabled(false);
            // A rewarded achievement keeps the dimmed button with the received picture; an ongoing
            // one shows no button at all.
            if (claimed) {
                setVisible(uilookup::seekWidget(row, "receive_Image"), false);
                setVisible(uilookup::seekWidget(row, "received_Image"), true);
            } else {
                button->setVisible(false);
                setVisible(uilookup::seekWidget(row, "receive_Image"), false);
                setVisible(uilookup::seekWidget(row, "received_Image"), false);
            }
        }
        setVisible(uilookup::seekWidget(row, "rewardTitle_Image"), true);
        setVisible(uilookup::seekWidget(row, "reward_ListView"), true);
        if (!open) {
            growth = kRewardGrowth;
            setVisible(uilookup::seekWidget(row, "normalState_Panel"), true);
        }
    } else if (claimable && !open) {
        // A claimable row opens by itself, without the player's toggle.
        growth = kRewardGrowth;
        if (button) {
            button->setVisible(true);
            button->setTouchEnabled(true);
            button->setBright(true);
        }
        setVisible(uilookup::seekWidget(row, "receive_Image"), true);
        setVisible(uilookup::seekWidget(row, "received_Image"), false);
        setVisible(uilookup::seekWidget(row, "rewardTitle_Image"), true);
        setVisible(uilookup::seekWidget(row, "reward_ListView"), true);
        setVisible(uilookup::seekWidget(row, "normalState_Panel"), true);
    } else if (!claimable && open) {
        // Reached only with the toggle off, since the first branch takes marked rows. The negative
        // growth takes back exactly what opening added.
        growth = -kRewardGrowth;
        setVisible(uilookup::seekWidget(row, "rewardTitle_Image"), false);
        if (button) {
            button->setVisible(false);
            button->setTouchEnabled(false);
        }
        setVisible(uilookup::seekWidget(row, "reward_ListView"), false);
        setVisible(uilookup::seekWidget(row, "normalState_Panel"), false);
    }
    if (growth == 0) return;
    // The background changes height by the growth: 150 becomes 240 on opening and 150 again on
    // closing.
    if (engine::Node* bg = uilookup::seekWidget(row, "info_bg_Image")) {
        engine::Size size = bg->getContentSize();
        bg->setContentSize(engine::Size(size.width, size.height + growth));
    }
    // The header parts move by the same amount as the background grows, which leaves the room for
    // the rewards below them.
    for (const char* name : {"star_Panel", "name_Text", "info_Text", "progressBg_Image", "flag_Image"})
        if (engine::Node* n = uilookup::seekWidget(row, name)) n->setPositionY(n->getPositionY() + growth);
}

// Sums background heights and gaps, so it must run after refreshItemState has changed them. Three
// closed rows of 150 give 3 * (150 + 10) = 480.
void AchievementUILayer::resetScrollViewSize() {
    if (!_scrollView) return;
    float height = 0;
    for (engine::Node* row : _scrollView->getChildren()) height += bgHeight(row) + kRowGap;
    _scrollView->setInnerContainerSize(engine::Size(_scrollView->getInnerContainerSize().width, height));
}

void AchievementUILayer::resetScrollViewItemPosition() {
    if (!_scrollView) return;
    std::vector<engine::Node*> rows = _scrollView->getChildren();
    if (rows.empty()) return;
    // Y grows upward, so the first row starts one row height below the top and later ones step
    // down. With an inner height of 480 and rows of 150, they land at 330, 170 and 10. The height
    // is read back from the scroll view, hence the call to resetScrollViewSize beforehand.
    float y = _scrollView->getInnerContainerSize().height - rows.front()->getContentSize().height;
    for (engine::Node* row : rows) {
        row->setPosition(engine::Vec2(0, y));
        y -= bgHeight(row) + kRowGap;
    }
}

void AchievementUILayer::refreshScoreTextBMFont() {
    if (!_scoreLabel) return;
    _scoreLabel->setString(std::to_string(achievements()->getAchievementCompletedScore()) + "/" +
                           std::to_string(achievements()->getAchievementMaxScore()));
}

void AchievementUILayer::listViewScrollEvent(engine::ui::ScrollView::EventType type) {
    if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) {
        // The tip appears at the bottom only while some groups still have no row; the bounce that
        // loads them hides it again.
        if (_tipsText) _tipsText->setVisible(_scrollView && _scrollView->getChildrenCount() < _groups.size());
    } else if (type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM) {
        if (_tipsText) _tipsText->setVisible(false);
        itemScrollViewNextPageInit();
    }
}

void AchievementUILayer::itemTouchedRespond(engine::Node* row) {
    // The toggle must flip before refreshItemState, which reads it to decide whether the row opens
    // or closes. A claimable row that is already open stays open either way.
    if (engine::Node* mark = uilookup::seekWidget(row, "checkState_Panel")) mark->setVisible(!mark->isVisible());
    refreshItemState(row, groupOfRow(row));
    resetScrollViewSize();
    resetScrollViewItemPosition();
}

void AchievementUILayer::receiveButtonRespond(int achievementId) {
    AchievementItem* item = achievements()->getAchievementItem(achievementId);
    if (!item) return;
    // Submitted before the row is rebuilt, because stars, shown achievement and button are all
    // derived from the item states.
    item->submitAchievement();
    // The row of the group that holds the achievement (the last such row).
    engine::Node* found = nullptr;
    MainAchievementData* group = nullptr;
    if (_scrollView)
        for (engine::Node* row : _scrollView->getChildren()) {
            MainAchievementData* g = groupOfRow(row);
            if (!g) continue;
            const std::vector<int>& ids = g->getAchievementList();
            if (std::find(ids.begin(), ids.end(), achievementId) != ids.end()) {
                found = row;
                group = g;
            }
        }
    if (found) {
        // The group may now show a different achievement, so the content is filled again and not
        // just the button.
        setItemData(found, group);
        // Setting the toggle keeps the row open after the claim; with it off, refreshItemState
        // would close a row that has nothing more to claim.
        setVisible(uilookup::seekWidget(found, "checkState_Panel"), true);
        refreshItemState(found, group);
        resetScrollViewSize();
        resetScrollViewItemPosition();
    }
    refreshScoreTextBMFont();
}

// Shows the description while a reward cell is pressed and removes it when the touch ends or is
// cancelled; other touch events change nothing.
void AchievementUILayer::itemInfoButtonRespond(engine::ui::Widget* cell, engine::ui::Widget::TouchEventType type) {
    using T = engine::ui::Widget::TouchEventType;
    if (!_layer || !cell) return;
    if (type == T::BEGAN) {
        // Removing a node left from an earlier press keeps at most one description on the layer.
        _layer->removeChildByName(kInfoNodeName, true);
        engine::Node* node = BaseUI::createUiLayer(kInfoLayoutFile);
        engine::Node* bg = uilookup::seekWidget(node, "bg_Image");
        DataManager* data = DataManager::getInstance();
        if (auto* info = uilookup::seekWidget<engine::ui::Text>(node, "info_Text"))
            info->setString(data->getDropItemName(cell->getTag()) + ":\n" + data->getDropItemDes(cell->getTag()));
        node->setName(kInfoNodeName);
        // The cell's position is relative to its list, so it is converted before being used on the
        // layer.
        engine::Vec2 at = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : cell->getPosition();
        float bgH = bg ? bg->getContentSize().height : 0;
        // Centres on the cell's width and lifts the node by one and a half background heights less
        // a third of the cell: for 100 and 60, that is 150 - 20 = 130 above the cell's position.
        node->setPosition(engine::Vec2(at.x + cell->getContentSize().width / 2,
                                       at.y + bgH / 2 + bgH - cell->getContentSize().height / 3));
        _layer->addChild(node);
    } else if (type == T::ENDED || type == T::CANCELED) {
        _layer->removeChildByName(kInfoNodeName, true);
    }
}
