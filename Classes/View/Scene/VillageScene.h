#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Node.h"

class ButtonTouchEvent;
class OpenUiEvent;
class PlotEventRunningEvent;
class VillageChangeMapEvent;
class ShowBattleStartEffectEvent;

// The field scene: the field-map layer, the heads-up display and the one
// place that opens and closes the field's screens. Survives being covered.
class VillageScene : public engine::Scene {
    GAME_SINGLETON_MADE(VillageScene, new VillageScene(), instance->init());
    ~VillageScene() override;
    bool init() override;
    std::string getKind() const override { return "VillageScene"; }
    // The live singleton keeps its actions and timers through a replace.
    void cleanup() override;

    static constexpr int kVillageZOrder = 11, kVillageTag = 11;
    static constexpr int kMainUIZOrder = 21, kMainUITag = 101;
    static constexpr int kBagZOrder = 22, kListZOrder = 25, kScreenZOrder = 26;
    static constexpr int kBattleStartZOrder = 1000;
    // The mini map's screen inside its controller.
    static constexpr int kMiniMapScreenZOrder = 10;

    void addVillage();
    void addMainUILayer();
    void setMainUILayerVisible(bool visible, int mode);
    static void pushInShopEvent(int shopType);
    bool isVillageIdle() const { return _isVillageIdle; }
    bool isLoginRewardShown() const { return _isLoginRewardShown; }

    void showSaveConfirmUILayer(int open);
    void showCureConfirmUILayer(int open);
    void showZhenXingUILayer(int open);
    void showSkillLearnUILayer(int open);
    void showBuyHunshi(int open, int hunshiShopKid);
    void showSystemSetUILayer(int open);
    void showContinuousLoginUILayer(int open);
    void showContinuousTopUpUILayer(int open);
    void showWorldMapUILayer(int open);
    void showShopUILayer(int open, int shopNumber);
    void showCaiLiaoShopUILayer(int open);
    void showAuctionHouseUILayer(int open, int auctionHouseKid);
    void showMysteriousShopUILayer(int open);
    void showLuckyDrawUILayer(int open);
    void showHunLingShopUILayer(int open);
    // bag: the "Store" row less 19000.
    void showSaleBagUILayer(int open, int bag);
    void showSignGiftUILayer(int open);
    void showGiftExchangeLayer();
    void showDuanZaoInfoUILayer(int open);
    void showDuanZaoTaskUILayer(int open, int level);
    void showDuanZaoListUILayer(int open, int duanZaoType);
    void showRoleListUILayer(int open);
    void showBagUILayer(int open);
    void showAchievementUILayer(int open);
    void showTaskUILayerByType(int open, int taskType);
    void showIllustratedUILayer(int open, int keyId);
    void showShengLingTaiEnterConfirmUILayer(int open, int rowId);
    void showShengLingTaiQuitConfirmUILayer(int open);
    void showMapSelectUILayer(int open, int exitId);
    void showAreaMapUILayer(int open, int areaId);
    void showInfiniteArenaUILayer(int open, int arenaId);
    void showInfiniteArenaEnterConfirmUILayer(int open, int arenaId);
    void showInfiniteArenaQuitConfirmUILayer(int open, int arenaId);
    // rankType is a RankType.
    void showRankUILayer(int open, int rankType);
    void showRankNameUILayer(int open, int rankType);

    void handleButtonTouchEvent(ButtonTouchEvent* event);
    void eventRunningProcess(PlotEventRunningEvent* event);
    void openUiProcess(OpenUiEvent* event);
    void checkLoginReward(VillageChangeMapEvent* event);
    void handleShowBattleStartEffectEvent(ShowBattleStartEffectEvent* event);
    // A story waiting on a screen that cannot open: it opens and closes at once.
    void answerForScreenThatCannotOpen(int open);

private:
    VillageScene() = default;
    bool _isVillageIdle = true;
    bool _isLoginRewardShown = false;
};
