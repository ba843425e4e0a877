/*
 * Declares the task book as a BaseUI singleton that caches widget pointers from one layout and
 * keeps three pieces of state: tab, task type and selected row. Everything on the right-hand side
 * is recomputed from these by the private refresh methods. Creation must come first, since the
 * data calls work on the cached widgets.
 */
#pragma once
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class MainTaskItem;
class RichTextEx;
class TaskStateChangedEvent;

// The task book: one tab per task kind (1 main, 2 branch, 3 forging, 4
// daily), the selected task's description, progress lines and rewards; the
// one thing it changes is a reached daily task, which it submits.
class TaskUILayer : public BaseUI {
    GAME_SINGLETON(TaskUILayer);
    void onDestroyInstance() { remove(); }
    ~TaskUILayer() override;

    static constexpr const char* kLayoutFile = "TaskUI.csb";
    static constexpr const char* kItemLayoutFile = "TaskItemUI.csb";
    // Tabs run from 1 to this number, and the same numbers serve as task types and as the digit in
    // the button names.
    static constexpr int kTabs = 4;
    static constexpr int kProgressLines = 4;
    static constexpr int kScrollBarTag = 2000;
    static inline const ScreenLayout kScreen{
        "TaskUILayer",
        kLayoutFile,
        {kPopupPanelName, "tag_1_Button", "tag_2_Button", "tag_3_Button", "tag_4_Button", "select_Image_1",
         "selected_Image_1", "select_Image_2", "selected_Image_2", "select_Image_3", "selected_Image_3",
         "select_Image_4", "selected_Image_4", "bg_ProjectNode", "close_Button", "submit_Button", "item_ListView",
         "info_bg_Image", "info_Text", "progressText_Panel", "progress_1_Text", "progress_2_Text", "progress_3_Text",
         "progress_4_Text", "progress_BitmapFontLabel", "reward_Panel", "reward_ListView", "noneTip_Text"}};
    // Widgets of a single list row, kept apart from kScreen because rows come from their own
    // layout file.
    static inline const ScreenLayout kItemScreen{
        "TaskItemUI",
        kItemLayoutFile,
        {"root_Panel", "id_BitmapFontLabel", "itemName_Text", "finish_Image", "done_Image", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Opens the book and fills it with the tasks of the given type.
    engine::Node* createUiLayer(int taskType);
    // The book without a tab filled: its lists stay empty.
    engine::Node* createUiLayer() override;
    // Destroys the singleton as well as the view, so a pointer to the book must not be used
    // afterwards. The close button ends here too.
    void destroyUiLayer() override;

    void initDataWithTaskType(int taskType);
    void refreshListContentByTagIndex(int tab) { initDataWithTaskType(tab); }
    // Changes the highlight and the stored tab, not the list; a full switch also needs
    // refreshListContentByTagIndex().
    void selectTagByIndex(int tab);
    void tagButtonsRespond(const std::string& buttonName);
    void closeButtonRespond() { destroyUiLayer(); }
    void submitButtonRespond();
    void itemTouchedRespond(ssize_t row);

    int getCurrentTab() const { return _currentTab; }
    int getTaskType() const { return _taskType; }
    ssize_t getSelectedRow() const { return _selectedRow; }
    engine::ui::ListView* getItemListView() const { return _itemListView; }
    engine::ui::ListView* getRewardListView() const { return _rewardListView; }
    RichTextEx* getInfoText() const { return _infoRichText; }
    // The reward rows a task record gives: each id other than 0 with the count
    // at its own index (0 where the counts run out), as the grant pays them.
    static std::vector<std::pair<int, int>> rewardPairs(const std::vector<int>& ids, const std::vector<int>& counts);

private:
    // Registers for task changes, which the destructor undoes.
    TaskUILayer();
    void init();
    void runTagButtonsAction(int tab);
    void itemListViewInit();
    // label is the number shown in front of the name and can differ from keyId; longName is the
    // length in bytes above which the font size is set.
    void appendTaskRow(engine::ui::Widget* rowTemplate, int keyId, const std::string& name, int label,
                       size_t longName, int state);
    void setTaskItemState(engine::Node* row, int state);
    void setSelectedItemStatus(ssize_t row);
    void refreshInfoText(ssize_t row);
    void refreshSubmitButtonState(ssize_t row);
    void refreshRewardsForTab(ssize_t row);
    void refreshMainRewardData(MainTaskItem* task);
    // Adds to the reward list without clearing it, so callers empty it first.
    void refreshRewardData(const std::vector<int>& ids, const std::vector<int>& counts, bool showOwned);
    void refreshProgressTextBMFont();
    void replaceScrollBar();
    void handleTaskStateChangedEvent(TaskStateChangedEvent* event);
    // The task key stored on a row, or 0 for a negative row.
    int tagAt(ssize_t row) const;

    engine::ui::ListView* _itemListView = nullptr;
    engine::ui::ListView* _rewardListView = nullptr;
    // Stands in for the layout's info_Text, which init() removes.
    RichTextEx* _infoRichText = nullptr;
    engine::Node* _progressTextPanel = nullptr;
    // Decides the submit button, the progress figure and whether task events matter.
    int _currentTab = 1;
    // Decides which tasks, texts and rewards are loaded. It normally equals _currentTab but also
    // keeps a type outside the tab range.
    int _taskType = 1;
    engine::ui::TextBMFont* _progressLabel = nullptr;
    engine::Node* _rewardPanel = nullptr;
    engine::ui::Button* _submitButton = nullptr;
    // Index into the current list, -1 for none; it is reset on every refill, as an index means
    // nothing in another tab's list.
    ssize_t _selectedRow = -1;
};
