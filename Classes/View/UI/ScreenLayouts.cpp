#include "View/UI/ScreenLayout.h"

#include "View/UI/Battle/BattleStandIns.h"
#include "View/UI/Common/TipsUiLayer.h"

const std::vector<const ScreenLayout*>& allScreenLayouts() {
    static const std::vector<const ScreenLayout*> screens = {
        &TipsUiLayer::kScreen,
        &BattleBackgroundUILayer::kScreen,
    };
    return screens;
}
