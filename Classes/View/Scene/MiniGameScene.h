#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Node.h"

// Pushed over the field for the forging hammer mini-game, popped at its end.
class MiniGameScene : public engine::Scene {
    GAME_SINGLETON_MADE(MiniGameScene, new MiniGameScene(), (instance->init(), instance->scheduleUpdate()));
    void onDestroyInstance() { unscheduleUpdate(); }
    bool init() override;
    std::string getKind() const override { return "MiniGameScene"; }
    void update(float) override {}
    void showMiniGame1UILayer(int duanzaoKid, int teach);
    static constexpr int kMiniGameZOrder = 200;

private:
    MiniGameScene() = default;
};
