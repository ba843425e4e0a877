// The goods shop opened and closed over a table of n rows of its shop number,
// next to the plainest build of the same rows: the row layout loaded once and
// cloned n times into a node that is then dropped. Both run inside one
// benchmark, so their ratio shares the machine's moment; the per-row times show
// whether opening stays linear in the rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "BenchSupport.h"
#include "Base/Util/Scramble.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Widgets.h"

namespace {

using benchsupport::Clock;
using benchsupport::since;

// A data file of n "Shop" rows of shop number 1 (every fifth a soul-spirit
// fragment, which takes the icon decoration), their items and gold.
struct ShopTables {
    explicit ShopTables(int rows) {
        std::string s =
            "{\"Money\":{\"columnNames\":[\"des\",\"littleIconTexture\",\"texture\",\"name\",\"keyId\",\"maxCount\"],"
            "\"900001\":[\"金币。\",\"money_s_1.png\",\"money_1.png\",\"金币\",900001,99999999]},"
            "\"Item\":{\"columnNames\":[\"des\",\"useType\",\"texture\",\"name\",\"type\",\"keyId\"],"
            "\"111002\":[\"回血丹\",1,\"item_111002.png\",\"回血丹\",1,111002],"
            "\"130001\":[\"碎片\",0,\"item_130001.png\",\"霜焰灵碎片\",7,130001]},"
            "\"Shop\":{\"columnNames\":[\"des\",\"price\",\"texture\",\"goodsKid\",\"name\",\"type\",\"keyId\",\"moneyType\"]";
        for (int i = 0; i < rows; ++i) {
            const bool fragment = i % 5 == 4;
            const std::string id = std::to_string(100000 + i);
            s += ",\"" + id + "\":[\"货物" + std::to_string(i) + "。\"," + std::to_string(100 + i) + ",\"" +
                 (fragment ? "item_130001.png\",130001" : "item_111002.png\",111002") + ",\"货物" + std::to_string(i) +
                 "\",1," + id + ",900001]";
        }
        s += "}}";
        path = "/tmp/soulbench_shop_" + std::to_string(getpid()) + ".data";
        std::ofstream(path, std::ios::binary) << savecheck::sealedText(s.data(), s.size(), true);
    }
    ~ShopTables() { std::remove(path.c_str()); }
    std::string path;
};

engine::Scene* freshScene(const std::string& tables) {
    benchsupport::freshRuntime({"ui", "ItemIcon"});
    PrototypeDataManager::getInstance()->initDataMap(tables);
    return benchsupport::runEmptyScene();
}

void BM_ShopOpenClose_OverRowClones(benchmark::State& state) {
    const int rows = int(state.range(0));
    ShopTables tables(rows);
    engine::Scene* scene = freshScene(tables.path);
    DataManager::getInstance();  // the money icons; no player, so gold shows 0
    double shop = 0, clones = 0;
    for (auto _ : state) {
        {
            auto t0 = Clock::now();
            scene->addChild(ShopUILayer::getInstance()->createUiLayer(1), 25);
            benchmark::DoNotOptimize(ShopUILayer::getInstance()->getGoodsListView()->getItems().size());
            ShopUILayer::getInstance()->destroyUiLayer();
            shop += since(t0);
        }
        {
            auto t0 = Clock::now();
            engine::Node* file = engine::CSLoader::createNode(shoprow::kRowFile);
            engine::Node* row = file->getChildByName(shoprow::kRootPanel);
            engine::Node* holder = engine::Node::create();
            scene->addChild(holder, 25);
            for (int i = 0; i < rows; ++i) holder->addChild(static_cast<engine::ui::Widget*>(row)->clone());
            benchmark::DoNotOptimize(holder->getChildrenCount());
            holder->removeFromParentAndCleanup(true);
            clones += since(t0);
        }
        engine::host::step();  // the frame's autorelease pool
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = shop / clones;
    state.counters["shop_us_per_row"] = shop * 1e6 / n / rows;
    state.counters["clone_us_per_row"] = clones * 1e6 / n / rows;
    benchsupport::endRuntime();
}
BENCHMARK(BM_ShopOpenClose_OverRowClones)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
