#pragma once
// The least of the battle screens the battle calls, until their own screens
// exist: the field layer with its position panels, the
// order menu, the result chain and the revive offer.
#include <map>
#include <string>

#include "Base/Util/Singleton.h"
#include "Control/Battle/BattleScreens.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/BaseUI.h"
#include "engine/Node.h"

class RoleController;
class RoleDataManager;
class HpAndEnergyChangedEvent;
class HunjiCartoonEvent;


class BattleBackgroundUILayer : public BaseUI {
    GAME_SINGLETON(BattleBackgroundUILayer);
    ~BattleBackgroundUILayer() override;

    static constexpr const char* kLayoutFile = "BattleBackgroundUILayer.csb";
    static constexpr const char* kCenter = "center";
    static constexpr const char* kBackImage = "back_Image";
    static constexpr const char* kBlinkImage = "blink_Image";
    static constexpr const char* kPanel = "panel";
    static inline const ScreenLayout kScreen{
        "BattleBackgroundUILayer", kLayoutFile,
        {kCenter, kBackImage, kBlinkImage, kPanel, "holder", "mine_1_ProjectNode", "mine_9_ProjectNode",
         "enemy_1_ProjectNode", "enemy_9_ProjectNode"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void setLayerScale(float scale) { _scale = scale; }
    float getLayerScale() const { return _scale; }
    void setMineRoles();
    void setEnemyRoles();
    void setAllPanelOpen() { _panelsOpen = true; }
    void setAllPanelClose() { _panelsOpen = false; }
    bool arePanelsOpen() const { return _panelsOpen; }
    void setIsShowSuper(bool show) { _showSuper = show; }
    engine::Node* getCenter() const;
    engine::Vec2 getEnemyCenterPoint() const { return engine::Vec2(340, 0); }
    engine::Vec2 getPlayerCenterPoint() const { return engine::Vec2(-340, 0); }
    void showBackImage();
    void hideBackImage();
    void showHunjiBackground();
    void hideHunjiBackground();
    void canxueshanshuo(int fightPosition, bool blink, int side);
    void sendBattleChooseRoleEvent(int campId, int position);
    void handleHpAndMpEventRespond(HpAndEnergyChangedEvent* event);
    void handleHunjiCartoonEventRespond(HunjiCartoonEvent* event);
    // The slot node of a side's fight position ("mine_3_ProjectNode").
    engine::Node* getSlot(int side, int position) const;
    int getRefreshCount() const { return _refreshes; }

    static constexpr float kPanelWidth = 120, kPanelHeight = 160;

private:
    BattleBackgroundUILayer();
    void placeSide(int side);
    float _scale = 1.0f;
    bool _panelsOpen = false;
    bool _showSuper = false;
    int _refreshes = 0;
};

class BattleUiLayer : public engine::Ref {
    GAME_SINGLETON(BattleUiLayer);
    void show(RoleController* role, int index);
    RoleController* getSelectedRole() const { return _selected; }
    int getMenuIndex() const { return _index; }
    void sendBattleChooseOrderFinishEvent(int orderType, int campId, int orderId, int goalFightPos);
    void sendAutoFightEvent(bool isAuto);

private:
    BattleUiLayer() = default;
    RoleController* _selected = nullptr;
    int _index = 0;
};

class BattleCalculationUILayer : public engine::Ref {
    GAME_SINGLETON(BattleCalculationUILayer);
    // A win's chain ends by itself after its show time; a loss waits for the offer.
    void show(const std::map<int, RoleDataManager*>& roles, int result);
    void checkBattleEnd();
    void sendBattleEndEvent();
    void close() { _shown = false; }
    bool isShown() const { return _shown; }
    int getResult() const { return _result; }
    static constexpr float kShowSeconds = 1.0f;

private:
    BattleCalculationUILayer() = default;
    bool _shown = false;
    int _result = 0;
};

class ResurgenceUILayer : public engine::Ref {
    GAME_SINGLETON(ResurgenceUILayer);
    void show();
    bool isShown() const { return _shown; }
    // The close button.
    void decline();
    // The revive goods have been delivered.
    void accept();
    void sendBattleResurgenceEvent(bool resurgence);
    void destroyUiLayer();
    // Headless runs: decline on its own after this many seconds (below 0: wait).
    static void setAutoDecline(float seconds) { autoDecline = seconds; }

private:
    ResurgenceUILayer() = default;
    static float autoDecline;
    bool _shown = false;
};

// The battle screens above, registered with the battle.
class BattleScreenStandIns : public BattleScreens {
public:
    engine::Node* getBattleScene() override;
    void pushBattleScene() override;
    void popBattleScene() override;
    void destroyBattleScene() override;
    void showBattleUILayer(RoleController* role, int index) override;
    engine::Node* createFieldLayer() override;
    void setLayerScale(float scale) override;
    void setMineRoles() override;
    void setEnemyRoles() override;
    void setAllPanelOpen() override;
    void setAllPanelClose() override;
    void setIsShowSuper(bool show) override;
    bool playsSuperSkill() override { return true; }
    engine::Node* getCenter() override;
    engine::Vec2 getEnemyCenterPoint() override;
    engine::Vec2 getPlayerCenterPoint() override;
    void showBackImage() override;
    void hideBackImage() override;
    void showHunjiBackground() override;
    void hideHunjiBackground() override;
    void canxueshanshuo(int fightPosition, bool blink, int side) override;
    void showCalculation(const std::map<int, RoleDataManager*>& roles, int result) override;
    void showResurgence() override;
    void showTips(const std::string& text, float seconds) override;
    void showSkillName(const std::string& text, const engine::Vec2& position, int tag) override;
    engine::SkeletonAnimation* createSkeleton(const std::string& file) override;
    void setUsualLook(engine::SkeletonAnimation* skeleton) override;
    void setStoneLook(engine::SkeletonAnimation* skeleton) override;
};

// Registers the stand-ins with the battle and installs its event answers.
void installBattleScreens();
// Frees the stand-ins and takes them and the event answers away again.
void destroyBattleScreens();
