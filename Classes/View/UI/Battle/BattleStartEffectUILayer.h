#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The least battle-start effect: a full-screen node that, after its show
// time, posts the battle-occur event and leaves.
class BattleStartEffectUILayer : public BaseUI {
    GAME_SINGLETON(BattleStartEffectUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr float kShowSeconds = 0.5f;
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

private:
    BattleStartEffectUILayer() = default;
};
