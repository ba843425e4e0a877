#pragma once
#include <map>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/LoadingBarScrollHelper.h"
#include "engine/Map.h"
#include "engine/ui/ScrollView.h"

class RoleDataManager;
class RoleLevelUpActionDoneEvent;

// After a won fight, member after member in the caller's key order: each one's
// soul spirits with their new years, the years gained and a mark on a risen
// year level. A member whose spirits rose a year level gets the level-up
// presentation before the next one; the run ends with RoleLevelUpActionDoneEvent
// (its isInBattle, show state 0), which the battle's result waits for.
class HunLingLevelUpUILayer : public BaseUI, public LoadingBarScrollHelperrDelegate {
    GAME_SINGLETON(HunLingLevelUpUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunLingLevelUpUI.csb";
    static constexpr const char* kItemFile = "HunLingLevelUpItemUI.csb";
    static constexpr const char* kPagePanel = "levelUp_Panel";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static inline const ScreenLayout kScreen{
        "HunLingLevelUpUILayer", kLayoutFile,
        {kPopupPanelName, "info_Panel", kPagePanel, "arrt_ListView", "roleBottom_Sprite", "roleName_Text",
         "year_BitmapFontLabel", kConfirmButton, "confirm_Particle", "rolePos_Node"}};
    static inline const ScreenLayout kItemScreen{
        "HunLingLevelUpItem", kItemFile,
        {kPopupPanelName, "itemName_Text", "icon_Image", "levelUp_Image", "current_BitmapFontLabel", "add_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;
    static constexpr int kRoleTag = 200;
    static constexpr int kOpenSound = 6002;
    static constexpr int kMemberSound = 6010;
    static constexpr float kCloseDelay = 1.0f;

    // The battle result's entry: a copy of its role map, shown in its key order.
    void show(const std::map<int, RoleDataManager*>& roles, bool isInBattle);
    // No caller: one member, keyed by its fight position.
    void show(RoleDataManager* role, bool isInBattle);
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(const std::map<int, RoleDataManager*>& roles, bool isInBattle);
    // Closes only at the end of its run.
    void destroyUiLayer() override {}

    void confirmButtonRespond() { checkHunShiLevelUp(); }
    void checkHunShiLevelUp();
    void handleRoleLevelUpActionDoneEvent(RoleLevelUpActionDoneEvent* event);
    void showNextRoleExpAddAction(bool withDelay);
    void levelUpActionDone();
    void allActionDone();
    static void sendRoleLevelUpActionDoneEvent(bool isInBattle);

    RoleDataManager* getShownRole() const { return _role; }
    int getIndex() const { return _index; }
    size_t getMemberCount() const { return _keys.size(); }
    engine::ui::ListView* getListView() const { return _listView; }
    // A member's page is up over the running scene, waiting for its confirm.
    bool waitsForConfirm() const;

private:
    HunLingLevelUpUILayer();
    ~HunLingLevelUpUILayer() override;
    void initBaseInfo();
    void showCurIndexRoleExpAddAction();
    void showLevelUpInfo();
    void initLevelUpInfo();
    void resetLevelUpInfoPanel();
    RoleDataManager* roleAt(int index) const;

    RoleDataManager* _role = nullptr;  // not retained: the map holds it
    engine::Map<int, RoleDataManager*> _roles;
    std::vector<int> _keys;
    engine::Node* _rootPanel = nullptr;            // in the tree
    engine::ui::Widget* _infoPanel = nullptr;      // in the tree
    engine::Node* _levelUpPanel = nullptr;         // in the tree
    engine::ui::ListView* _listView = nullptr;     // in the tree
    engine::Node* _roleBottom = nullptr;           // in the tree
    engine::ui::Text* _roleName = nullptr;         // in the tree
    engine::Node* _yearLabel = nullptr;            // in the tree
    int _index = 0;
    bool _isInBattle = false;
};
