#pragma once
#include <string>
#include <vector>

#include "../../../Control/Battle/BattleTestSupport.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Control/Battle/RoleController.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Battle/BattleBackgroundUILayer.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

// The sample encounter of the town (the hero on 2, the second member on 5,
// monsters on 1 and 2), its order menu opened on the hero; the orders, button
// presses, choices and toasts in one trace.
class BattleHudTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The battle background's picture gives the empty ground its size.
        engine::FileUtils::getInstance()->setSearchPaths(
            {"role", "effect", "battle", "ui", "BattleBackground", "Head", "ItemIcon", "HunShiTypeIcon"});
        events->listen<BattleChooseOrderFinishEvent>("Order", [](BattleChooseOrderFinishEvent* e) {
            return std::to_string(e->getOrderType()) + "," + std::to_string(e->getCampId()) + "," +
                   std::to_string(e->getOrderId()) + "," + std::to_string(e->getGoalFightPos());
        });
        events->listen<BattleChooseRoleEvent>("Choose", [](BattleChooseRoleEvent* e) {
            return std::to_string(e->getCampId()) + "," + std::to_string(e->getFightPos());
        });
        events->listen<ButtonTouchEvent>("Button", [](ButtonTouchEvent* e) {
            return std::to_string(e->getButtonTag()) + "," + std::to_string(e->getTouchType());
        });
        events->listen<AutoFightEvent>("AutoFight", [](AutoFightEvent* e) {
            return std::string(e->getIsAuto() ? "true" : "false");
        });
    }
    // Into the battle, up to the hero's first menu with its panels at rest.
    void openFirstMenu() {
        encounter();
        occur();
        ASSERT_TRUE(engine::host::runUntil([] { return battle() && battle()->getIsChooseOrder(); }, 200));
        settle();
        ASSERT_EQ(hud()->getSelectedRoleController(), mine(2));
    }
    static void settle() { engine::host::stepFrames(13); }
    static BattleUiLayer* hud() { return BattleUiLayer::getInstance(); }
    static BattleBackgroundUILayer* field() { return BattleBackgroundUILayer::getInstance(); }
    static RoleController* mine(int p) { return battle()->mineRoles().at(p); }
    static RoleController* enemy(int p) { return battle()->enemyRoles().at(p); }
    // An enemy the chosen skill or item may take.
    static int choosableEnemy() {
        for (int p = 1; p <= 9; ++p)
            if (RoleController* r = enemy(p))
                if (r->getChooseState()) return p;
        return 0;
    }
    static engine::Node* widget(const std::string& name) { return hud()->getLayer()->seekByName(name); }
    static bool shown(const std::string& name) {
        engine::Node* n = widget(name);
        return n && n->isVisible();
    }
    // A tap at the world centre of the node, through the real dispatch.
    static void tapAt(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        // Nodes anchored at their corner are hit at their middle.
        if (node->getAnchorPoint() == engine::Vec2(0, 0))
            p = p + engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
        engine::host::tap(p.x, p.y);
    }
    static void tapHud(const std::string& name) { tapAt(widget(name)); }
    static void tapPanel(int side, int position) {
        engine::Node* node = field()->getRoleNode(side, position);
        ASSERT_NE(node, nullptr);
        tapAt(node->getChildByName(side == 1 ? "mine_posPanel_" + std::to_string(position)
                                             : "enemy_posPanel_" + std::to_string(position)));
    }
    // The row of the list with the tag (0 the stand-by row).
    static engine::ui::Widget* row(engine::ui::ListView* list, int tag) {
        for (auto* item : list->getItems())
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    // The toast on show, "" when none.
    static std::string tipText() {
        engine::Node* layer = TipsUiLayer::isInstance() ? TipsUiLayer::getInstance()->getLayer() : nullptr;
        if (!layer) return "";
        std::string all;
        for (engine::Node* c : layer->getChildren())
            if (auto* rich = dynamic_cast<engine::ui::RichText*>(c))
                for (auto* e : rich->getElements())
                    if (e->getType() == engine::ui::RichElement::Type::TEXT)
                        all += static_cast<engine::ui::RichElementText*>(e)->getText();
        return all;
    }
    static void clearTip() {
        if (TipsUiLayer::isInstance()) TipsUiLayer::getInstance()->hideTips();
    }
    // The trace's lines of one kind, in order.
    std::vector<std::string> of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : events->lines)
            if (l.rfind(kind + " ", 0) == 0 || l == kind) out.push_back(l);
        return out;
    }
};
