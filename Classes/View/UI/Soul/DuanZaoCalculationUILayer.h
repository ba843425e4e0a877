#pragma once
#include <cstdint>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/LoadingBarScrollHelper.h"

class DuanzaoData;

// The reckoning of a played forging, over the mini-game: books the grade's
// rewards, the forging exp and the metal cognition, shows them with the exp bar
// running across level-ups; its confirm ends the forging.
class DuanZaoCalculationUILayer : public BaseUI, public LoadingBarScrollHelperrDelegate {
    GAME_SINGLETON(DuanZaoCalculationUILayer);
    void onDestroyInstance() { remove(); }
    ~DuanZaoCalculationUILayer() override;

    static constexpr const char* kLayoutFile = "DuanZaoCalculationUI.csb";
    static inline const ScreenLayout kScreen{
        "DuanZaoCalculationUILayer",
        kLayoutFile,
        {"confirm_Button", "resultText_0_Sprite", "resultText_1_Sprite", "resultText_2_Sprite", "resultText_3_Sprite",
         "resultText_4_Sprite", "resultText_5_Sprite", "light_1_Sprite", "light_2_Sprite", "Particle_1", "Particle_2",
         "confirm_Particle", "difficultyLevel_Text", "goal_Text", "cost_ListView", "reward_ListView",
         "rewardExp_BitmapFontLabel", "rewardRenZhi_BitmapFontLabel", "info_Text", "exp_BitmapFontLabel",
         "text_levelUp_Sprite", "exp_LoadingBar"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1000;

    // Replaces a reckoning still shown and adds the new one to the running scene.
    void show(int duanzaoKid, int pinJie);
    engine::Node* createUiLayer(int duanzaoKid, int pinJie);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    void sendDuanZaoFinishedEvent(int duanzaoKid, int pinJie);
    void onExecutePerDone() override;

    // The reward id a grade gives for a listed id: a type-1 recipe adds the grade; 0 stays 0.
    static int rewardIdFor(int listedId, int recipeType, int pinJie);
    // The bar's start: the experience before the gain over that level's need, 0 to 100.
    static int startPercent(int64_t expBefore, int64_t needBefore);
    // The bar's target: the levels gained times 100 plus the new level's percent (1 for any exp under 1%).
    static int targetPercent(int levelsGained, int64_t expNow, int64_t needNow);

    int getDuanZaoKid() const { return _duanZaoKid; }
    int getPinJie() const { return _pinJie; }
    LoadingBarScrollHelper* getExpScroller() const { return _expScroller; }

    void confirmButtonRespond();

private:
    DuanZaoCalculationUILayer() = default;
    void addReward();
    void refreshLayout();
    void showExpAddAction();

    int _duanZaoKid = 0;
    int _pinJie = 0;
    LoadingBarScrollHelper* _expScroller = nullptr;  // owned
    int64_t _expBefore = 0;
    int64_t _needBefore = 0;
};
