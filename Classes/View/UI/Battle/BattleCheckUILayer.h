#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Party/MemberCard.h"

class RoleController;

// One fighter of the running battle in detail while orders are chosen: an own
// party member (kind 1), an enemy soul master with the capture button (kind
// 2) or an enemy monster (kind 3). It only reads; closing brings the order
// menu back.
class BattleCheckUILayer : public BaseUI {
public:
    GAME_SINGLETON(BattleCheckUILayer);
    void onDestroyInstance() { remove(); }
    ~BattleCheckUILayer() override;

    static constexpr const char* kLayoutFile = "BattleCheckInfoUI.csb";
    static constexpr const char* kMinePanel = "mine_Panel";
    static constexpr const char* kMineInfo = "info_ProjectNode";
    static constexpr const char* kHunShiPanel = "hunShi_Panel";
    static constexpr const char* kHunShiInfo = "hunShi_ProjectNode";
    static constexpr const char* kHunShouPanel = "hunShou_Panel";
    static constexpr const char* kHunShouInfo = "hunShou_ProjectNode";
    static constexpr const char* kCaptureButton = "shouFu_Button";
    static constexpr int kZOrder = 1100;
    static constexpr float kTipSeconds = 2.0f;
    static inline const ScreenLayout kScreen{
        "BattleCheckUILayer",
        kLayoutFile,
        {kMinePanel, kMineInfo, kHunShiPanel, kHunShiInfo, kHunShouPanel, kHunShouInfo, "close_Button",
         "hunShiClose_Button", "hunShouClose_Button", kCaptureButton, "name_Text", "chenghao_Text", "head_Image",
         "head_bg_Image", "bgKuang_Image", "star_Panel", "lv_BitmapFontLabel", "wuhun_ListView",
         "hunshiType_BitmapFontLabel", "jingshenjingjie_BitmapFontLabel", "role_info_jingjie_bg", "hunling_ListView",
         "hunhuan_ListView", "hunli_BitmapFontLabel", "exp_LoadingBar", "shengming_BitmapFontLabel",
         "hunlizhi_BitmapFontLabel", "liliang_BitmapFontLabel", "minjie_BitmapFontLabel", "fangyu_BitmapFontLabel",
         "jingshen_BitmapFontLabel", "year_BitmapFontLabel", "year_Text", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Replaces an open inspection and adds the new one to the running scene.
    void show(RoleController* role, int kind);
    // Closes without bringing the order menu back (the menu decides).
    void hide() { destroyUiLayer(); }
    engine::Node* createUiLayer(RoleController* role, int kind);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    virtual RoleController* getRoleController() const { return _role; }
    virtual void setRoleController(RoleController* role);
    RoleController* getRole() const { return _role; }
    int getKind() const { return _kind; }

    void setMineHunLingListByWuHunUid(int wuhunUid);
    void setMineHunHuanListByWuHunUid(int wuhunUid);
    void setSelectedMineWuHunItemStatusByTag(int wuhunUid);
    void setHunShiHunLingListByWuHunUid(int wuhunUid);
    void setHunShiHunHuanListByWuHunUid(int wuhunUid);
    void setSelectedHunShiWuHunItemStatusByTag(int wuhunUid);

    void closeButtonRespond();
    void shouFuButtonRespond(engine::Ref* sender);
    void mineWuHunItemTouchedRespond(int wuhunUid);
    void mineHunLingItemTouchedRespond(int hunlingUid);
    void hunShiWuHunItemTouchedRespond(int wuhunUid);
    void hunShiHunLingItemTouchedRespond(int hunlingUid);

private:
    BattleCheckUILayer() = default;
    void showPanel(engine::Node* shown);
    void showMinePanel();
    void showHunShiPanel();
    void showHunShouPanel();
    void fillMemberCard(engine::Node* info, bool withHunli, const membercard::Touches& touches);
    membercard::Rows rowsOf(engine::Node* info) const { return membercard::findRows(info, info); }
    membercard::Touches mineTouches();
    membercard::Touches hunShiTouches();

    RoleController* _role = nullptr;  // retained
    int _kind = 0;
    engine::Node* _minePanel = nullptr;  // in the layer's tree, as are the nodes below
    engine::Node* _mineInfo = nullptr;
    engine::Node* _hunShiPanel = nullptr;
    engine::Node* _hunShiInfo = nullptr;
    engine::Node* _hunShouPanel = nullptr;
};
