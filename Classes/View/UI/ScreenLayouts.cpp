/*
 * Gathers the layout needs of the screens into one list that a caller can walk without opening a
 * screen. Each entry is the address of a ScreenLayout object that is defined in one of the
 * included headers, so the file name, widgets and clips are stated there and only pointed to here.
 * The list is built on the first call of the one function, and later calls return the same vector.
 * A change to a screen's widgets therefore needs no edit here, while adding, renaming or removing
 * a ScreenLayout object does. Nothing in the list is loaded or checked by this code; that is left
 * to the caller.
 */
#include "View/UI/ScreenLayout.h"

#include "View/Scene/CoverScene.h"
#include "View/Scene/LoadingScene.h"
#include "View/Scene/OpeningScene.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/Battle/BattleCalculationUILayer.h"
#include "View/UI/Battle/BattleShopUILayer.h"
#include "View/UI/Battle/ResurgenceUILayer.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Party/ChooseItemUILayer.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"
#include "View/UI/Common/TipConfirmUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/VillageMiniMapUiLayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "View/UI/Party/BagUILayer.h"
#include "View/UI/Party/LearnNewSkillUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/Party/RoleSkillInfoUILayer.h"
#include "View/UI/Party/HunShiInfoUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Plot/MultipleChoiceHunShiUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/CureConfirmUILayer.h"
#include "View/UI/Party/BuyHunShiUILayer.h"
#include "View/UI/Party/SkillLearnConfirmUILayer.h"
#include "View/UI/Party/SkillLearnUILayer.h"
#include "View/UI/Party/ZhenXingBuyConfirmUILayer.h"
#include "View/UI/Party/ZhenXingUILayer.h"
#include "View/UI/Soul/DuanZaoCalculationUILayer.h"
#include "View/UI/Soul/DuanZaoInfoUILayer.h"
#include "View/UI/Soul/DuanZaoListUILayer.h"
#include "View/UI/Soul/DuanZaoTaskUILayer.h"
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"
#include "View/UI/Shop/AuctionHouseUILayer.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Progress/AchievementUILayer.h"
#include "View/UI/Progress/RankUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "View/UI/Progress/ShengLingTaiConfirmUILayers.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/RechargeConfirmUILayers.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/UI/Soul/HunLingSelectUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "View/UI/Soul/HunShouInfoUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "View/UI/Shop/LuckyDrawUILayer.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "View/UI/System/LoginWayChooseUI.h"
#include "View/UI/System/PublicNoticeUILayer.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "View/UI/System/WaitingUILayer.h"

