#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class HunshiDataManager;
class RongHeHunLingEvent;
class SelectHunLingUISelectedEvent;
class WuhunDataManager;

// The fusion screen of one party member: its martial souls, and for the one
// selected its soul spirits with their rings (owned and locked), the add slot
// while the soul can take a ring, its rings and its skills. A picked item the
// member's spirit affords is fused through RongHeHunLingEvent; the screen then
// rebuilds, closes the picker and shows the member's level-up.
class RongHeUILayer : public BaseUI {
    GAME_SINGLETON(RongHeUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RongHeUI.csb";
    static constexpr const char* kWuhunItemFile = "RoleSkillInfoWuhunItemUI.csb";
    static constexpr const char* kHunLingItemFile = "RongHeHunLingItemUI.csb";
    static constexpr const char* kHunHuanItemFile = "RongHeHunHuanItemUI.csb";
    static constexpr const char* kHunJiItemFile = "RongHeHunJiItemUI.csb";
    static inline const ScreenLayout kScreen{
        "RongHeUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", "wuhun_ListView", "hunLing_ScrollView", "hunHuan_ListView", "hunJi_ListView",
         "name_Text", "lv_BitmapFontLabel", "head_Image", "head_bg_Image", "bgKuang_Image", "role_info_jingjie_bg",
         "jingShenCost_BitmapFontLabel"}};
    static inline const ScreenLayout kHunLingItemScreen{
        "RongHeHunLingItem", kHunLingItemFile,
        {"root_Panel_0", "root_Panel_1", "icon_Image", "name_Text", "year_Text", "hunHuan_ListView", "add_Button"}};
    static inline const ScreenLayout kHunHuanItemScreen{"RongHeHunHuanItem", kHunHuanItemFile,
                                                        {kPopupPanelName, "iconBg_Image", "icon_Image", "name_Text"}};
    static inline const ScreenLayout kHunJiItemScreen{"RongHeHunJiItem", kHunJiItemFile,
                                                      {kPopupPanelName, "bg_Image", "name_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 26;
    static constexpr int kAddSlotTag = 1000;
    static constexpr int kSpiritAttribute = 6;
    static constexpr int kFusedSound = 6009;

    void show(HunshiDataManager* member);
    // No caller: the layout and its buttons alone.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(HunshiDataManager* member);
    void destroyUiLayer() override { destroyInstance(); }

    virtual HunshiDataManager* getHunShiDM() const { return _hunShiDM; }
    virtual void setHunShiDM(HunshiDataManager* member);
    virtual WuhunDataManager* getSelectedWuHunDM() const { return _selectedWuHunDM; }
    virtual void setSelectedWuHunDM(WuhunDataManager* wuhun);

    void setBaseInfo(HunshiDataManager* member);
    void wuHunListViewInit();
    void wuHunListViewItemRespond(engine::ui::Widget* row);
    void setSelectedWuHunItemStatusByTag(int uid);
    void refreshLayoutByWuHunUid(int uid);
    void hunLingScrollViewInit();
    void resetHunLingScrollViewItemPosition();
    void hunHuanListViewInit();
    void hunJiListViewInit();
    void rongHeButtonRespond();
    void showHunLingSelectUILayer();
    void backButtonRespond() { destroyUiLayer(); }
    void sendRongHeHunLingEvent(int kid);
    void showHunShiLevelUp();
    void handleSelectHunLingUISelectedEvent(SelectHunLingUISelectedEvent* event);
    void handleRongHeHunLingEvent(RongHeHunLingEvent* event);

    engine::ui::ListView* getWuHunListView() const { return _wuHunListView; }
    engine::ui::ScrollView* getHunLingScrollView() const { return _hunLingScrollView; }
    engine::ui::ListView* getHunHuanListView() const { return _hunHuanListView; }
    engine::ui::ListView* getHunJiListView() const { return _hunJiListView; }

private:
    RongHeUILayer();
    ~RongHeUILayer() override;
    void fillHunLingRow(engine::ui::Widget* row, class HunlingDataManager* spirit, engine::ui::Widget* ringModel);

    HunshiDataManager* _hunShiDM = nullptr;        // retained
    WuhunDataManager* _selectedWuHunDM = nullptr;  // retained
    engine::ui::ListView* _wuHunListView = nullptr;        // in the tree
    engine::ui::ScrollView* _hunLingScrollView = nullptr;  // in the tree
    engine::ui::ListView* _hunHuanListView = nullptr;      // in the tree
    engine::ui::ListView* _hunJiListView = nullptr;        // in the tree
};
