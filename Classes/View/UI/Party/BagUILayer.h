#pragma once
#include "Base/Event/GameIds.h"
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Types.h"
#include "engine/ui/ScrollView.h"

class AddItemEvent;
class AddMoneyEvent;
class HunLingHeChengEvent;
class HunShiLevelUpEvent;
class ItemData;
class ItemDataManager;
class RoleDataManager;
class SelectRoleUISelectedEvent;
class UseItemEvent;

// Which bag: the field map's (1) or the battle's (2), which lists only the
// items usable in battle on one tab and closes after a member use.
enum BagType { BagType_Village = 1, BagType_Battle = 2 };

// The bag: the player's item stacks on five tabs by kind, the selected one's
// description, the gold and the use and synthesis buttons. It changes nothing
// itself: it posts UseItemEvent or HunLingHeChengEvent and redraws itself
// from the events it hears while open.
class BagUILayer : public BaseUI {
public:
    GAME_SINGLETON(BagUILayer);
    ~BagUILayer() override;
    void onDestroyInstance() { remove(); }

    engine::Node* createUiLayer(BagType type);
    // The layout alone, without the first selection pass.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    virtual RoleDataManager* getRoleDM() const { return _roleDM; }
    virtual void setRoleDM(RoleDataManager* role);

    void selectTagButton(int tab);
    void runTagButtonsAction(int tab);
    void itemListViewInitByTagIndex(int tab);
    void setListViewItem(engine::ui::Widget* row, ItemDataManager* stack);
    void setSelectedItemStatus();
    void refreshInfoText();
    bool isThisItemCanUse(ItemData* item) const;
    void useItem(int itemKid);
    void showRoleSelectUILayer();
    void checkRoleItemUse(ItemDataManager* stack);
    void showRoleLevelUp();
    void refreshItemListView();
    void addItemToItemListView(int itemKid);
    bool isCurrentListViewHaveItem(int itemKid) const;
    void refreshMoneyProjectNode();

    void useButtonRespond();
    void heChengButtonRespond();
    void tagButtonsRespond(const std::string& buttonName);
    void closeButtonRespond() { destroyUiLayer(); }
    void itemTouchedRespond();

    void handleSelectRoleUISelectedEvent(SelectRoleUISelectedEvent* event);
    void handleAddMoneyEvent(AddMoneyEvent* event);
    void handleAddItemEvent(AddItemEvent* event);
    void handleUseItemEvent(UseItemEvent* event);
    void handleHunShiLevelUpEvent(HunShiLevelUpEvent* event) {}
    void handleHunLingHeChengEvent(HunLingHeChengEvent* event);

    static void sendUseItemEvent(int itemKid, int roleUid);
    static void sendHunLingHeChengEvent(int itemKid);
    // The tab an item kind is listed on: 1 members, chests and function items,
    // 2 battle items, 3 fragments, 4 soul spirits, 5 materials; 0 for none.
    static int tabOfItemType(int type);

    int getCurrentTab() const { return _currentTab; }
    int getSelectedKeyId() const { return _selectedKeyId; }
    BagType getBagType() const { return _bagType; }
    engine::ui::ListView* getItemListView() const { return _itemListView; }
    engine::ui::Widget* getSelectedRow() const;

    static constexpr const char* kLayoutFile = "BagUI.csb";
    static constexpr const char* kItemLayoutFile = "BagListItemUI.csb";
    static constexpr const char* kParticleFile = "lizi_2.plist";
    static constexpr const char* kFragmentMark = "icon_sign_suipian.png";
    static inline const ScreenLayout kScreen{
        "BagUILayer",
        kLayoutFile,
        {"root_Panel", "use_Button", "heCheng_Button", "tag_1_Button", "tag_2_Button", "tag_3_Button", "tag_4_Button",
         "tag_5_Button", "select_Sprite_1", "selected_Sprite_1", "select_Sprite_5", "selected_Sprite_5", "bg_ProjectNode",
         "close_Button", "item_ListView", "info_Text", "noneTip_Text", "gold_ProjectNode", "icon_Sprite",
         "goldCount_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "BagListItem",
        kItemLayoutFile,
        {"root_Panel", "icon_bg_Image", "icon_Image", "itemName_Text", "itemCount_BitmapFontLabel", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    static constexpr int kTabCount = 5;
    static constexpr int kFragmentTab = 3;
    static constexpr int kLevelUpItem = 111001;
    static constexpr size_t kLongNameBytes = 23;
    static constexpr float kLongNameFontSize = 28;

private:
    BagUILayer();
    void initUI();
    void initData();
    void setButtonShown(engine::ui::Button* button, bool shown);
    void setCountLabel(engine::ui::Widget* row, ItemDataManager* stack);
    engine::ui::Widget* newRow(engine::ui::Widget* model, int itemKid, bool layOut);

    engine::Node* _bgNode = nullptr;               // in the tree
    engine::ui::ListView* _itemListView = nullptr;  // in the tree
    engine::ui::Text* _infoText = nullptr;          // in the tree
    int _currentTab = 1;
    int _selectedKeyId = 0;
    engine::ui::Button* _useButton = nullptr;     // in the tree
    engine::ui::Button* _heChengButton = nullptr;  // in the tree
    engine::Color3B _countColor = engine::Color3B(0, 0, 0);
    RoleDataManager* _roleDM = nullptr;  // retained
    BagType _bagType = BagType_Village;
};
