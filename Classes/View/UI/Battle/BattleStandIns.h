/*
 * Declares the bridge between the battle and its screens: the battle calls the BattleScreens
 * interface, and the class here forwards to the screen singletons. Installing and destroying are
 * free functions, so a caller needs no object of the class. Install has to come before the battle
 * asks for a screen through this bridge, and destroy ends both the screens and the registration.
 */
#pragma once
// The registration of the battle screens with the battle.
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


// The battle screens above, registered with the battle.
class BattleScreenStandIns : public BattleScreens {
public:
    engine::Node* getBattleScene() override;
    void pushBattleScene() override;
    // Does nothing unless the battle scene is the running one.
    void popBattleScene() override;
    // Ends the menu, the field and the scene; the other pop-ups stay until destroyBattleScreens.
    void destroyBattleScene() override;
    void showBattleUILayer(RoleController* role, int index) override;
    // Repeated calls return the same node while the field exists.
    engine::Node* createFieldLayer() override;
    void setLayerScale(float scale) override;
    void setMineRoles() override;
    void setEnemyRoles() override;
    void setAllPanelOpen() override;
    void setAllPanelClose() override;
    void setIsShowSuper(bool show) override;
    // A constant answer that depends on no screen being built.
    bool playsSuperSkill() override { return true; }
    // Builds the field as a side effect when there is none yet.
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
    // The result may be a ShaderArmature or the base class's skeleton; the two look setters below
    // change the former and ignore the latter.
    engine::SkeletonAnimation* createSkeleton(const std::string& file) override;
    void setUsualLook(engine::SkeletonAnimation* skeleton) override;
    void setStoneLook(engine::SkeletonAnimation* skeleton) override;
};

// Registers the stand-ins with the battle and installs its event answers.
void installBattleScreens();
// Frees the stand-ins and takes them and the event answers away again.
void destroyBattleScreens();
