/*
 * Declares the party list screen, whose work falls into a paged list of members and a card for the
 * selected one. The two meet in _hunShiDM: setBaseInfo draws the card from its argument, while the
 * soul and spirit touches on that card read _hunShiDM, so both must name the same member. Card
 * widgets are looked up by name under _layer, so a layer has to be in place before the card
 * methods have anything to draw on. The static ScreenLayout tables name the nodes expected in the
 * layouts.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"

class BuyHunshiEvent;
class FreeHunshiEvent;
class HunShiLevelUpEvent;
class HunshiDataManager;
class RoleDataManager;
class RongHeHunLingEvent;
class SelectItemUISelectedEvent;
class UseItemEvent;

// The party list: a paged grid of every member that has not left, locked ones
// included, and the card of the one selected. It changes nothing itself: it
// posts FreeHunshiEvent and UseItemEvent and redraws from what it hears.
class RoleListUILayer : public BaseUI {
public:
    GAME_SINGLETON(RoleListUILayer);
    ~RoleListUILayer() override;
    void onDestroyInstance() { remove(); }

    // Also while the list is open: the list is built again, the first member selected.
    engine::Node* createUiLayer() override;
    // Gone, then the field map resumes and a waiting story hears "closeui" 0.
    void destroyUiLayer() override;
    // Null until a member is set. The pointer is lent: the layer holds its own reference, so a
    // caller that keeps the member longer must retain it.
    virtual HunshiDataManager* getHunShiDM() const { return _hunShiDM; }
    virtual void setHunShiDM(HunshiDataManager* member);

    void initData();
    void itemScrollViewNextPageInit();
    void setListItemData(engine::ui::Widget* row, HunshiDataManager* member);
    void setSelectedItemStatusByTag(int uid);
    void itemTouchedRespond(engine::ui::Widget* row);
    void listViewScrollEvent(engine::ui::ScrollView::EventType type);

    // The member card (RoleListUILayerCard.cpp).
    void initBaseInfo();
    // Draws the given member without storing it in _hunShiDM. A null member or a missing card node
    // leaves the card as it was.
    void setBaseInfo(HunshiDataManager* member);
    // Moves the mark alone. The two methods below list the spirits and rings, and
    // wuHunItemTouchedRespond runs the three together.
    void setSelectedWuHunItemStatusByTag(int uid);
    void setHunLingListByWuHunUid(int wuhunUid);
    void setHunHuanListByWuHunUid(int wuhunUid);

    void closeButtonRespond() { destroyUiLayer(); }
    void rongHeButtonRespond();
    void skillButtonRespond();
    void useItemButtonRespond();
    void liDuiButtonRespond() { showLiDuiConfirmLayer(); }
    void showLiDuiConfirmLayer();
    void showBuyHunShiLayer(int shopKid);
    void showHunShiLevelUp(HunshiDataManager* member);

    // Static, like sendUseItemEvent: the arguments carry what is sent, so a call needs no list
    // instance.
    static void sendFreeHunshiEvent(HunshiDataManager* member);
    static void sendUseItemEvent(int itemKid, int roleUid);
    void checkSelectedHunShiItemUse(int itemKid);

    void handleUseItemEvent(UseItemEvent* event);
    void handleSelectItemUISelectedEvent(SelectItemUISelectedEvent* event);
    void handleHunShiLevelUpEvent(HunShiLevelUpEvent* event);
    void handleRongHeHunLingEvent(RongHeHunLingEvent* event);
    void handleFreeHunshiEvent(FreeHunshiEvent* event);
    void handleBuyHunshiEvent(BuyHunshiEvent* event);

    // A reference to the layer's own vector, not a copy: it changes when the list does and ends
    // with the instance.
    const engine::Vector<RoleDataManager*>& getMembers() const { return _members; }
    int getNextRowIndex() const { return _nextRowIndex; }
    engine::ui::ScrollView* getItemScrollView() const { return _itemScrollView; }

    static constexpr const char* kLayoutFile = "RoleListUI.csb";
    static constexpr const char* kItemLayoutFile = "RoleListItemUI.csb";
    static constexpr const char* kConfirmLayoutFile = "LiDuiConfirmUI.csb";
    static constexpr const char* kConfirmName = "LiDuiConfirmUI";
    static constexpr const char* kScrollView = "item_ScrollView";
    static constexpr const char* kCountLabel = "progress_BitmapFontLabel";
    static constexpr const char* kMoreTip = "tips_Text";
    static constexpr const char* kCard = "info_ProjectNode";
    static constexpr const char* kParticle = "ronghe_Particle";
    // These names repeat strings used in lookups, such as ronghe_Button or exp_LoadingBar, so a
    // node renamed in the layout has to be renamed in both places.
    static inline const ScreenLayout kScreen{
        "RoleListUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "ronghe_Button", "skill_Button", "lidui_Button", "useItem_Button", kScrollView,
         kCountLabel, kMoreTip, kParticle, kCard, "name_Text", "chenghao_Text", "head_Image", "head_bg_Image",
         "bgKuang_Image", "star_Panel", "lv_BitmapFontLabel", "wuhun_ListView", "hunling_ListView",
         "hunshiType_BitmapFontLabel", "jingshenjingjie_BitmapFontLabel", "role_info_jingjie_bg", "hunhuan_ListView",
         "hunli_BitmapFontLabel", "shengming_BitmapFontLabel", "liliang_BitmapFontLabel", "minjie_BitmapFontLabel",
         "exp_LoadingBar", "hunlizhi_BitmapFontLabel", "fangyu_BitmapFontLabel", "jingshen_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "RoleListItem",
        kItemLayoutFile,
        {"root_Panel", "head_Image", "bg_Image", "bgKuang_Image", "star_Panel", "roleLock_Image", "fight_Image",
         "hunshiType_Image", "canRongHe_Image", "selected_Image"}};
    static inline const ScreenLayout kConfirmScreen{
        "LiDuiConfirm", kConfirmLayoutFile, {"root_Panel", "moneyCount_BitmapFontLabel", "cancel_Button", "confirm_Button"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    static constexpr int kPageSize = 9;
    static constexpr int kConfirmZOrder = 3000;
    static constexpr int kWuHunInfoZOrder = 1100;
    static constexpr int kLevelUpItem = 111001;

private:
    RoleListUILayer();
    void refreshSelected();
    // Reached through a closure that setBaseInfo hands to the card, with the uid of the touched
    // soul.
    void wuHunItemTouchedRespond(int wuhunUid);
    void hunLingItemTouchedRespond(int hunlingUid);
    void removeConfirm();
    void leaveOldTree();
    // Looked up again on each call instead of being kept, so a rebuilt layer leaves no stale card
    // pointer behind.
    engine::Node* card() const;

    // For the fields marked "in the tree" the node tree owns the widget and no reference is held
    // here, so they must not be used once that tree is gone.
    engine::ui::TextBMFont* _countLabel = nullptr;    // in the tree
    engine::ui::ScrollView* _itemScrollView = nullptr;  // in the tree
    HunshiDataManager* _hunShiDM = nullptr;           // retained
    engine::Vector<RoleDataManager*> _members;
    int _nextRowIndex = 0;
    int _pageSize = kPageSize;
    engine::ui::Text* _moreTip = nullptr;  // in the tree
    float _contentHeight = 0;
    engine::ui::Widget* _rowTemplate = nullptr;  // retained, out of the tree: the pages' rows clone it
};
