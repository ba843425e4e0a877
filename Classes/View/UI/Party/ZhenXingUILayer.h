/*
 * Declares the formation screen with the widget names and position numbers that its code looks up.
 * Three pieces of state last between calls: the selected position, the last offer made for a
 * locked one, and a counted reference to the member on the card. Public respond methods take the
 * touches and handle methods take the game events, which are what bring about a redraw after a
 * change.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class BuyFightPositionEvent;
class FightRoleJoinEvent;
class FightRoleTiHuanEvent;
class FightRoleXiuXiEvent;
class HunshiDataManager;
class SelectRoleUISelectedEvent;

// The formation: the nine fight positions of the player's side, locked, open
// or held, and the card of the selected member. It moves nobody itself: rest,
// replace and join leave as events, and it redraws from the events it hears.
class ZhenXingUILayer : public BaseUI {
public:
    GAME_SINGLETON(ZhenXingUILayer);
    ~ZhenXingUILayer() override;
    void onDestroyInstance() { remove(); }

    // Loads the layout afresh, prepares every head and then selects the first fighter.
    engine::Node* createUiLayer() override;
    // The close button and the field scene's close request.
    void destroyUiLayer() override;
    // Null when nobody is selected, as after a touch on an open, empty position.
    virtual HunshiDataManager* getHunShiDM() const { return _hunShiDM; }
    virtual void setHunShiDM(HunshiDataManager* member);

    // Pass true only for a head just loaded from the layout, since that pass renames its add
    // button.
    void setHeadItemStateByIndex(int position, bool firstTime);
    // Takes the reference, fills the card and moves the mark to the member's position.
    void setSelectedHunShiData(HunshiDataManager* member);
    void headTouchedRespond(int position);
    void addButtonRespond(int position);
    void tiHuanButtonRespond();
    void xiuXiButtonRespond();
    // Records the offer, then opens the dialog that sells the position.
    void lockRespond(int position);

    void handleFightRoleXiuXiEvent(FightRoleXiuXiEvent* event);
    void handleFightRoleTiHuanEvent(FightRoleTiHuanEvent* event);
    void handleFightRoleJoinEvent(FightRoleJoinEvent* event);
    void handleSelectRoleUISelectedEvent(SelectRoleUISelectedEvent* event);
    void handleBuyFightPositionEvent(BuyFightPositionEvent* event);

    int getSelectedPosition() const { return _selectedPos; }
    int getOfferedPosition() const { return _offeredPos; }
    int getOfferedPrice() const { return _offeredPrice; }
    // The head of a position, "head_ProjectNode_%d" in the head list.
    engine::Node* head(int position) const;

    static constexpr const char* kLayoutFile = "ZhenXingUI.csb";
    static constexpr const char* kHeadLayoutFile = "ZhenXingHeadItemUI.csb";
    static constexpr const char* kHeadList = "headList_Panel";
    static constexpr const char* kCard = "info_ProjectNode";
    // Valid until the first pass over a head, which gives the button a name with its position.
    static constexpr const char* kAddButton = "add_Button";
    static constexpr const char* kLockImage = "lock_Image";
    static constexpr const char* kSelectedImage = "selected_Image";
    static constexpr const char* kFigurePanel = "headPos_Panel";
    static constexpr const char* kAtLeastOneKey = "atleastOneRole";
    // Positions run from 1 to 9; 0 stands for none.
    static constexpr int kPositions = 9;
    // The one position sold as store goods instead of for a computed gold price.
    static constexpr int kGoodsPosition = 8;
    static constexpr int kPositionGoods = 19502;
    static inline const ScreenLayout kScreen{
        "ZhenXingUILayer",
        kLayoutFile,
        {"close_Button", "xiuXi_Button", "tiHuan_Button", kHeadList, "head_ProjectNode_1", "head_ProjectNode_9", kCard,
         "name_Text", "chenghao_Text", "head_Image", "head_bg_Image", "bgKuang_Image", "star_Panel", "lv_BitmapFontLabel",
         "wuhun_ListView", "hunling_ListView", "hunhuan_ListView", "hunshiType_BitmapFontLabel",
         "jingshenjingjie_BitmapFontLabel", "role_info_jingjie_bg", "hunli_BitmapFontLabel", "exp_LoadingBar",
         "shengming_BitmapFontLabel", "hunlizhi_BitmapFontLabel", "liliang_BitmapFontLabel", "fangyu_BitmapFontLabel",
         "minjie_BitmapFontLabel", "jingshen_BitmapFontLabel"}};
    static inline const ScreenLayout kHeadScreen{
        "ZhenXingHeadItem", kHeadLayoutFile, {"root_Panel", kAddButton, kFigurePanel, kLockImage, kSelectedImage}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    ZhenXingUILayer();
    void selectFirstFighter();
    engine::Node* card() const;

    engine::Node* _headList = nullptr;  // in the tree
    // Where the next picked member will be seated; it can name an empty position.
    int _selectedPos = 0;
    // Written by lockRespond() and not cleared when the dialog closes, so it tells the last offer,
    // not a pending one.
    int _offeredPos = 0;
    int _offeredPrice = 0;
    // Changed only through setHunShiDM(), which keeps the reference count in balance; the
    // destructor releases the last one.
    HunshiDataManager* _hunShiDM = nullptr;  // retained
};
