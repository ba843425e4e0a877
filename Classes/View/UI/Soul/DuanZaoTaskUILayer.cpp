/*
 * Runs the board of forging tasks for one level, where the player accepts, gives up and hands in
 * tasks and waits out their cooling. Each row's tag is its task's key, and TaskManager holds the
 * task's state, which decides the row's mark, the progress lines and the buttons shown. The screen
 * copies the cooling times when it opens and lowers the copy once a second; when one runs out, it
 * asks the task to refresh itself. State change events bring the copy, the row and, if that task
 * is selected, the panel up to date.
 */
#include "View/UI/Soul/DuanZaoTaskUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/RecordTables.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/DuanZaoListRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace {
void showTip(const char* key) {
    if (eventhooks::showTipsByKey) eventhooks::showTipsByKey(key, 2.0f);
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

int at(const std::vector<int>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// Key 0 stands for "no row selected", so it is answered with null without asking the manager.
ForgingTaskItem* taskItem(int kid) { return kid ? TaskManager::getInstance()->getForgingTaskItem(kid) : nullptr; }

// Equals the number of "progress_N_Text" places in the layout and also bounds the removal of old
// lines.
const int kProgressLines = 4;
}  // namespace

DuanZaoTaskUILayer::DuanZaoTaskUILayer() {
    GAME_EVENT_LISTEN(TaskStateChangedEvent, this, handleTaskStateChangedEvent);
}

DuanZaoTaskUILayer::~DuanZaoTaskUILayer() {
    GameEvent::removeAllGameEventListener(this);
    // The scheduled callback captures this object, so it must be stopped here or it would tick on
    // a destroyed screen. Key and target have to match those given to schedule in init.
    engine::Director::getInstance()->getScheduler()->unschedule(kCoolingKey, this);
    _coolingTimes.clear();
}

engine::Node* DuanZaoTaskUILayer::createUiLayer(int level) {
    // The level is stored first because the title and the choice of rows are both made from it
    // while the other overload runs.
    _boardLevel = level;
    return createUiLayer();
}

engine::Node* DuanZaoTaskUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    init();
    runPopupAction(nullptr);
    runLOLCatAction();
    pushVillagePauseEvent(1);
    return _layer;
}

// Ends the pause begun in createUiLayer with the matching 0 and also reports that the screen
// closed.
void DuanZaoTaskUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

// Order matters in the second half: the cooling times must be in place before the rows are built,
// since each row's mark depends on them, and the rows before the first one is selected and shown.
void DuanZaoTaskUILayer::init() {
    if (auto* title = findWidget<engine::ui::TextBMFont>("title_BitmapFontLabel"))
        title->setString(std::to_string(_boardLevel));
    _progressTextPanel = findWidget<engine::Node>("progressText_Panel");
    if (auto* accept = bindButton("accept_Button", [this] { acceptButtonRespond(); }, 6007))
        TeachManager::getInstance()->addTeachNode("accept_Button", accept);
    bindButton("giveUp_Button", [this] { giveUpButtonRespond(); });
    bindButton("submit_Button", [this] { submitButtonRespond(); });
    bindButton("cooling_Button", [this] { coolingButtonRespond(); });
    if (auto* close = bindButton("close_Button", [this] { closeButtonRespond(); }, 6008))
        TeachManager::getInstance()->addTeachNode("close_Button", close);
    if (auto* info = findWidget<engine::ui::Text>("info_Text")) {
        // The plain text in the layout only marks the place: the rich text takes over its font
        // size, area, position and parent, and the plain one is then removed. Everything needed
        // from it has to be read before that.
        _infoRichText = RichTextEx::create(info->getFontSize(), 0, 0, 1);
        // Turns off automatic sizing, so that the area set on the next line is kept and the
        // description wraps inside it.
        _infoRichText->ignoreContentAdaptWithSize(false);
        _infoRichText->setContentSize(info->getContentSize());
        _infoRichText->setPosition(info->getPosition());
        if (engine::Node* parent = info->getParent()) {
            parent->addChild(_infoRichText);
            info->removeFromParentAndCleanup(true);
        }
    }
    _coolingTimeLabel = findWidget<engine::ui::TextBMFont>("coolingTime_BitmapFontLabel");
    // The manager brings its cooling states up to date first, so the copy taken next starts from
    // current values.
    TaskManager::getInstance()->refreshForgingTasksCoolingState();
    _coolingTimes = TaskManager::getInstance()->getForgingTaskCoolingTimeList();
    // The interval of one second goes with the step of 1 in updateCoolingTime; changing one
    // without the other would make the countdown run at the wrong speed.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateCoolingTime(dt); }, this, 1.0f,
                                                             false, kCoolingKey);
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    itemListViewInit();
    setSelectedItemStatus(0);
    refreshInfoPanel(0);
    duanzaorows::replaceScrollBar(_itemListView, 8);
}

