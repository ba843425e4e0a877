#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class BuyStoreGoodsEvent;
class HunshiDataManager;
class ItemData;
class ItemDataManager;
class UseItemEvent;

// What the item choosers share on "ItemSelectUI.csb": a fresh layout with its
// entrance, the close button, the item list with its scroll bar, and the
// closing announcement of -1.
class ItemChooserUI : public BaseUI {
public:
    // The close button: destroyed, then -1 is announced.
    void destroyUiLayer() override;
    void closeButtonRespond() { destroyUiLayer(); }
    engine::ui::ListView* getListView() const { return _listView; }

protected:
    // The chooser's own destroyInstance().
    virtual void closeChooser() = 0;
    virtual void itemListViewInit() = 0;
    engine::Node* openChooser(const char* layoutFile);
    // A plain list over the panel, for a layout without its own.
    engine::ui::ListView* standInList();

    engine::ui::ListView* _listView = nullptr;  // in the layer's tree
};

// The member items the player holds that may be used outside battle, to be
// used on one party member. An allowed pick is announced and the chooser
// stays open; the party list uses the item and the rows follow.
class ItemSelectUILayer : public ItemChooserUI {
public:
    GAME_SINGLETON(ItemSelectUILayer);
    void onDestroyInstance() { remove(); }
    ~ItemSelectUILayer() override;

    static constexpr const char* kLayoutFile = "ItemSelectUI.csb";
    static constexpr const char* kRowFile = "ItemSelectItemUI.csb";
    static constexpr const char* kList = "item_ListView";
    static constexpr const char* kNoneTip = "noneTip_Text";
    static constexpr const char* kParticleFile = "lizi_2.plist";
    static constexpr int kZOrder = 26;
    static constexpr float kTipSeconds = 2.0f;
    static inline const ScreenLayout kScreen{"ItemSelectUILayer", kLayoutFile, {"root_Panel", "close_Button", kList, kNoneTip}};
    static inline const ScreenLayout kRowScreen{
        "ItemSelectUILayer", kRowFile,
        {"root_Panel", "itemName_Text", "itemCount_BitmapFontLabel", "icon_Image", "icon_bg_Image", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(HunshiDataManager* member);
    engine::Node* createUiLayer(HunshiDataManager* member);
    engine::Node* createUiLayer() override;
    static void sendSelectItemUISelectedEvent(int kid);
    void refreshItemListView();
    // Member items ("type" 1) that are not for battle only.
    static bool isThisItemCanUse(ItemData* item);
    // Name, count, icon and description of a row; the member chooser also
    // puts the particle behind the icon.
    static void setListViewItemData(engine::ui::Widget* row, ItemDataManager* stack, bool withParticle);

    HunshiDataManager* getMember() const { return _member; }
    int getShownUid() const;

    void listViewItemRespond(engine::ui::Widget* row);

private:
    ItemSelectUILayer();
    void setMember(HunshiDataManager* member);
    void closeChooser() override { destroyInstance(); }
    void itemListViewInit() override;
    engine::ui::Widget* getItemItemLayout();
    void showNoneTip();
    void handleUseItemEvent(UseItemEvent*) { refreshItemListView(); }
    void handleBuyStoreGoodsEvent(BuyStoreGoodsEvent*) { refreshItemListView(); }
    // Held: a member leaving the party while the chooser is open stays valid here.
    HunshiDataManager* _member = nullptr;
};