// Returns a reference to a list that lasts until the program shuts down, so callers may keep the
// reference and need not copy or free it. Both the vector and the layouts behind its pointers are
// const, which means a caller can't add an entry at run time; the list grows only by editing it
// below. No entry is null, because each is the address of a named object, so a loop may
// dereference without a check. An entry that is left out causes no compile error: the screen
// simply isn't seen by code that walks the list. A deleted class does cause one, through its entry
// here.
const std::vector<const ScreenLayout*>& allScreenLayouts() {
    // The unit of the list is a layout, not a class: PlotEventUILayer alone has ten entries, one
    // for its main layout and nine for parts such as kSkipScreen and kDialogScreen. A screen that
    // gains a row or popup layout of its own needs a further entry beside its first. Layout files
    // may repeat, as AuctionHouseBuyConfirmUILayer::kScreen takes both its file and its widgets
    // from BuyConfirmUILayer::kScreen, so a map keyed by layoutFile would merge the two. Being a
    // local static, the vector is filled once, and the language guards that first call against two
    // threads entering it together.
    static const std::vector<const ScreenLayout*> screens = {
        &TipsUiLayer::kScreen,
        &TaskTipsUiLayer::kScreen,
        &RewardTipsUiLayer::kScreen,
        &SideTipsUiLayer::kScreen,
        &PlotEventUILayer::kScreen,
        &PlotEventUILayer::kSkipScreen,
        &PlotEventUILayer::kDialogScreen,
        &PlotEventUILayer::kAsideScreen,
        &PlotEventUILayer::kBubbleScreen,
        &PlotEventUILayer::kAcceptScreen,
        &PlotEventUILayer::kRewardRowScreen,
        &PlotEventUILayer::kFightScreen,
        &PlotEventUILayer::kTeachScreen,
        &PlotEventUILayer::kTeachMoveScreen,
        &MultipleChoiceHunShiUILayer::kScreen,
        &MultipleChoiceHunShiUILayer::kItemScreen,
        &BattleBackgroundUILayer::kScreen,
        &BattleBackgroundUILayer::kBuffItemScreen,
        &BattleUiLayer::kScreen,
        &BattleUiLayer::kAutoQuitScreen,
        &BattleUiLayer::kSkillItemScreen,
        &BattleUiLayer::kItemItemScreen,
        &BattleUiLayer::kInfoScreen,
        &BattleStartEffectUILayer::kScreen,
        &BattleCalculationUILayer::kScreen,
        &BattleShopUILayer::kScreen,
        &ResurgenceUILayer::kScreen,
        &ResurgenceUILayer::kTipScreen,
        &GetItemUILayer::kScreen,
        &GetItemUILayer::kItemScreen,
        &CoverScene::kScreen,
        &LoadingScene::kScreen,
        &OpeningScene::kScreen,
        &LoginWayChooseUI::kScreen,
        &WaitingUILayer::kScreen,
        &PublicNoticeUILayer::kScreen,
        &SaveConfirmUILayer::kScreen,
        &CureConfirmUILayer::kScreen,
        &ZhenXingUILayer::kScreen,
        &ZhenXingUILayer::kHeadScreen,
        &ZhenXingBuyConfirmUILayer::kScreen,
        &SkillLearnUILayer::kScreen,
        &SkillLearnUILayer::kRoleItemScreen,
        &SkillLearnUILayer::kSkillItemScreen,
        &SkillLearnConfirmUILayer::kScreen,
        &BuyHunShiUILayer::kScreen,
        &SystemSetUILayer::kScreen,
        &SystemSetUILayer::kAboutScreen,
        &MainUILayer::kScreen,
        &TipConfirmUILayer::kScreen,
        &WorldMapUILayer::kScreen,
        &MapSelectUILayer::kScreen,
        &MapSelectUILayer::kItemScreen,
        &VillageAreaMapUiLayer::kScreen,
        &VillageMiniMapUiLayer::kScreen,
        &MiniGame1UILayer::kScreen,
        &MiniGame1UILayer::kItemScreen,
        &MiniGame1UILayer::kScoreScreen,
        &MiniGame1UILayer::kPauseScreen,
        &RongHeUILayer::kScreen,
        &RongHeUILayer::kHunLingItemScreen,
        &RongHeUILayer::kHunHuanItemScreen,
        &RongHeUILayer::kHunJiItemScreen,
        &HunLingSelectUILayer::kScreen,
        &HunLingSelectUILayer::kOwnedItemScreen,
        &HunLingSelectUILayer::kNotOwnedItemScreen,
        &HunLingGetEffectUILayer::kScreen,
        &LuckyDrawUILayer::kScreen,
        &HunLingShopUILayer::kScreen,
        &HunLingShopSelectUILayer::kScreen,
        &HunLingShopSelectUILayer::kItemScreen,
        &HunLingInfoUILayer::kScreen,
        &HunShouInfoUILayer::kScreen,
        &HunLingLevelUpUILayer::kScreen,
        &HunLingLevelUpUILayer::kItemScreen,
        &DuanZaoCalculationUILayer::kScreen,
        &DuanZaoInfoUILayer::kScreen,
        &DuanZaoInfoUILayer::kMetalScreen,
        &DuanZaoListUILayer::kScreen,
        &DuanZaoListUILayer::kItemScreen,
        &DuanZaoTaskUILayer::kScreen,
        &DuanZaoTaskUILayer::kItemScreen,
        &itemneed::kRow,
        &MoneyNotEnoughUILayer::kScreen,
        &InfiniteArenaUILayer::kScreen,
        &InfiniteArenaEnterConfirmUILayer::kScreen,
        &InfiniteArenaQuitConfirmUILayer::kScreen,
        &ShengLingTaiEnterConfirmUILayer::kScreen,
        &ShengLingTaiQuitConfirmUILayer::kScreen,
        &TaskUILayer::kScreen,
        &TaskUILayer::kItemScreen,
        &IllustratedUILayer::kScreen,
        &IllustratedUILayer::kItemScreen,
        &AchievementUILayer::kScreen,
        &AchievementUILayer::kItemScreen,
        &AchievementUILayer::kRewardScreen,
        &AchievementUILayer::kInfoScreen,
        &RankUILayer::kScreen,
        &RankUILayer::kItemScreen,
        &RankNameUILayer::kScreen,
        &GoodsBuyConfirmUILayer::kScreen,
        &GoodsBuyConfirmUILayer::kItemScreen,
        &RechargeConfirmUILayer::kScreen,
        &Recharge3ConfirmUILayer::kScreen,
        &Recharge4ConfirmUILayer::kScreen,
        &RechargeFreeUILayer::kScreen,
        &BuyConfirmUILayer::kScreen,
        &AuctionHouseBuyConfirmUILayer::kScreen,
        &shoprow::kRowScreen,
        &ShopUILayer::kScreen,
        &CaiLiaoShopUILayer::kScreen,
        &AuctionHouseUILayer::kScreen,
        &MysteriousShopUILayer::kScreen,
        &SaleGiftBagUILayer::kScreen,
        &SaleGiftBagUILayer::kItemScreen,
        &SaleBagUILayer::kScreen,
        &SaleBagUILayer::kRideScreen,
        &ContinuousLoginUILayer::kScreen,
        &ContinuousLoginUILayer::kItemScreen,
        &ContinuousTopUpUILayer::kScreen,
        &ContinuousTopUpUILayer::kItemScreen,
        &GiftExchangeUILayer::kScreen,
        &SignGiftUILayer::kScreen,
        &SignGiftUILayer::kItemScreen,
        &RoleSelectUILayer::kScreen,
        &RoleSelectUILayer::kItemScreen,
        &BagUILayer::kScreen,
        &BagUILayer::kItemScreen,
        &LearnNewSkillUILayer::kScreen,
        &RoleLevelUpUILayer::kScreen,
        &RoleLevelUpUILayer::kItemScreen,
        &RoleListUILayer::kScreen,
        &RoleListUILayer::kItemScreen,
        &RoleListUILayer::kConfirmScreen,
        &RoleSkillInfoUILayer::kScreen,
        &RoleSkillInfoUILayer::kWuhunItemScreen,
        &RoleSkillInfoUILayer::kZhuDongItemScreen,
        &RoleSkillInfoUILayer::kBeiDongItemScreen,
        &partywidgets::kWuHunIconScreen,
        &partywidgets::kHunLingIconScreen,
        &partywidgets::kHunHuanIconScreen,
        &WuHunInfoUILayer::kScreen,
        &WuHunInfoUILayer::kRowScreen,
        &HunShiInfoUILayer::kScreen,
        &BattleCheckUILayer::kScreen,
        &ShouFuEffectUILayer::kScreen,
        &CatchedEffectUILayer::kScreen,
        &ItemSelectUILayer::kScreen,
        &ItemSelectUILayer::kRowScreen,
        &ChooseItemUILayer::kScreen,
        &ChooseItemUILayer::kRowScreen,
    };
    // The reference stays valid after the return because the vector is static; a plain local would
    // be destroyed here. The pointers are good at any time, but the objects they lead to hold
    // vectors that are themselves built during program start. Code that runs before main, such as
    // the constructor of another global, could therefore reach a layout whose widgets aren't
    // filled yet, so call this once main has begun. Entries come out in the order written above,
    // which follows no sorting rule, so look a screen up by its fields and not by a fixed index.
    return screens;
}