// Builds one row per task whose level equals the board's, in key order. A level without tasks
// leaves the list empty, and the panel then shows no task.
void DuanZaoTaskUILayer::itemListViewInit() {
    if (!_itemListView) return;
    if (!_itemListView->getItems().empty()) _itemListView->removeAllItems();
    // Back to the first row, which init marks and shows next.
    _itemListView->setCurSelectedIndex(0);
    auto* store = PrototypeDataManager::getInstance();
    std::vector<ForgingTaskData*> rows;
    for (int keyId : store->getAllDataEntityKeyIdsInTable("ForgingTask")) {
        auto* row = store->getDataEntity<ForgingTaskData>("ForgingTask", keyId);
        if (row && row->getLevel() == _boardLevel) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [](ForgingTaskData* a, ForgingTaskData* b) { return a->getKeyId() < b->getKeyId(); });
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    auto* rowTemplate = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    int level = duanzaorows::forgingLevel();
    for (ForgingTaskData* task : rows) {
        if (!rowTemplate) break;
        engine::ui::Widget* row = rowTemplate->clone();
        row->setTag(task->getKeyId());
        _itemListView->pushBackCustomItem(row);
        if (auto* name = uilookup::seekWidget<engine::ui::Text>(row, "name_Text")) name->setString(task->getName());
        if (auto* label = uilookup::seekWidget<engine::ui::TextBMFont>(row, "level_BitmapFontLabel"))
            label->setString(std::to_string(task->getLevel()));
        // All rows here share the board's level, so they are all grey or all white.
        duanzaorows::tintByLevel(row, task->getLevel(), level);
        // Needs the tag set above, as the task and its cooling time are looked up by it.
        setIsFinishedState(row);
    }
    // _alive is captured by value and tested first, so a late touch event does not reach the
    // members of a closed screen.
    _itemListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_START)
            selectRow(_itemListView->getCurSelectedIndex());
    });
    _itemListView->doLayout();
}

// A task without an entry, or with less than one second left, is not cooling; entries that have
// run down to 0 stay in the map.
bool DuanZaoTaskUILayer::isCooling(int kid) const {
    auto it = _coolingTimes.find(kid);
    return it != _coolingTimes.end() && it->second >= 1;
}

// Without a list the index is -1, for which tagAt returns 0, the key that taskItem answers with
// null.
int DuanZaoTaskUILayer::selectedKid() const {
    return duanzaorows::tagAt(_itemListView, _itemListView ? _itemListView->getCurSelectedIndex() : -1);
}

engine::Node* DuanZaoTaskUILayer::rowWithTag(int kid) const {
    if (!_itemListView) return nullptr;
    for (engine::ui::Widget* row : _itemListView->getItems())
        if (row->getTag() == kid) return row;
    return nullptr;
}

// At most one of the state marks is shown, and cooling outranks the others: a submitted task with
// 30 seconds left shows "cooling_Image", and "done_Image" only once the time is below 1. A row
// whose task is not found counts as state 0.
void DuanZaoTaskUILayer::setIsFinishedState(engine::Node* row) {
    if (!row) return;
    ForgingTaskItem* task = taskItem(row->getTag());
    int state = task ? task->getTaskState() : 0;
    bool cooling = isCooling(row->getTag());
    setVisible(uilookup::seekWidget(row, "new_Image"), false);
    setVisible(uilookup::seekWidget(row, "doing_Image"), state == TaskState_Ongoing && !cooling);
    setVisible(uilookup::seekWidget(row, "finish_Image"), state == TaskState_Reached && !cooling);
    setVisible(uilookup::seekWidget(row, "done_Image"), state == TaskState_Submitted && !cooling);
    setVisible(uilookup::seekWidget(row, "cooling_Image"), cooling);
}

