#include "View/UI/ScreenLayout.h"

#include "View/UI/Battle/BattleStandIns.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"

const std::vector<const ScreenLayout*>& allScreenLayouts() {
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
        &BattleBackgroundUILayer::kScreen,
    };
    return screens;
}
