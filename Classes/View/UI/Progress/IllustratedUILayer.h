#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// The handbook's tabs: one table each.
enum IllustratedType {
    IllustratedType_HunShi = 1,
    IllustratedType_WuHun = 2,
    IllustratedType_HunLing = 3,
    IllustratedType_HunShou = 4,
};

// The handbook: a grid of every row of one table per tab, each entry showing
// as much as its handbook status reveals; a met entry opens its detail pop-up.
class IllustratedUILayer : public BaseUI {
    GAME_SINGLETON(IllustratedUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "IllustratedUI.csb";
    static constexpr const char* kItemLayoutFile = "IllustratedItemUI.csb";
    static constexpr int kPopupZOrder = 1100;
    static inline const ScreenLayout kScreen{
        "IllustratedUILayer",
        kLayoutFile,
        {kPopupPanelName, "bg_ProjectNode", "tag_1_Button", "tag_2_Button", "tag_3_Button", "tag_4_Button",
         "select_Sprite_1", "selected_Sprite_1", "select_Sprite_2", "selected_Sprite_2", "select_Sprite_3",
         "selected_Sprite_3", "select_Sprite_4", "selected_Sprite_4", "close_Button", "item_ScrollView",
         "progress_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "IllustratedItemUI", kItemLayoutFile, {"root_Panel", "nameBg_Image", "name_Text", "head_Image", "none_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Opened for a key id: its kind's tab is chosen and filled.
    engine::Node* createUiLayer(int keyId);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

    void showTagByTagIndex(int tab);
    void itemScrollViewInitReady(int type);
    void tagButtonsRespond(const std::string& buttonName);
    void closeButtonRespond() { destroyUiLayer(); }
    void itemTouchedRespond(int keyId);

    // The tab of a key id's kind (6 soul masters, 2 martial souls, 3 soul spirits, 7 monsters), else current.
    static int tabOfKeyId(int keyId, int current);
    // At least one column, however narrow the list.
    static int columnsFor(float contentWidth, float entryWidth);

    int getCurrentTab() const { return _currentType; }
    int getSelectedKeyId() const { return _selectedKeyId; }
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

private:
    IllustratedUILayer() = default;
    ~IllustratedUILayer() override;
    engine::ui::Widget* entryTemplate();
    void runTagButtonsAction(int tab);
    void fillTab(int type);

    engine::ui::ScrollView* _scrollView = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::TextBMFont* _progressLabel = nullptr;
    engine::Node* _itemFile = nullptr;  // the entry layout, kept until the book opens again
    int _currentType = IllustratedType_HunShi;
    int _lastType = IllustratedType_HunShi;
    int _selectedKeyId = 0;
};