void DuanZaoTaskUILayer::selectRow(ssize_t index) {
    setSelectedItemStatus(index);
    refreshInfoPanel(index);
}

void DuanZaoTaskUILayer::setSelectedItemStatus(ssize_t index) { duanzaorows::markSelected(_itemListView, index); }

// Shows the record's text and rewards and the task's progress. Record and task are looked up
// separately and either may be missing, so each part checks the one it needs.
void DuanZaoTaskUILayer::refreshInfoPanel(ssize_t index) {
    int kid = duanzaorows::tagAt(_itemListView, index);
    auto* data = recordRow<ForgingTaskData>("ForgingTask", kid);
    ForgingTaskItem* task = taskItem(kid);
    if (_infoRichText) _infoRichText->setTextEx(data ? data->getDes() : "");
    if (auto* exp = findWidget<engine::ui::TextBMFont>("rewardExp_BitmapFontLabel"))
        exp->setString("+" + std::to_string(data ? data->getDuanzaoExp() : 0));
    if (auto* rewards = findWidget<engine::ui::ListView>("reward_ListView")) {
        rewards->removeAllItems();
        engine::ui::Widget* rowTemplate = itemneed::loadTemplate();
        if (data) {
            const std::vector<int>& ids = data->getRewardIds();
            for (size_t k = 0; k < ids.size(); ++k)
                itemneed::append(rewards, rowTemplate, ids[k], at(data->getRewardCounts(), k), false);
        }
    }
    if (_progressTextPanel) {
        // Lines from the previous task are removed by name before new ones are added; otherwise
        // the texts would lie on top of each other. All four names are tried because the earlier
        // task may have had more lines.
        for (int j = 1; j <= kProgressLines; ++j)
            _progressTextPanel->removeChildByName("progressInfo" + std::to_string(j), true);
        int state = task ? task->getTaskState() : 0;
        // Only a running or fulfilled task has progress to show. A null task must not get past
        // this test, since it is used without a check below.
        if (state == TaskState_Ongoing || state == TaskState_Reached) {
            std::vector<std::string> lines = task->getProgressDescription();
            // The layout holds four places; further condition rows are not shown.
            for (int j = 1; j <= int(lines.size()) && j <= kProgressLines; ++j) {
                auto* place = uilookup::seekWidget(_progressTextPanel, "progress_" + std::to_string(j) + "_Text");
                auto* line = RichTextEx::create(18.0f, 0, 0, 1);
                line->setTextEx(lines[j - 1]);
                // The layout's text serves only as a position; the coloured line is added beside
                // it under a name the removal above can find.
                if (place) line->setPosition(place->getPosition());
                _progressTextPanel->addChild(line, 0, "progressInfo" + std::to_string(j));
            }
        }
    }
    refreshButtonsState(kid);
}

// Derives the buttons from the task's state and cooling, so it has to be called again whenever
// either changes.
void DuanZaoTaskUILayer::refreshButtonsState(int kid) {
    ForgingTaskItem* task = taskItem(kid);
    auto* data = recordRow<ForgingTaskData>("ForgingTask", kid);
    // A level without tasks leaves every button away.
    int state = task ? task->getTaskState() : 0;
    bool cooling = task && isCooling(kid);
    bool going = state == TaskState_Ongoing || state == TaskState_Reached;
    // Hides and disables together, so a button that is not shown cannot be pressed. It returns
    // null if the layout lacks the button, which is why the callers test the result.
    auto show = [this](const char* name, bool on) {
        auto* button = findWidget<engine::ui::Button>(name);
        if (!button) return static_cast<engine::ui::Button*>(nullptr);
        button->setVisible(on);
        button->setTouchEnabled(on);
        return button;
    };
    // A task above the forging level gets a dimmed button that still takes touches, so that a
    // press can explain the refusal with a tip.
    if (auto* accept = show("accept_Button", state == TaskState_Acceptable && !cooling))
        accept->setBright(data && data->getLevel() <= duanzaorows::forgingLevel());
    show("giveUp_Button", going && !cooling);
    // Visible from acceptance on but bright only once the goal is reached; pressed earlier, it
    // leads to the tip in submitButtonRespond.
    if (auto* submit = show("submit_Button", going)) submit->setBright(state == TaskState_Reached);
    show("cooling_Button", cooling);
    // Cooling being true means that the key has an entry, so the square brackets do not add one
    // here.
    if (cooling && _coolingTimeLabel) _coolingTimeLabel->setString(timeFormat(_coolingTimes[kid]));
}

