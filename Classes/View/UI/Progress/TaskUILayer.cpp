/*
 * Runs the task book from opening to closing. Opening builds the layout, caches its widgets in
 * init() and fills the list for one task kind; a tab press runs the same fill again. Each list row
 * carries its task's key as its tag, and description, progress lines, rewards and submit button
 * are all worked out from the selected row's tag, apart from the main task, which comes straight
 * from the task manager. Submitting changes nothing on screen by itself: the view follows
 * TaskStateChangedEvent. Opening and closing also push the village pause on and off.
 */
#include "View/UI/Progress/TaskUILayer.h"

#include <cstdio>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/DailyTaskItem.h"
#include "Control/Task/ForgingTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/RecordTables.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/DuanZaoListRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
constexpr int kCloseSound = 6008;
constexpr float kTipSeconds = 2.0f;
// Both ends belong to the range: 600000 and 699999 lose their count label in the reward list,
// 700000 keeps it.
constexpr int kMemberFirst = 600000, kMemberLast = 699999;

void showTip(const char* key) {
    // The hook may be unset, in which case the tip is silently dropped.
    if (eventhooks::showTipsByKey) eventhooks::showTipsByKey(key, kTipSeconds);
}
void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
TaskManager* tasks() { return TaskManager::getInstance(); }
std::string tabName(const char* format, int tab) {
    // Large enough for the names built here: the longest prefix, "mainTaskItem_", has 13
    // characters and an int adds at most 11. Anything longer would be cut by snprintf, not written
    // past the end.
    char name[32];
    std::snprintf(name, sizeof name, format, tab);
    return name;
}
}  // namespace

TaskUILayer::TaskUILayer() { GAME_EVENT_LISTEN(TaskStateChangedEvent, this, handleTaskStateChangedEvent); }

// The event system holds this object as a listener, so it must be taken out before the object
// goes, or a later task change would call into freed memory.
TaskUILayer::~TaskUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* TaskUILayer::createUiLayer(int taskType) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // init() has to come before the tab and data calls, since they work through the widget
    // pointers it caches from the new layout.
    init();
    selectTagByIndex(_currentTab);
    initDataWithTaskType(taskType);
    runPopupAction(_layer);
    runLOLCatAction();
    // The 1 sent here is matched by the 0 in destroyUiLayer(); closing by another path would leave
    // the village without its 0.
    pushVillagePauseEvent(1);
    return _layer;
}

engine::Node* TaskUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    init();
    selectTagByIndex(_currentTab);
    runPopupAction(_layer);
    runLOLCatAction();
    pushVillagePauseEvent(1);
    return _layer;
}

void TaskUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

void TaskUILayer::init() {
    for (int tab = 1; tab <= kTabs; ++tab) {
        std::string name = tabName("tag_%d_Button", tab);
        // The name is captured by value because the loop's string is gone by the time the button
        // is pressed.
        auto* button = bindButton(name, [this, name] { tagButtonsRespond(name); });
        if (button && tab == 2) TeachManager::getInstance()->addTeachNode(name, button);
    }
    if (auto* close = bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound))
        TeachManager::getInstance()->addTeachNode("close_Button", close);
    if (auto* infoBg = findWidget<engine::Node>("info_bg_Image"))
        TeachManager::getInstance()->addTeachNode("info_bg_Image", infoBg);
    // These pointers may be null if the layout lacks a widget, so the refresh methods test them
    // before use.
    _submitButton = bindButton("submit_Button", [this] { submitButtonRespond(); });
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    _rewardListView = findWidget<engine::ui::ListView>("reward_ListView");
    _progressTextPanel = findWidget<engine::Node>("progressText_Panel");
    _progressLabel = findWidget<engine::ui::TextBMFont>("progress_BitmapFontLabel");
    _rewardPanel = findWidget<engine::Node>("reward_Panel");
    // The plain text serves as a placeholder: the rich text takes over its size, position and
    // parent, and then the placeholder is removed. Size and position must be read before that
    // removal.
    if (auto* info = findWidget<engine::ui::Text>("info_Text")) {
        _infoRichText = RichTextEx::create(26.0f, 0, 0, 1);
        // Switches off sizing by content, so the size set next holds and the description wraps
        // inside the placeholder's area.
        _infoRichText->ignoreContentAdaptWithSize(false);
        _infoRichText->setContentSize(info->getContentSize());
        _infoRichText->setPosition(info->getPosition());
        if (engine::Node* parent = info->getParent()) {
            parent->addChild(_infoRichText);
            info->removeFromParentAndCleanup(true);
        }
    }
}

