#pragma once
#include <map>

#include "Base/Util/Singleton.h"
#include "Data/Role/RoleDataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/LoadingBarScrollHelper.h"
#include "engine/Map.h"

class RoleLevelUpActionDoneEvent;

// The battle's result screen: the hero's win or loss line with its music, the
// drops pop-up, and on one touch the growth presentation of the party, after
// whose end the battle ends. A loss waits for the revive offer above it. It
// shows what the battle has granted already and changes nothing.
class BattleCalculationUILayer : public BaseUI, public LoadingBarScrollHelperrDelegate {
    GAME_SINGLETON(BattleCalculationUILayer);
    void onDestroyInstance() { remove(); }
    ~BattleCalculationUILayer() override;

public:
    static constexpr const char* kLayoutFile = "BattleCalculationUI.csb";
    static constexpr const char* kChatPanel = "chat_Panel";
    static constexpr const char* kBgPanel = "bg_Panel";
    static inline const ScreenLayout kScreen{"BattleCalculationUILayer", kLayoutFile,
                                             {kChatPanel, "head_Image", "chat_Text", kBgPanel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;
    static constexpr int kWinMusic = 401;
    static constexpr int kLoseMusic = 402;
    static constexpr int kLoseSound = 5027;
    // A win's line n plays sound kWinSoundBase + n.
    static constexpr int kWinSoundBase = 5031;
    static constexpr int kWinLines = 10;

    // Replaces a screen still shown and adds the new one to the battle scene.
    void show(const std::map<int, RoleDataManager*>& roles, int result);
    engine::Node* createUiLayer(const std::map<int, RoleDataManager*>& roles, int result);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    void touchRespond();
    void checkBattleEnd();
    void sendBattleEndEvent();
    // The hero's half-length portrait for a player sprite id.
    static const char* portraitFor(int spriteId);

    int getResult() const { return _result; }
    int getWinLine() const { return _winLine; }

private:
    BattleCalculationUILayer();
    void initDropAndChatInfo();
    void showDropItemUILayer();
    void showLevelUpUiLayer();
    void showHunLingLevelUpUiLayer();
    void handleRoleLevelUpActionDoneEvent(RoleLevelUpActionDoneEvent* event);
    std::map<int, RoleDataManager*> roles() const;

    engine::Map<int, RoleDataManager*> _roles;
    engine::ui::Widget* _chatPanel = nullptr;  // in the layer's tree
    int _result = 0;
    int _winLine = 0;
    bool _ended = false;
};