// Takes one second off each running entry, whichever row is selected. An entry at 2 drops to 1 and
// updates the label if its task is selected; one at 1 drops to 0 and goes into the ended list.
// Entries already below 1 are skipped, so each ending is handled once.
void DuanZaoTaskUILayer::updateCoolingTime(float) {
    std::vector<int> ended;
    for (auto& [kid, seconds] : _coolingTimes) {
        if (seconds < 1) continue;
        seconds -= 1;
        if (seconds < 1) ended.push_back(kid);
        else if (selectedKid() == kid && _coolingTimeLabel) _coolingTimeLabel->setString(timeFormat(seconds));
    }
    // Ended after the walk: each refresh comes back here through the state change.
    for (int kid : ended)
        if (ForgingTaskItem* task = taskItem(kid)) task->refreshTask();
}

// Refuses first for the level and then for the number of running tasks, each with its own tip;
// only then is the task accepted and its panel and row mark redrawn from the new state.
void DuanZaoTaskUILayer::acceptButtonRespond() {
    int kid = selectedKid();
    auto* data = recordRow<ForgingTaskData>("ForgingTask", kid);
    if (!data) return;
    if (data->getLevel() > duanzaorows::forgingLevel()) return showTip("DuanZaoLevelNotEnoughTips");
    if (TaskManager::getInstance()->isForgingTaskOnGoingCountMax()) return showTip("forgingTaskMaxTip");
    TaskManager::getInstance()->acceptForgingTask(kid);
    ssize_t index = _itemListView->getCurSelectedIndex();
    refreshInfoPanel(index);
    setIsFinishedState(_itemListView->getItem(index));
}

void DuanZaoTaskUILayer::giveUpButtonRespond() {
    int kid = selectedKid();
    // This also covers a missing list: selectedKid then gives 0 and taskItem null, so the uses of
    // _itemListView below are reached only when it is set.
    if (!taskItem(kid)) return;
    TaskManager::getInstance()->giveUpForgingTask(kid);
    ssize_t index = _itemListView->getCurSelectedIndex();
    refreshInfoPanel(index);
    setIsFinishedState(_itemListView->getItem(index));
}

// Asks for the current state again instead of relying on the button's look, as the button can be
// pressed before the goal is reached. Updating the row and the panel is left to
// handleTaskStateChangedEvent.
void DuanZaoTaskUILayer::submitButtonRespond() {
    int kid = selectedKid();
    ForgingTaskItem* task = taskItem(kid);
    if (task && task->getTaskState() == TaskState_Reached) TaskManager::getInstance()->submitForgingTask(kid);
    else showTip("DuanZaoTaskTips1");
}

void DuanZaoTaskUILayer::coolingButtonRespond() { showTip("taskTip10"); }

void DuanZaoTaskUILayer::handleTaskStateChangedEvent(TaskStateChangedEvent* event) {
    if (event->getTaskType() != TaskType_Forging) return;
    int kid = event->getTaskId();
    ForgingTaskItem* task = taskItem(kid);
    // Written before the row is looked for, so tasks of other levels keep a correct time too, and
    // before the mark and the buttons are redrawn, since both read this map.
    _coolingTimes[kid] = task ? task->getLeftCoolingTime() : 0;
    engine::Node* row = rowWithTag(kid);
    if (!row) return;
    setIsFinishedState(row);
    // Another task's change must not replace what the panel shows, so it is refreshed only for the
    // selected one.
    if (selectedKid() == kid) refreshInfoPanel(_itemListView->getCurSelectedIndex());
}
