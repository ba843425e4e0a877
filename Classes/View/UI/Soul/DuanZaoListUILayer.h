#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class MiniGame1DoneEvent;

// The forging recipes of one type, two tabs for the two types; the selected
// recipe's difficulty, goal, costs and rewards; its start button checks the
// level and the materials, takes them and begins the hammer game.
class DuanZaoListUILayer : public BaseUI {
    GAME_SINGLETON(DuanZaoListUILayer);
    void onDestroyInstance() { remove(); }
    ~DuanZaoListUILayer() override;

    static constexpr const char* kLayoutFile = "DuanZaoListUI.csb";
    static constexpr const char* kItemLayoutFile = "DuanZaoListItemUI.csb";
    static inline const ScreenLayout kScreen{
        "DuanZaoListUILayer",
        kLayoutFile,
        {"start_Button", "tag_1_Button", "tag_2_Button", "select_Image_1", "selected_Image_1", "select_Image_2",
         "selected_Image_2", "bg_ProjectNode", "close_Button", "item_ListView", "difficultyLevel_Text", "goal_Text",
         "cost_ListView", "reward_ListView", "rewardExp_BitmapFontLabel", "rewardRenZhi_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "DuanZaoListItem",
        kItemLayoutFile,
        {"root_Panel", "name_Text", "level_Panel", "level_BitmapFontLabel", "bg_Image", "new_Image", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer(int duanZaoType);
    engine::Node* createUiLayer() override;
    // Closed: the field resumes; no story reply.
    void destroyUiLayer() override;
    // The close button: the screen goes inside its own handler, so it is kept until the handler returns.
    void closeButtonRespond() {
        engine::RefGuard keep(this);
        destroyUiLayer();
    }

    void tagButtonsRespond(engine::ui::Widget* button);
    void confirmButtonRespond();
    void selectRow(ssize_t index);
    void refreshListViewLevelState();

    int getTagIndex() const { return _tagIndex; }
    int getDuanZaoType() const { return _duanZaoType; }
    engine::ui::ListView* getItemListView() const { return _itemListView; }
    engine::ui::Button* getStartButton() const { return _startButton; }
    // Whether the owned items cover every need, a recipe naming one item twice counting both.
    static bool hasMaterials(const std::vector<int>& ids, const std::vector<int>& counts);

private:
    DuanZaoListUILayer();
    void init();
    void handleDuanZaoFinishedEvent(MiniGame1DoneEvent*) { refreshListViewLevelState(); }
    void initDataWithType(int type);
    void refreshListContentByTagIndex(int tab) { initDataWithType(tab); }
    void selectTagByIndex(int tab);
    void runTagButtonsAction(int tab);
    void itemListViewInit();
    void setSelectedItemStatus(ssize_t index);
    void refreshInfoPanel(ssize_t index);
    void getReadyForDuanZaoByDuanZaoKid(int kid, int teach);
    void goMiniGame(int teach);

    engine::ui::ListView* _itemListView = nullptr;
    int _tagIndex = 1;
    int _duanZaoType = 1;
    engine::ui::Button* _startButton = nullptr;
};
