#pragma once
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"

class RoleController;
class RoleDataManager;

// Everything the battle asks of its screens and scene. The screen side
// registers an implementation; without one, these defaults keep a battle
// running headless: a plain scene, a field without panels, no menus.
class BattleScreens {
public:
    virtual ~BattleScreens() = default;

    // Battle scene: created, pushed, popped and destroyed by the controller.
    virtual engine::Node* getBattleScene();
    virtual void pushBattleScene();
    virtual void popBattleScene();
    virtual void destroyBattleScene();
    // Opens the order menu for a combatant (index counts the menus opened).
    virtual void showBattleUILayer(RoleController* role, int index) {}

    // Battle field layer.
    virtual engine::Node* createFieldLayer();
    virtual void setLayerScale(float scale) {}
    virtual void setMineRoles() {}
    virtual void setEnemyRoles() {}
    virtual void setAllPanelOpen() {}
    virtual void setAllPanelClose() {}
    virtual void setIsShowSuper(bool show) {}
    // Whether the field plays the super-skill presentation (and starts the order at its end).
    virtual bool playsSuperSkill() { return false; }
    virtual engine::Node* getCenter();
    virtual engine::Vec2 getEnemyCenterPoint() { return engine::Vec2(); }
    virtual engine::Vec2 getPlayerCenterPoint() { return engine::Vec2(); }
    virtual void showBackImage() {}
    virtual void hideBackImage() {}
    virtual void showHunjiBackground() {}
    virtual void hideHunjiBackground() {}
    virtual void canxueshanshuo(int fightPosition, bool blink, int side) {}

    // Result chain, revive offer, toasts, skill banner, story layer, field music.
    virtual void showCalculation(const std::map<int, RoleDataManager*>& roles, int result) {}
    virtual void showResurgence() {}
    virtual void showTips(const std::string& text, float seconds) {}
    virtual void showSkillName(const std::string& text, const engine::Vec2& position, int tag) {}
    virtual void battleOccurProcess() {}
    virtual void battleEndProcess() {}
    virtual int getFieldMusicId() { return 0; }

    // Fighter skeletons and their looks.
    virtual engine::SkeletonAnimation* createSkeleton(const std::string& file);
    virtual void setUsualLook(engine::SkeletonAnimation* skeleton) {}
    virtual void setStoneLook(engine::SkeletonAnimation* skeleton) {}

protected:
    engine::Node* _scene = nullptr;
    engine::Node* _field = nullptr;
};

// The registered screens, or the headless defaults. Not owned.
BattleScreens* battleScreens();
void setBattleScreens(BattleScreens* screens);
// Whether the start-up has installed screens: until then the battle events are not answered.
bool battleScreensInstalled();
