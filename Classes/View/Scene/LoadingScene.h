#pragma once
#include "View/UI/ScreenLayout.h"
#include "engine/Node.h"

// Every heavy transition, one step per frame: entering the game, a map
// change (pushed over the field), the log-out back to the title.
class LoadingScene : public engine::Scene {
public:
    static constexpr int kStateCover = 1;
    static constexpr int kStateOpening = 2;
    static constexpr int kStateVillage = 3;
    static constexpr int kStateVillageMap = 4;
    static constexpr int kStateLogout = 5;
    static constexpr const char* kLayoutFile = "LoadingGameUI.csb";
    static inline const ScreenLayout kScreen{"LoadingScene", kLayoutFile, {"spritePos_Node", "tips_Text"}};

    static LoadingScene* create(int state);
    // Replaces the running scene with a new loading scene.
    static void loading(int state);
    // Pushes the map-change loading over the field scene.
    static void loadingVillageMap();

    std::string getKind() const override { return "LoadingScene"; }
    void update(float dt) override;
    int getState() const { return _state; }
    int getLoadingFlag() const { return _loadingFlag; }

private:
    LoadingScene() = default;
    bool initWithState(int state);
    // Each answers whether the counter moves on.
    bool loadCoverScene();
    bool loadOpeningScene();
    bool loadVillageScene();
    bool loadVillageMap();
    bool loadVillageToCoveScene();
    bool enterStep();
    int _state = kStateCover;
    int _loadingFlag = 0;
    bool _done = false;
};
