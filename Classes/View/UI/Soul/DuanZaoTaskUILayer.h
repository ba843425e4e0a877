/*
 * Declares the task board as a single instance that is opened for a level, listens for task state
 * changes while it exists and counts cooling times down by itself. Opening stores the level,
 * builds the rows and starts the timer; destroying the instance stops the timer and the listening.
 * The selected row's tag is the only record of the chosen task, and the private helpers redraw
 * row, panel and buttons from it.
 */
#pragma once
#include <cstdint>
#include <map>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class RichTextEx;
class TaskStateChangedEvent;

// The forging tasks of one level: accept, give up, hand in, and the two-hour
// cooling of a handed-in task, counted down by the board itself.
class DuanZaoTaskUILayer : public BaseUI {
    GAME_SINGLETON(DuanZaoTaskUILayer);
    void onDestroyInstance() { remove(); }
    ~DuanZaoTaskUILayer() override;

    static constexpr const char* kLayoutFile = "DuanZaoTaskUI.csb";
    static constexpr const char* kItemLayoutFile = "DuanZaoTaskItemUI.csb";
    // These names match the strings looked up in the .cpp file, so a widget renamed in the layout
    // has to be changed in both places.
    static inline const ScreenLayout kScreen{
        "DuanZaoTaskUILayer",
        kLayoutFile,
        {"title_BitmapFontLabel", "progressText_Panel", "progress_1_Text", "progress_2_Text", "progress_3_Text",
         "progress_4_Text", "accept_Button", "giveUp_Button", "submit_Button", "cooling_Button", "close_Button",
         "info_Text", "coolingTime_BitmapFontLabel", "rewardExp_BitmapFontLabel", "reward_ListView",
         "item_ListView"}};
    static inline const ScreenLayout kItemScreen{
        "DuanZaoTaskItem",
        kItemLayoutFile,
        {"root_Panel", "name_Text", "level_Panel", "level_BitmapFontLabel", "bg_Image", "new_Image", "doing_Image",
         "finish_Image", "done_Image", "cooling_Image", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    // Names the timer for both schedule and unschedule; the two must use the same key or the timer
    // is not stopped.
    static constexpr const char* kCoolingKey = "updateCoolingTime";

    engine::Node* createUiLayer(int level);
    // Uses the level stored by the other overload, or 0 if none was given.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    // The close button: the screen goes inside its own handler, so it is kept until the handler returns.
    void closeButtonRespond() {
        engine::RefGuard keep(this);
        destroyUiLayer();
    }

    void acceptButtonRespond();
    void giveUpButtonRespond();
    void submitButtonRespond();
    void coolingButtonRespond();
    void selectRow(ssize_t index);
    // The elapsed time passed in is not used: each call counts as one full second.
    void updateCoolingTime(float dt);

    int getBoardLevel() const { return _boardLevel; }
    engine::ui::ListView* getItemListView() const { return _itemListView; }
    const std::map<int, int64_t>& getCoolingTimes() const { return _coolingTimes; }

private:
    DuanZaoTaskUILayer();
    void init();
    void handleTaskStateChangedEvent(TaskStateChangedEvent* event);
    void itemListViewInit();
    void setIsFinishedState(engine::Node* row);
    void setSelectedItemStatus(ssize_t index);
    void refreshInfoPanel(ssize_t index);
    void refreshButtonsState(int kid);
    bool isCooling(int kid) const;
    int selectedKid() const;
    engine::Node* rowWithTag(int kid) const;

    // Widget pointers stay null until init has found or created them, and after it if the layout
    // lacks the widget, so they are tested before use.
    engine::ui::ListView* _itemListView = nullptr;
    int _boardLevel = 0;
    engine::Node* _progressTextPanel = nullptr;
    RichTextEx* _infoRichText = nullptr;
    engine::ui::TextBMFont* _coolingTimeLabel = nullptr;
    // Seconds left by task key; a value below 1 means that the task is not cooling.
    std::map<int, int64_t> _coolingTimes;
};
