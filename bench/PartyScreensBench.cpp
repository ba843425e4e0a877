// The party screens on a late-game party (100 members, 300 item stacks):
// opening the party list and paging its grid to the end, and filling the bag's
// fullest tab, each next to cloning the same number of rows from a template
// already loaded, in the same iterations. The opening itself builds one page.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>

#include "BenchSupport.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Party/BagUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/ui/ScrollView.h"

namespace {

using benchsupport::Clock;
using benchsupport::since;

constexpr int kMembers = 100;
constexpr int kStacks = 300;
constexpr int kFirstExtraItem = 111100;  // member items (type 1): the bag's first tab

// The sample tables with 300 more member items, as a data file in a folder of its own.
struct LateGameTables {
    LateGameTables() {
        rapidjson::Document d;
        benchsupport::readSampleTables(d);
        if (d.IsObject() && d.HasMember("Item")) {
            rapidjson::Value& items = d["Item"];
            const rapidjson::Value& columns = items["columnNames"];
            for (int i = 0; i < kStacks; ++i) {
                const int kid = kFirstExtraItem + i;
                rapidjson::Value row(rapidjson::kArrayType);
                for (const auto& c : columns.GetArray()) {
                    const std::string name = c.GetString();
                    rapidjson::Value cell;
                    if (name == "keyId") cell.SetInt(kid);
                    else if (name == "type") cell.SetInt(1);
                    else if (name == "useType") cell.SetInt(2);
                    else if (name == "texture") cell.SetString("item_111001.png", d.GetAllocator());
                    else cell.SetString(("丹药" + std::to_string(i)).c_str(), d.GetAllocator());
                    row.PushBack(cell, d.GetAllocator());
                }
                items.AddMember(rapidjson::Value(std::to_string(kid).c_str(), d.GetAllocator()), row, d.GetAllocator());
            }
        }
        folder = benchsupport::writeTableFolder(d, "party");
    }
    ~LateGameTables() { benchsupport::removeTableFolder(folder); }
    std::string folder;
};

struct LateGame {
    LateGame() {
        auto* hub = benchsupport::bootNewGame(tables.folder);
        PlayerDataManager* player = hub->getPlayerDataManager();
        while (int(player->getRoleList(false).size()) < kMembers) {
            HunshiDataManager* m = DataManager::buildHunshi(600004);
            m->setOpenState(1);
            player->addRole(m);
        }
        for (int i = 0; i < kStacks; ++i) player->addItem(kFirstExtraItem + i, 1);
    }
    ~LateGame() {
        RoleListUILayer::destroyInstance();
        BagUILayer::destroyInstance();
        benchsupport::endRuntime();
    }
    LateGameTables tables;
};

using benchsupport::CloneBaseline;

// Opening the party list and paging its grid to its end, over cloning the same rows.
void BM_PartyListOpenAndPageToEnd_OverCloning(benchmark::State& state) {
    LateGame game;
    CloneBaseline baseline(RoleListUILayer::kItemLayoutFile);
    double screen = 0, opening = 0, bare = 0, bareOpening = 0;
    int openRows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Node* root = RoleListUILayer::getInstance()->createUiLayer();
        engine::Director::getInstance()->getRunningScene()->addChild(root, 25);
        opening += since(t0);
        RoleListUILayer* list = RoleListUILayer::getInstance();
        openRows = list->getNextRowIndex();
        while (list->getNextRowIndex() < int(list->getMembers().size()))
            list->listViewScrollEvent(engine::ui::ScrollView::EventType::BOUNCE_BOTTOM);
        screen += since(t0);
        benchmark::DoNotOptimize(root);
        RoleListUILayer::destroyInstance();
        engine::host::step();  // the closed screen's nodes go before the baseline runs
        bareOpening += baseline.clone(openRows);
        bare += baseline.clone(kMembers);
        engine::host::step();
    }
    benchsupport::report(state, screen, bare);
    state.counters["open_ratio"] = opening / bareOpening;
    state.counters["open_rows"] = openRows;
}
BENCHMARK(BM_PartyListOpenAndPageToEnd_OverCloning)->Unit(benchmark::kMillisecond);

// The bag's fullest tab (300 member items), over cloning as many rows.
void BM_BagFullestTab_OverCloning(benchmark::State& state) {
    LateGame game;
    CloneBaseline baseline(BagUILayer::kItemLayoutFile);
    engine::Director::getInstance()->getRunningScene()->addChild(BagUILayer::getInstance()->createUiLayer(BagType_Village));
    BagUILayer* bag = BagUILayer::getInstance();
    double screen = 0, bare = 0;
    int rows = 0;
    for (auto _ : state) {
        // The fill alone: the rows of the last pass go first, untimed.
        bag->getItemListView()->removeAllItems();
        auto t0 = Clock::now();
        bag->itemListViewInitByTagIndex(1);
        screen += since(t0);
        rows = int(bag->getItemListView()->getItems().size());
        bare += baseline.clone(rows);
        engine::host::step();
    }
    benchsupport::report(state, screen, bare);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BagFullestTab_OverCloning)->Unit(benchmark::kMillisecond);

}  // namespace
