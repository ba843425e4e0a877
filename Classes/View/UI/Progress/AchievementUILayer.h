#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class AchievementItem;
class MainAchievementData;

// The achievement screen: one row per "MainAchievement" group, claimable
// groups first, six rows more each time the list bounces at its bottom. A row
// shows the group's claimable achievement, else its ongoing one, else its last.
class AchievementUILayer : public BaseUI {
    GAME_SINGLETON(AchievementUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "AchievementUI.csb";
    static constexpr const char* kItemLayoutFile = "AchievementItemUI.csb";
    static constexpr const char* kRewardLayoutFile = "RewardLittleItemUI.csb";
    static constexpr const char* kInfoLayoutFile = "SkillInfoNode.csb";
    static constexpr const char* kInfoNodeName = "infoNode";
    static constexpr int kPageSize = 6;
    static constexpr float kRewardGrowth = 90.0f;
    static constexpr float kRowGap = 10.0f;
    static inline const ScreenLayout kScreen{
        "AchievementUILayer",
        kLayoutFile,
        {kPopupPanelName, "bg_ProjectNode", "close_Button", "tips_Text", "score_BitmapFontLabel", "item_ScrollView"}};
    static inline const ScreenLayout kItemScreen{
        "AchievementItemUI",
        kItemLayoutFile,
        {"root_Panel", "info_bg_Image", "star_Panel", "one_star_Panel", "oneStar_Image", "three_star_Panel",
         "threeStarBlack_Image", "threeStar_1_Image", "threeStar_2_Image", "threeStar_3_Image", "name_Text",
         "info_Text", "progressBg_Image", "progress_LoadingBar", "progress_BitmapFontLabel", "score_BitmapFontLabel",
         "flag_Image", "normalState_Panel", "checkState_Panel", "rewardTitle_Image", "reward_ListView",
         "receive_Button", "receive_Image", "received_Image"}};
    static inline const ScreenLayout kRewardScreen{
        "RewardLittleItemUI", kRewardLayoutFile, {"root_Panel", "icon_Image", "count_BitmapFontLabel"}};
    static inline const ScreenLayout kInfoScreen{"SkillInfoNode", kInfoLayoutFile, {"bg_Image", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

    void closeButtonRespond() { destroyUiLayer(); }
    void itemTouchedRespond(engine::Node* row);
    void receiveButtonRespond(int achievementId);
    void itemInfoButtonRespond(engine::ui::Widget* cell, engine::ui::Widget::TouchEventType type);
    void listViewScrollEvent(engine::ui::ScrollView::EventType type);
    void itemScrollViewNextPageInit();

    // The group's achievements that have an item, in list order.
    static std::vector<AchievementItem*> groupItems(MainAchievementData* group);
    // The claimable one, else the first ongoing one, else the last; null for none.
    static AchievementItem* getShowAchievementItem(MainAchievementData* group);
    // The bar's whole percent: full for a target of 0 or less, always within 0 to 100.
    static int progressPercent(int reached, int target);

    const std::vector<MainAchievementData*>& getGroups() const { return _groups; }
    int getRowsShown() const { return _rowsShown; }
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

private:
    AchievementUILayer() = default;
    void scrollViewItemDataInit();
    // The reward cells are cloned from cellTemplate, or from a template loaded for the row.
    void setItemData(engine::Node* row, MainAchievementData* group, engine::ui::Widget* cellTemplate = nullptr);
    void refreshItemState(engine::Node* row, MainAchievementData* group);
    void resetScrollViewSize();
    void resetScrollViewItemPosition();
    void refreshScoreTextBMFont();
    MainAchievementData* groupOfRow(engine::Node* row) const;

    engine::ui::ScrollView* _scrollView = nullptr;
    engine::ui::TextBMFont* _scoreLabel = nullptr;
    std::vector<MainAchievementData*> _groups;
    int _rowsShown = 0;
    int _pageSize = kPageSize;
    engine::ui::Text* _tipsText = nullptr;
};