void TaskUILayer::tagButtonsRespond(const std::string& buttonName) {
    // Reads the digit after "tag_": "tag_3_Button" has '3' at index 4, giving 3. A name of four
    // characters or fewer gives 0, which matches no tab.
    int tab = buttonName.size() > 4 ? buttonName[4] - '0' : 0;
    engine::log("任务Tag！～！%s ++++++ %d", buttonName.c_str(), tab);
    selectTagByIndex(tab);
    refreshListContentByTagIndex(tab);
}

void TaskUILayer::selectTagByIndex(int tab) {
    // The button pass must come first: it compares the new tab with the old _currentTab to decide
    // whether the drawing order changes.
    runTagButtonsAction(tab);
    _currentTab = tab;
}

void TaskUILayer::runTagButtonsAction(int tab) {
    engine::Node* bg = findWidget<engine::Node>("bg_ProjectNode");
    for (int n = 1; n <= kTabs; ++n) {
        auto* button = findWidget<engine::ui::Button>(tabName("tag_%d_Button", n));
        if (!button) continue;
        // Each button holds two pictures, and exactly one of them shows: select_Image for a tab at
        // rest, selected_Image for the chosen one.
        setVisible(uilookup::seekWidget(button, tabName("select_Image_%d", n)), n != tab);
        setVisible(uilookup::seekWidget(button, tabName("selected_Image_%d", n)), n == tab);
        button->setBright(n == tab);
        // The selected tab lies in front of the background, the others behind it.
        if (bg && tab != _currentTab) button->setLocalZOrder(bg->getLocalZOrder() + (n == tab ? 1 : -1));
    }
}

void TaskUILayer::initDataWithTaskType(int taskType) {
    _taskType = taskType;
    // A type outside 1 to 4 leaves the current tab alone but is still kept in _taskType, where it
    // matches no kind and gives an empty list.
    if (taskType >= 1 && taskType <= kTabs) _currentTab = taskType;
    setVisible(_rewardPanel, true);
    itemListViewInit();
    // Must follow itemListViewInit(), because the reward refresh inside it makes the panel visible
    // again even when there is no row.
    if (_itemListView && _itemListView->getItems().empty()) setVisible(_rewardPanel, false);
    refreshProgressTextBMFont();
    replaceScrollBar();
}

void TaskUILayer::replaceScrollBar() {
    if (_itemListView) duanzaorows::replaceScrollBar(_itemListView, 8);
}

