#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

class KTPlayLeaderboardEvent;
class PlayerDataManager;
class RankData;
class ScrollBar;

// The boards of the leaderboard screen: two local lists kept by the data hub
// and two pages of the social service.
enum RankType {
    RankType_Fight = 0,
    RankType_Achievement = 1,
    RankType_World = 2,
    RankType_Friend = 3,
};

// The leaderboard screen: one board at a time, ten rows more each time the
// list bounces at its bottom up to fifty, the player's own entry in a fixed
// row. It changes no game state.
class RankUILayer : public BaseUI {
    GAME_SINGLETON(RankUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RankUI.csb";
    static constexpr const char* kItemLayoutFile = "RankItemUI.csb";
    static constexpr const char* kMineRow = "mineRank_ProjectNode";
    static constexpr int kMaxRows = 50;
    static constexpr int kPageSize = 10;
    static constexpr int kCloseSound = 6008;
    static constexpr float kTipSeconds = 2.0f;
    static inline const ScreenLayout kScreen{
        "RankUILayer",
        kLayoutFile,
        {kPopupPanelName, "close_Button", "fightTag_Button", "petTag_Button", "achievementTag_Button",
         "worldTag_Button", "friendTag_Button", "titleRank_fight_Sprite", "titleRank_pet_Sprite",
         "titleRank_achievement_Sprite", "titleRank_world_Sprite", "titleRank_friend_Sprite", "rank_ScrollView",
         "tips_Text", kMineRow, "head_Image", "bg_single_Image", "bg_double_Image", "bg_mine_Image",
         "rank_BitmapFontLabel", "name_Text", "current_BitmapFontLabel", "selected_Sprite", "unselected_Sprite"}};
    static inline const ScreenLayout kItemScreen{
        "RankItemUI",
        kItemLayoutFile,
        {"root_Panel", "head_Image", "bg_single_Image", "bg_double_Image", "bg_mine_Image", "rank_BitmapFontLabel",
         "rank_bg_1_Image", "rank_bg_2_Image", "rank_bg_3_Image", "name_Text", "current_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer(RankType type);
    // Only the layout and its entrance.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    void showRankInfo(RankType type);
    void setTagButtonState();
    void itemScrollViewNextPageInit();
    void itemScrollViewNextPageInitKTPlay();
    void initMineData();
    void resetScrollViewSize();
    void resetScrollViewItemPosition();
    // A fresh row template; null (logged) without its layout.
    engine::ui::Widget* getRankItemLayout();
    // The rank's bracket of ten, once per installation; nothing above 50 or on a social board.
    static void sendUMengRand(int rank, RankType type);
    // "1-10" … "41-50" for ranks up to 50; empty above.
    static std::string rankBracket(int rank);

    void closeButtonRespond() { destroyInstance(); }
    void tagFightButtonRespond() { showRankInfo(RankType_Fight); }
    void tagPetButtonRespond() {}
    void tagAchiButtonRespond() { showRankInfo(RankType_Achievement); }
    void tagWorldButtonRespond();
    void tagFriendButtonRespond() { showRankInfo(RankType_Friend); }
    void itemTouchedRespond() {}
    void listViewScrollEvent(engine::ui::ScrollView::EventType type);
    void handleKTPlayLeaderboardEvent(KTPlayLeaderboardEvent* event);

    virtual RankData* getMyRankData() const { return _myRankData; }
    virtual void setMyRankData(RankData* data);
    virtual KTPlayLeaderboardEvent* getKtPlayLeaderboardEvent() const { return _leaderboardEvent; }
    virtual void setKtPlayLeaderboardEvent(KTPlayLeaderboardEvent* event);

    RankType getRankType() const { return _type; }
    int getRowsLoaded() const { return _rowsLoaded; }
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

private:
    RankUILayer();
    ~RankUILayer() override;
    void replaceScrollBar();
    // A clone of the template showing one row; backgrounds by odd and even place
    // unless mine, the medal while the place is among the first three.
    engine::ui::Widget* addRow(engine::ui::Widget* rowTemplate, int place, bool mine, long long rank,
                               const std::string& name, const std::string& value);

    RankType _type = RankType_Fight;
    engine::ui::ScrollView* _scrollView = nullptr;
    engine::ui::Button* _fightTab = nullptr;
    engine::ui::Button* _petTab = nullptr;
    engine::ui::Button* _achievementTab = nullptr;
    engine::ui::Button* _worldTab = nullptr;
    engine::ui::Button* _friendTab = nullptr;
    engine::Node* _mineRow = nullptr;
    engine::Vector<PlayerDataManager*> _list;
    RankData* _myRankData = nullptr;
    KTPlayLeaderboardEvent* _leaderboardEvent = nullptr;
    int _rowsLoaded = 0;
    int _pageSize = kPageSize;
    engine::ui::Text* _tipsText = nullptr;
    ScrollBar* _scrollBar = nullptr;
};

// The name the player shows on the boards, typed or drawn at random, before
// the leaderboard screen opens on the board it was given.
class RankNameUILayer : public BaseUI {
    GAME_SINGLETON(RankNameUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RankNameUI.csb";
    static constexpr int kConfirmSound = 6007;
    static constexpr float kKeyboardSeconds = 0.225f;
    static inline const ScreenLayout kScreen{
        "RankNameUILayer", kLayoutFile, {kPopupPanelName, "name_TextField", "random_Button", "confirm_Button"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer(RankType type);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    void randomButtonRespond();
    void confirmButtonRespond();
    void textFieldEvent(engine::ui::TextField::EventType type);

    engine::ui::TextField* getTextField() const { return _textField; }

private:
    RankNameUILayer() = default;
    engine::ui::TextField* _textField = nullptr;
    RankType _type = RankType_Fight;
    engine::Node* _panel = nullptr;
    engine::Vec2 _panelPosition;
};
