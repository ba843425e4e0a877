#pragma once
// A player's taps at a battle's end, one a call: the level-up's confirm while
// its gains panel waits, the soul-spirit growth's confirm while a member's page
// waits, else the result screen's background once its line is up.
#include "View/UI/Battle/BattleCalculationUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/ui/Widgets.h"

namespace battletest {

inline void tapOn(engine::Node* node) {
    if (!node || !node->getParent()) return;
    engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::host::tap(p.x, p.y);
}

inline void tapThroughTheEnd() {
    if (RoleLevelUpUILayer::isInstance()) {
        engine::Node* root = RoleLevelUpUILayer::getInstance()->getLayer();
        engine::Node* gains = root ? root->seekByName(RoleLevelUpUILayer::kGainsPanel) : nullptr;
        if (gains && gains->isVisible()) tapOn(root->seekByName(RoleLevelUpUILayer::kConfirmButton));
        return;
    }
    if (HunLingLevelUpUILayer::isInstance()) {
        HunLingLevelUpUILayer* growth = HunLingLevelUpUILayer::getInstance();
        if (growth->waitsForConfirm()) tapOn(growth->getLayer()->seekByName(HunLingLevelUpUILayer::kConfirmButton));
        return;
    }
    if (!BattleCalculationUILayer::isInstance()) return;
    engine::Node* root = BattleCalculationUILayer::getInstance()->getLayer();
    auto* bg = root ? dynamic_cast<engine::ui::Widget*>(root->seekByName(BattleCalculationUILayer::kBgPanel)) : nullptr;
    if (bg && bg->isTouchEnabled() && root->getParent()) engine::host::tap(640, 400);
}

}  // namespace battletest