void TaskUILayer::itemListViewInit() {
    if (!_itemListView) return;
    _itemListView->removeAllItems();
    // The old index belongs to the rows just removed; it stays -1 until a row of the new list is
    // selected.
    _selectedRow = -1;
    // The qualified call loads the row layout through the base class and does not go through this
    // class's own createUiLayer(). Its root_Panel is the pattern that appendTaskRow() clones.
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    auto* rowTemplate = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    TaskManager* manager = tasks();
    if (_taskType == 1) {
        // No current main task: the tab is empty and nothing reads a record.
        MainTaskItem* main = manager->getMainTaskItem();
        MainTaskData* data = main ? main->getMainTaskData() : nullptr;
        if (data && rowTemplate) {
            appendTaskRow(rowTemplate, data->getKeyId(), data->getName(), data->getKeyId(), 23, main->getTaskState());
            // back() is valid here because appendTaskRow() has just added a row. The row is named
            // after its key, such as "mainTaskItem_12", and the guide finds it under that name.
            engine::Node* row = _itemListView->getItems().back();
            row->setName(tabName("mainTaskItem_%d", data->getKeyId()));
            TeachManager::getInstance()->addTeachNode(row->getName(), row);
        }
        _itemListView->doLayout();
        _itemListView->scrollToBottom(0.2f, false);
        // Cast to a signed type before subtracting: an empty list gives -1, "no row", where an
        // unsigned 0 - 1 would wrap to a huge index.
        ssize_t last = ssize_t(_itemListView->getItems().size()) - 1;
        setSelectedItemStatus(last);
        // Null still has work to do: it clears the rewards left over from the tab shown before.
        refreshMainRewardData(data ? main : nullptr);
        refreshInfoText(last);
        refreshSubmitButtonState(last);
    } else {
        if (rowTemplate) {
            if (_taskType == 2) {
                for (BranchTaskItem* t : manager->getShowBranchTaskItemList())
                    if (BranchTaskData* d = t->getBranchTaskData())
                        appendTaskRow(rowTemplate, d->getKeyId(), d->getName(), d->getKeyId() / 100, 20,
                                      t->getTaskState());
            } else if (_taskType == 3) {
                for (ForgingTaskItem* t : manager->getShowForgingTaskItemList())
                    if (ForgingTaskData* d = t->getForgingTaskData())
                        appendTaskRow(rowTemplate, d->getKeyId(), d->getName(), d->getKeyId(), 20, t->getTaskState());
            } else if (_taskType == 4) {
                for (DailyTaskItem* t : manager->getShowDailyTaskItemList())
                    if (DailyTaskData* d = t->getDailyTaskData())
                        appendTaskRow(rowTemplate, d->getKeyId(), d->getName(), d->getKeyId(), 20, t->getTaskState());
            }
        }
        // These tabs start on their first row, or on -1 when empty, which makes the refreshes
        // below clear the details.
        ssize_t first = _itemListView->getItems().empty() ? -1 : 0;
        setSelectedItemStatus(first);
        refreshInfoText(first);
        refreshRewardsForTab(first);
        refreshSubmitButtonState(first);
    }
    _itemListView->setEnabled(true);
    // The callback keeps its own copy of the _alive flag and tests it before touching any member,
    // so a touch delivered after the book is gone does nothing.
    _itemListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_START)
            itemTouchedRespond(_itemListView->getCurSelectedIndex());
    });
    _itemListView->doLayout();
    setVisible(findWidget<engine::Node>("noneTip_Text"), _itemListView->getItems().empty());
}

void TaskUILayer::appendTaskRow(engine::ui::Widget* rowTemplate, int keyId, const std::string& name, int label,
                                size_t longName, int state) {
    engine::ui::Widget* row = rowTemplate->clone();
    // The tag is the link from a row back to its task. Key 0 cannot be used, since tagAt() returns
    // 0 for "no row".
    row->setTag(keyId);
    _itemListView->pushBackCustomItem(row);
    if (auto* id = uilookup::seekWidget<engine::ui::TextBMFont>(row, "id_BitmapFontLabel"))
        id->setString(std::to_string(label) + ".");
    if (auto* text = uilookup::seekWidget<engine::ui::Text>(row, "itemName_Text")) {
        text->setString(name);
        // size() counts bytes, not characters, so a name in a multi-byte encoding reaches the
        // limit sooner. With the main tab's limit of 23, a name of 23 bytes keeps the layout's
        // font size and one of 24 gets 28.
        if (name.size() > longName) text->setFontSize(28);
    }
    setTaskItemState(row, state);
}

// Sets both marks each time, so a row moving from reached to submitted loses the first mark as it
// gains the second. Any other state shows neither.
void TaskUILayer::setTaskItemState(engine::Node* row, int state) {
    if (!row) return;
    setVisible(uilookup::seekWidget(row, "finish_Image"), state == TaskState_Reached);
    setVisible(uilookup::seekWidget(row, "done_Image"), state == TaskState_Submitted);
}

void TaskUILayer::setSelectedItemStatus(ssize_t row) {
    duanzaorows::markSelected(_itemListView, row);
    // Kept for submitButtonRespond() and the event handler, which run later and are not told a
    // row.
    _selectedRow = row;
}

