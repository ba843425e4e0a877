#pragma once
#include <map>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/LoadingBarScrollHelper.h"
#include "Data/Role/RoleDataManager.h"
#include "engine/Map.h"
#include "engine/ui/ScrollView.h"

class HunshiDataManager;
namespace engine::timeline {
class ActionTimeline;
}

// What a gain of soul power did to one member or several, one after another:
// the experience bar from the fill before to the fill after (wrapping once a
// level), the gain named, and for a level risen the gains panel, waiting for
// the confirm button. Ends with RoleLevelUpActionDoneEvent carrying back the
// caller's flag and show state. It shows the records' backups against their
// values and changes nothing.
class RoleLevelUpUILayer : public BaseUI, public LoadingBarScrollHelperrDelegate {
    GAME_SINGLETON(RoleLevelUpUILayer);
    void onDestroyInstance() { remove(); }
    ~RoleLevelUpUILayer() override;

public:
    static constexpr const char* kLayoutFile = "LevelUpUI.csb";
    static constexpr const char* kRowFile = "LevelUpItemUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kInfoPanel = "info_Panel";
    static constexpr const char* kGainsPanel = "levelUp_Panel";
    static inline const ScreenLayout kScreen{
        "RoleLevelUpUILayer",
        kLayoutFile,
        {kInfoPanel, kGainsPanel, "arrt_ListView", "text_levelUp_Sprite", "roleName_Text", "exp_BitmapFontLabel",
         "exp_LoadingBar", "info_Text", "rolePos_Node", kConfirmButton, "confirm_Particle", "chengHaoBg_Sprite",
         "chengHao_Panel", "chengHao_Text", "chenghaoFrom_Text", "chenghaoTo_Text", "levelFrom_BitmapFontLabel",
         "levelTo_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "RoleLevelUpUILayer", kRowFile, {"root_Panel", "name_Image", "current_BitmapFontLabel", "add_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;
    static constexpr int kOpenSound = 6002;
    static constexpr int kConfirmSound = 6007;
    static constexpr int kBarSound = 6010;
    static constexpr int kFigureTag = 200;
    static constexpr float kFinishDelay = 1.0f;
    static constexpr float kLoopDelay = 0.5f;

    // One member, keyed by its fight position.
    void show(RoleDataManager* role, bool isInBattle, bool forceShowGains, int showState);
    // Several, presented in ascending key order.
    void show(const std::map<int, RoleDataManager*>& roles, bool isInBattle, bool forceShowGains, int showState);
    // The layout alone, with the opening sound.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    void onExecutePerDone() override;
    void confirmButtonRespond();

    // The bar's fill before the gain: whole percent of the need, above 100 shown as 99.9.
    static float startPercent(int hunliBackUp, int needBackUp);
    // Where the bar runs: a hundred per level gained plus the new fill, held below
    // the next hundred when the soul power runs past a need the level cannot follow.
    static float targetPercent(int levelsGained, int hunli, int need);

    int getShownUid() const { return _shownUid; }
    size_t getShownIndex() const { return _shownIndex; }
    size_t getMemberCount() const { return _keys.size(); }
    LoadingBarScrollHelper* getScroller() const { return _scroller; }

private:
    RoleLevelUpUILayer() = default;
    void open(const std::map<int, RoleDataManager*>& roles, bool isInBattle, bool forceShowGains, int showState);
    void initBaseInfo();
    void showCurIndexRoleExpAddAction();
    void showLevelUpInfo();
    void initLevelUpInfo(HunshiDataManager* member);
    void showNextRoleExpAddAction(bool automatic);
    void levelUpActionDone();
    void allActionDone();

    RoleDataManager* _role = nullptr;  // not owned: the map holds it
    engine::Map<int, RoleDataManager*> _roles;
    std::vector<int> _keys;
    engine::Node* _infoPanel = nullptr;   // in the layer's tree
    engine::Node* _gainsPanel = nullptr;  // in the layer's tree
    engine::ui::ListView* _attrList = nullptr;
    engine::Node* _levelUpSprite = nullptr;
    engine::ui::Text* _nameText = nullptr;
    engine::ui::TextBMFont* _gainLabel = nullptr;
    engine::timeline::ActionTimeline* _timeline = nullptr;  // retained
    engine::ui::LoadingBar* _bar = nullptr;
    LoadingBarScrollHelper* _scroller = nullptr;  // owned
    size_t _shownIndex = 0;
    bool _isInBattle = false;
    bool _forceShowGains = false;
    int _showState = 0;
    int _shownUid = 0;
};
