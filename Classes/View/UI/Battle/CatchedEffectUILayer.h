#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Party/MemberCard.h"

class HunshiDataManager;
namespace engine::timeline {
class Frame;
}

// The reveal of a party member just gained: its figure, then its card, over
// everything; confirm closes it and announces the end, share hands a text
// about the new member to the share bridge.
class CatchedEffectUILayer : public BaseUI {
public:
    GAME_SINGLETON(CatchedEffectUILayer);
    void onDestroyInstance() { remove(); }
    ~CatchedEffectUILayer() override;

    static constexpr const char* kLayoutFile = "CatchedEffectUI.csb";
    static constexpr const char* kInfoNode = "info_ProjectNode";
    static constexpr const char* kInfoPanel = "info_Panel";
    static constexpr const char* kFigurePanel = "rolePos_Panel";
    static constexpr int kFigureTag = 99;
    static constexpr float kFigureScale = 1.5f;
    static constexpr int kZOrder = 1100;
    static constexpr int kConfirmSound = 6007;
    static constexpr int kRevealSound = 6039;
    static inline const ScreenLayout kScreen{
        "CatchedEffectUILayer",
        kLayoutFile,
        {"confirm_Button", "weixin_Button", kFigurePanel, kInfoNode, kInfoPanel, "name_Text", "chenghao_Text",
         "lv_BitmapFontLabel", "wuhun_ListView", "hunshiType_BitmapFontLabel", "jingshenjingjie_BitmapFontLabel",
         "role_info_jingjie_bg", "hunli_BitmapFontLabel", "shengming_BitmapFontLabel", "liliang_BitmapFontLabel",
         "minjie_BitmapFontLabel", "exp_LoadingBar", "hunlizhi_BitmapFontLabel", "fangyu_BitmapFontLabel",
         "jingshen_BitmapFontLabel", "hunling_ListView", "hunhuan_ListView"},
        {"animation0", "showInfo"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(HunshiDataManager* member);
    engine::Node* createUiLayer(HunshiDataManager* member);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }
    static void sendCatchEffectDoneEvent();
    // The share text: the two opening texts, the member's name, the closing text.
    std::string shareText() const;

    HunshiDataManager* getMember() const { return _member; }
    void onFrameEvent(engine::timeline::Frame* frame);
    void showNormalSprite();
    void showInfo();
    void setSelectedWuHunItemStatusByTag(int wuhunUid);
    void setHunLingListByWuHunUid(int wuhunUid);
    void setHunHuanListByWuHunUid(int wuhunUid);
    void wuHunItemTouchedRespond(int wuhunUid);
    void hunLingItemTouchedRespond(int hunlingUid);
    void confirmButtonRespond();
    void weixinButtonRespond();

private:
    CatchedEffectUILayer() = default;
    void setMember(HunshiDataManager* member);
    void openLayout();
    void actionStart();
    membercard::Rows rows() const { return membercard::findRows(_infoPanel, _infoPanel); }
    membercard::Touches touches();

    HunshiDataManager* _member = nullptr;  // retained
    engine::Node* _infoPanel = nullptr;    // in the layer's tree, as is the node below
    engine::Node* _infoNode = nullptr;
    bool _infoShown = false;
};