void TaskUILayer::itemTouchedRespond(ssize_t row) {
    setSelectedItemStatus(row);
    refreshInfoText(row);
    refreshSubmitButtonState(row);
    // The main tab is left out: it has at most one row, and its rewards were filled along with the
    // list.
    if (_currentTab >= 2 && _currentTab <= 4) refreshRewardsForTab(row);
}

// Negative rows are answered here, so callers can pass -1 straight from an empty list and test the
// result against 0.
int TaskUILayer::tagAt(ssize_t row) const { return row < 0 ? 0 : duanzaorows::tagAt(_itemListView, row); }

void TaskUILayer::refreshInfoText(ssize_t row) {
    std::string description;
    std::vector<std::string> lines;
    TaskManager* manager = tasks();
    // The main task ignores row, as there is just one. Other kinds go from the row's tag to the
    // task item, and if nothing is found the empty description and lines wipe the old text.
    if (_taskType == 1) {
        MainTaskItem* main = manager->getMainTaskItem();
        if (MainTaskData* data = main ? main->getMainTaskData() : nullptr) {
            description = data->getDes();
            lines = main->getProgressDescription();
        }
    } else if (int kid = tagAt(row)) {
        TaskItem* item = nullptr;
        if (_taskType == 2) {
            auto* t = manager->getBranchTaskItem(kid);
            if (t && t->getBranchTaskData()) description = t->getBranchTaskData()->getDes();
            item = t;
        } else if (_taskType == 3) {
            auto* t = manager->getForgingTaskItem(kid);
            if (t && t->getForgingTaskData()) description = t->getForgingTaskData()->getDes();
            item = t;
        } else if (_taskType == 4) {
            auto* t = manager->getDailyTaskItem(kid);
            if (t && t->getDailyTaskData()) description = t->getDailyTaskData()->getDes();
            item = t;
        }
        if (item) lines = item->getProgressDescription();
    }
    if (_infoRichText) _infoRichText->setTextEx(description);
    if (!_progressTextPanel) return;
    // Lines from the previous task are removed by name first; otherwise the new ones would be
    // drawn over them.
    for (int k = 1; k <= kProgressLines; ++k) _progressTextPanel->removeChildByName(tabName("progressInfo%d", k), true);
    // Four places in the panel: further condition rows are not shown.
    for (int k = 1; k <= int(lines.size()) && k <= kProgressLines; ++k) {
        auto* line = RichTextEx::create(18.0f, 0, 0, 1);
        line->setTextEx(lines[k - 1]);
        if (engine::Node* place = uilookup::seekWidget(_progressTextPanel, tabName("progress_%d_Text", k)))
            line->setPosition(place->getPosition());
        _progressTextPanel->addChild(line, 0, tabName("progressInfo%d", k));
    }
}

void TaskUILayer::refreshSubmitButtonState(ssize_t row) {
    if (!_submitButton) return;
    // Stays null outside the daily tab, which hides the button and blocks touches on the other
    // three kinds. An unfinished daily task shows a dim button that can still be pressed and then
    // answers with a tip; a reached one is bright.
    DailyTaskItem* daily = _currentTab == 4 ? tasks()->getDailyTaskItem(tagAt(row)) : nullptr;
    // On the daily tab without a row there is nothing to submit either.
    bool shown = daily && daily->getTaskState() != TaskState_Submitted;
    _submitButton->setVisible(shown);
    _submitButton->setTouchEnabled(shown);
    _submitButton->setBright(daily && daily->getTaskState() == TaskState_Reached);
}

void TaskUILayer::refreshRewardsForTab(ssize_t row) {
    setVisible(_rewardPanel, true);
    if (_rewardListView) _rewardListView->removeAllItems();
    // The old rewards are already cleared at this point, so a missing row leaves an empty list and
    // not another task's rewards.
    int kid = tagAt(row);
    if (!kid) return;
    if (_taskType == 2) {
        if (auto* d = recordRow<BranchTaskData>("BranchTask", kid)) refreshRewardData(d->getRewardIds(), d->getRewardCounts(), false);
    } else if (_taskType == 3) {
        if (auto* d = recordRow<ForgingTaskData>("ForgingTask", kid)) refreshRewardData(d->getRewardIds(), d->getRewardCounts(), false);
    } else if (_taskType == 4) {
        if (auto* d = recordRow<DailyTaskData>("DailyTask", kid)) refreshRewardData(d->getRewardIds(), d->getRewardCounts(), false);
    }
}

