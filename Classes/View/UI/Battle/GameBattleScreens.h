#pragma once
// The battle's screens and scene, as the battle asks for them.
#include <map>
#include <string>

#include "Base/Util/Singleton.h"
#include "Control/Battle/BattleScreens.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/BaseUI.h"
#include "engine/Node.h"

#include "View/UI/Battle/BattleBackgroundUILayer.h"
#include "View/UI/Battle/BattleCalculationUILayer.h"
#include "View/UI/Battle/BattleCheckUILayer.h"
#include "View/UI/Battle/BattleItemSelectUILayer.h"
#include "View/UI/Battle/BattleShopUILayer.h"
#include "View/UI/Battle/ResurgenceUILayer.h"
#include "View/UI/Battle/ShouFuEffectUILayer.h"
#include "View/UI/Battle/BattleUiLayer.h"

class RoleController;
class RoleDataManager;


// What the battle asks of its screens, forwarded to the screens above and the field map.
class GameBattleScreens : public BattleScreens {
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
    // The story layer, when a story runs, goes onto the battle scene and back.
    void battleOccurProcess() override;
    void battleEndProcess() override;
    // The field map's own music, which its load started and the battle's replaced.
    int getFieldMusicId() override;
};

// Registers the screens with the battle and installs its event answers.
void installBattleScreens();
// Frees the battle's screens and takes them and the event answers away again.
void destroyBattleScreens();
