#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The full-screen animation between the field and a battle: the battle
// starts when its first part ends; the second part plays over the pushed
// battle scene, and then the layer goes.
class BattleStartEffectUILayer : public BaseUI {
    GAME_SINGLETON(BattleStartEffectUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "BattleStartEffectUI.csb";
    static constexpr const char* kFirstPart = "animation0";
    static constexpr const char* kSecondPart = "animation1";
    static inline const ScreenLayout kScreen{"BattleStartEffectUILayer", kLayoutFile, {}, {kFirstPart, kSecondPart}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void actionStart();
    void actionEnd();
    void allActionEnd();

private:
    BattleStartEffectUILayer() = default;
};
