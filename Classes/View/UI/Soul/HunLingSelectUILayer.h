#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class ItemDataManager;

enum HunLingSelectUIType { HunLingSelectUIType_RongHe = 0 };

// The soul-spirit picker over the fusion screen: the owned items the "Ronghe"
// table allows on a martial soul, lowest year first, then the allowed soul
// spirits the player owns none of, greyed. A pick posts
// SelectHunLingUISelectedEvent with the item; every closing posts it with -1.
class HunLingSelectUILayer : public BaseUI {
    GAME_SINGLETON(HunLingSelectUILayer);
    // The fusion screen closes the picker from inside the picker's own row
    // handler: the object and its tree outlive the call until the pass ends.
    void onDestroyInstance();

    static constexpr const char* kLayoutFile = "HunLingSelectUI.csb";
    static constexpr const char* kOwnedItemFile = "HunLingSelectItemUI.csb";
    static constexpr const char* kNotOwnedItemFile = "HunLingNotOwnedSelectItemUI.csb";
    static inline const ScreenLayout kScreen{"HunLingSelectUILayer", kLayoutFile,
                                             {kPopupPanelName, "close_Button", "item_ListView", "noneTip_Text"}};
    static inline const ScreenLayout kOwnedItemScreen{
        "HunLingSelectItem", kOwnedItemFile,
        {kPopupPanelName, "icon_Image", "name_Text", "jingShen_BitmapFontLabel", "hunHuan_ListView"}};
    static inline const ScreenLayout kNotOwnedItemScreen{"HunLingNotOwnedSelectItem", kNotOwnedItemFile,
                                                         {kPopupPanelName, "icon_Image", "itemName_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1101;
    static constexpr int kClosedKid = -1;

    void show(int wuhunKid, HunLingSelectUIType mode);
    void show(HunLingSelectUIType mode);
    void hide() { destroyUiLayer(); }
    // No caller: the layout and its close button, without rows.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int wuhunKid, HunLingSelectUIType mode);
    engine::Node* createUiLayer(HunLingSelectUIType mode);
    void destroyUiLayer() override;

    void listViewItemRespond(engine::ui::Widget* row);
    void closeButtonRespond() { destroyUiLayer(); }
    static void sendSelectHunLingUISelectedEvent(int kid);

    engine::ui::ListView* getItemListView() const { return _itemListView; }
    const std::vector<int>& getNotOwnedHunlingKids() const { return _notOwned; }

private:
    HunLingSelectUILayer() = default;
    ~HunLingSelectUILayer() override;
    engine::Node* build(HunLingSelectUIType mode);
    void itemListViewInit();

    engine::ui::ListView* _itemListView = nullptr;  // in the tree
    std::vector<ItemDataManager*> _owned;            // retained
    std::vector<int> _notOwned;
    HunLingSelectUIType _mode = HunLingSelectUIType_RongHe;
};
