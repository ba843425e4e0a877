#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/SoundRows.h"
#include "EventRecorder.h"
#include "ServiceTaps.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

// A new game of the sample tables on a running scene with the shop pictures
// found; purchases, money changes, screen notices and toasts are recorded.
class ShopTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        newGame();
        installSoundRows();  // the shops' sounds are checked by their "Sound" rows
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = {writable(), "ui", "ItemIcon"};
        for (const auto& p : files->getSearchPaths()) paths.push_back(p);
        files->setSearchPaths(paths);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
        // Made after the runtime's reset, so its listeners are the current director's.
        recorder = std::make_unique<eventtest::EventRecorder>();
        // The game's own toast, each text noted first.
        services = std::make_unique<servicetest::GameServices>();
        servicetest::tap(eventhooks::showTips, [this](const std::string& text, float) { tips.push_back(text); });
        recorder->listen<BuyItemEvent>("BuyItemEvent", [](BuyItemEvent* e) {
            return eventtest::joined({e->getItemKid(), e->getCount()});
        });
        recorder->listen<BuyStoreGoodsEvent>("BuyStoreGoodsEvent",
                                         [](BuyStoreGoodsEvent* e) { return std::to_string(e->getGoodsKid()); });
        recorder->listen<BuyAuctionHouseItemEvent>("BuyAuctionHouseItemEvent", [](BuyAuctionHouseItemEvent* e) {
            return eventtest::joined({e->getAhKid(), e->getAhItemKid(), e->getCount()});
        });
        recorder->listen<AddMoneyEvent>("AddMoneyEvent", [](AddMoneyEvent* e) {
            return eventtest::joined({e->getMoneyType(), e->getCount()});
        });
    }
    void TearDown() override {
        services.reset();
        recorder.reset();
        HubTest::TearDown();
    }

    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    static void setGold(int n) { player()->addGold(n - player()->getGold()); }
    // Past the pop-up's entrance and its touch filter.
    static void settle() { engine::host::stepFrames(20); }
    // A tap at the centre of the named widget under root.
    static void tap(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        ASSERT_NE(n, nullptr) << name;
        engine::Rect r = n->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    template <class W>
    static W* widget(engine::Node* root, const std::string& name) {
        return root ? dynamic_cast<W*>(root->seekByName(name)) : nullptr;
    }
    static std::string label(engine::Node* root, const std::string& name) {
        auto* l = widget<engine::ui::TextBMFont>(root, name);
        return l ? l->getString() : "<none>";
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* t = widget<engine::ui::Text>(root, name);
        return t ? t->getString() : "<none>";
    }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        return n && n->isVisible();
    }
    void clearTrace() { recorder->lines.clear(); }
    // The lines of the purchase events only, in order.
    std::vector<std::string> purchases() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("Buy", 0) == 0) out.push_back(l);
        return out;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;
    std::vector<std::string> tips;
    std::unique_ptr<servicetest::GameServices> services;
};
