#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class AddMoneyEvent;
class HunshiDataManager;
class SkillLearnEvent;

// The skill shop: the party by display priority and every row of "HunjiShop"
// for the chosen member, known or learnable. Learning itself is the
// confirmation's event; the shop only follows it.
class SkillLearnUILayer : public BaseUI {
public:
    GAME_SINGLETON(SkillLearnUILayer);
    ~SkillLearnUILayer() override;
    void onDestroyInstance() { remove(); }

    engine::Node* createUiLayer() override;
    // The close button and the field scene's close request: "closeui" 0.
    void destroyUiLayer() override;

    void refreshMoneyProjectNode();
    void hunShiListViewInit();
    void setSelectedHunShiItem(int index);
    void skillListViewInit();
    void refreshSkillListViewItemStatus(int shopKid);
    void showSkillLearnConfirmUILayer(HunshiDataManager* member, int shopKid);
    void skillInfoButtonRespond(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);
    void handleSkillLearnEvent(SkillLearnEvent*) { skillListViewInit(); }
    void handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }

    HunshiDataManager* getChosenMember() const { return _hunShiDM; }
    engine::ui::ListView* getRoleListView() const { return _roleListView; }
    engine::ui::ListView* getSkillListView() const { return _skillListView; }

    static constexpr const char* kLayoutFile = "SkillLearnUI.csb";
    static constexpr const char* kRoleItemFile = "SkillLearnRoleItemUI.csb";
    static constexpr const char* kSkillItemFile = "SkillLearnItemUI.csb";
    static constexpr const char* kInfoFile = "SkillInfoNode.csb";
    static constexpr const char* kInfoName = "skillInfoNode";
    static inline const ScreenLayout kScreen{
        "SkillLearnUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "role_ListView", "skill_ListView", "gold_ProjectNode", "icon_Sprite",
         "goldCount_BitmapFontLabel"}};
    static inline const ScreenLayout kRoleItemScreen{
        "SkillLearnRoleItem",
        kRoleItemFile,
        {"root_Panel", "selected_Image", "name_Text", "lv_BitmapFontLabel", "hpHave_BitmapFontLabel",
         "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel", "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel",
         "hunliMax_BitmapFontLabel", "hunshiType_Text"}};
    static inline const ScreenLayout kSkillItemScreen{
        "SkillLearnItem",
        kSkillItemFile,
        {"root_Panel", "skillName_Text", "hunLi_BitmapFontLabel", "cost_Image", "cost_BitmapFontLabel",
         "skillInfo_Button", "already_Image", "learn_Button"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    static constexpr int kScrollBarGap = 8;

private:
    SkillLearnUILayer();
    void setChosenMember(HunshiDataManager* member);
    void setListViewItemDataByHunShiDM(engine::ui::Widget* row, HunshiDataManager* member);

    engine::ui::ListView* _roleListView = nullptr;   // in the tree
    engine::ui::ListView* _skillListView = nullptr;  // in the tree
    // Held: a member leaving the party while the shop is open must not dangle here.
    HunshiDataManager* _hunShiDM = nullptr;
};