void TaskUILayer::refreshMainRewardData(MainTaskItem* task) {
    setVisible(_rewardPanel, true);
    if (_rewardListView) _rewardListView->removeAllItems();
    if (MainTaskData* data = task ? task->getMainTaskData() : nullptr)
        refreshRewardData(data->getRewardIds(), data->getRewardCounts(), false);
}

// Skipping an id does not shift the counts: ids {101, 0, 103} with counts {5, 7} give (101, 5) and
// (103, 0). The 7 belongs to the skipped id and is not moved to 103.
std::vector<std::pair<int, int>> TaskUILayer::rewardPairs(const std::vector<int>& ids, const std::vector<int>& counts) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0) out.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
    return out;
}

void TaskUILayer::refreshRewardData(const std::vector<int>& ids, const std::vector<int>& counts, bool showOwned) {
    if (!_rewardListView) return;
    engine::ui::Widget* rowTemplate = itemneed::loadTemplate();
    for (const auto& [id, count] : rewardPairs(ids, counts)) {
        engine::ui::Widget* row = itemneed::append(_rewardListView, rowTemplate, id, count, showOwned);
        if (!row) continue;
        auto* label = uilookup::seekWidget<engine::ui::TextBMFont>(row, "count_BitmapFontLabel");
        if (!label) continue;
        // A party member comes alone: no count.
        if (id >= kMemberFirst && id <= kMemberLast) label->setVisible(false);
        else label->setString("+" + formatMoney(count));
    }
}

void TaskUILayer::refreshProgressTextBMFont() {
    if (!_progressLabel) return;
    TaskManager* manager = tasks();
    int done = 0, total = 0;
    // The main tab uses the current task's key as its progress, so key 12 in a table of 80 rows
    // reads "12/80". That makes sense as long as main keys count up from 1. Without a main task it
    // reads "0/80".
    if (_currentTab == 1) {
        MainTaskItem* main = manager->getMainTaskItem();
        MainTaskData* data = main ? main->getMainTaskData() : nullptr;
        done = data ? data->getKeyId() : 0;
        total = PrototypeDataManager::getInstance()->getDataEntityCountInTable("MainTask");
    } else if (_currentTab == 2) {
        done = manager->getBranchTaskDoneCount();
        total = manager->getBranchTaskMaxCount();
    } else if (_currentTab == 3) {
        done = manager->getForgingTaskDoneCount();
        total = manager->getForgingTaskMaxCount();
    }
    _progressLabel->setString(std::to_string(done) + "/" + std::to_string(total));
    // The daily tab has no total of its own: its "0/0" is written but hidden.
    _progressLabel->setVisible(_currentTab >= 1 && _currentTab <= 3);
}

void TaskUILayer::submitButtonRespond() {
    int kid = tagAt(_selectedRow);
    DailyTaskItem* daily = kid ? tasks()->getDailyTaskItem(kid) : nullptr;
    // The state is checked again at the press, because the button also accepts touches while the
    // task is unfinished. A refused submission gets its own tip; a successful one is not handled
    // here.
    if (daily && daily->getTaskState() == TaskState_Reached) {
        if (!tasks()->submitDailyTask(kid)) showTip("taskTip16");
        return;
    }
    showTip("DuanZaoTaskTips1");
}

void TaskUILayer::handleTaskStateChangedEvent(TaskStateChangedEvent* event) {
    // Changes to other kinds, or those arriving while another tab is open, are ignored; opening
    // the daily tab reads the states afresh.
    if (event->getTaskType() != 4 || _currentTab != 4 || !_itemListView) return;
    for (engine::ui::Widget* row : _itemListView->getItems())
        if (row->getTag() == event->getTaskId()) setTaskItemState(row, event->getTaskState());
    // The row's marks come from the event, but the details below are read from the task manager,
    // so it must already hold the new state when the event arrives.
    refreshInfoText(_selectedRow);
    refreshRewardsForTab(_selectedRow);
    refreshSubmitButtonState(_selectedRow);
}
