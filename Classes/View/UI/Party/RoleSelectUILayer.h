#pragma once
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"

class HunshiDataManager;
class RoleDataManager;
class UseItemEvent;

// The member chooser: one party member for an item use (the bags) or a fight
// position (the formation). It changes nothing itself: a pick is told with
// SelectRoleUISelectedEvent (its uid), closing with -1 and the purpose.
class RoleSelectUILayer : public BaseUI {
public:
    GAME_SINGLETON(RoleSelectUILayer);
    ~RoleSelectUILayer() override;
    void onDestroyInstance() { remove(); }

    // Replaces any open copy and adds the chooser to the running scene.
    void show(SelectUIType type, int item, int extra);
    // The chooser's root, for a caller that adds it itself (the bag).
    engine::Node* createUiLayer(SelectUIType type, int item, int extra);
    // The bare layout with its close button.
    engine::Node* createUiLayer() override;
    // The close button: gone, then -1 with the purpose.
    void destroyUiLayer() override;

    void initDataWithUIType(SelectUIType type);
    void itemScrollViewNextPageInit();
    void setListViewItemDataByRoleDM(engine::ui::Widget* row, HunshiDataManager* member);
    void itemTouchedRespond(engine::ui::Widget* row);
    void listViewScrollEvent(engine::ui::ScrollView::EventType type);
    // Rows whose member is gone leave; the others are filled again.
    void refreshItemListView();
    void handleUseItemEvent(UseItemEvent* event);
    static void sendSelectRoleUISelectedEvent(int uid, SelectUIType type);

    SelectUIType getType() const { return _type; }
    int getItem() const { return _item; }
    int getLoadedCount() const { return _loaded; }
    const engine::Vector<RoleDataManager*>& getMembers() const { return _members; }
    engine::ui::ScrollView* getItemScrollView() const { return _itemScrollView; }

    static constexpr const char* kLayoutFile = "RoleSelectUI.csb";
    static constexpr const char* kItemLayoutFile = "RoleSelectItemUI.csb";
    static constexpr const char* kScrollView = "item_ScrollView";
    static constexpr const char* kMoreTip = "tips_Text";
    static constexpr const char* kNoneTip = "noneTip_Text";
    static inline const ScreenLayout kScreen{
        "RoleSelectUILayer", kLayoutFile, {"root_Panel", "close_Button", kScrollView, kMoreTip, kNoneTip}};
    static inline const ScreenLayout kItemScreen{
        "RoleSelectItem",
        kItemLayoutFile,
        {"root_Panel", "selected_Image", "name_Text", "lv_BitmapFontLabel", "hpHave_BitmapFontLabel",
         "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel", "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel",
         "hunliMax_BitmapFontLabel", "hunshiType_Text", "wuhun_ListView", "hunling_ListView"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    static constexpr int kZOrder = 26;
    static constexpr int kPageSize = 4;
    static constexpr float kRowGap = 5;
    static constexpr int kWuHunInfoZOrder = 1100;

private:
    RoleSelectUILayer();
    void buildLayer(SelectUIType type, int item, int extra);
    void wuHunItemTouchedRespond(engine::ui::Widget* icon);
    void hunLingItemTouchedRespond(engine::ui::Widget* icon);
    engine::ui::Widget* rowOfList(engine::Node* list) const;

    engine::ui::ScrollView* _itemScrollView = nullptr;  // in the tree
    SelectUIType _type = SelectUIType_BagItem;
    int _extra = 0;
    int _item = 0;
    engine::Vector<RoleDataManager*> _members;
    int _loaded = 0;
    int _pageSize = kPageSize;
    engine::ui::Text* _moreTip = nullptr;  // in the tree
    float _contentHeight = 0;
};
