#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Node.h"

class ButtonTouchEvent;
class CatchHunshiEvent;
class HunshiDataManager;
class RoleController;

// The scene a battle is fought in: drives every fighter once per frame and
// answers the battle buttons (tags 101 to 105).
class BattleScene : public engine::Scene {
    GAME_SINGLETON_MADE(BattleScene, new BattleScene(), (instance->init(), instance->scheduleUpdate()));
    void onDestroyInstance() { unscheduleUpdate(); }
    ~BattleScene() override;
    bool init() override;
    std::string getKind() const override { return "BattleScene"; }
    void update(float dt) override;
    // Opens the order menu of the combatant (the index counts the menus).
    void showBattleUILayer(RoleController* role, int index);
    // Builds the order menu above the field, hidden.
    void addBattleUILayer();
    void setMainUILayerVisible(bool visible, int mode);
    void showBattleShopUILayer();
    void handleButtonTouchEvent(ButtonTouchEvent* event);
    // A captured member is revealed above the battle.
    void showCatchEffectUILayer(HunshiDataManager* member);
    void handleCatchHunshiEvent(CatchHunshiEvent* event);

    static constexpr int kBattleUIZOrder = 200;
    static constexpr int kBattleShopZOrder = 1100;

private:
    BattleScene() = default;
};
