// The handbook's monster tab filled with 500 rows, and the achievement screen's
// first page, each next to cloning as many entries from a template already
// loaded, in the same iterations.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>

#include "BenchSupport.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Progress/AchievementUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/ui/ScrollView.h"

namespace {

using benchsupport::Clock;
using benchsupport::since;

constexpr int kTabRows = 500;
constexpr int kFirstExtraMonster = 710000;

// The sample tables with the monster table grown to 500 rows (copies of the first under new ids), in a
// folder of their own.
struct ManyMonsters {
    ManyMonsters() {
        rapidjson::Document d;
        benchsupport::readSampleTables(d);
        if (d.IsObject() && d.HasMember("Hunshou")) {
            rapidjson::Value& table = d["Hunshou"];
            const rapidjson::Value& columns = table["columnNames"];
            const rapidjson::Value* first = nullptr;
            int sampleRows = 0;
            for (auto it = table.MemberBegin(); it != table.MemberEnd(); ++it)
                if (it->value.IsArray() && std::string(it->name.GetString()) != "columnNames") {
                    if (!first) first = &it->value;
                    ++sampleRows;
                }
            for (int i = 0; first && i < kTabRows - sampleRows; ++i) {
                const int kid = kFirstExtraMonster + i;
                rapidjson::Value row(*first, d.GetAllocator());
                for (rapidjson::SizeType c = 0; c < columns.Size() && c < row.Size(); ++c) {
                    const std::string name = columns[c].GetString();
                    if (name == "keyId") row[c].SetInt(kid);
                    else if (name == "name") row[c].SetString(("魂兽" + std::to_string(i)).c_str(), d.GetAllocator());
                }
                table.AddMember(rapidjson::Value(std::to_string(kid).c_str(), d.GetAllocator()), row, d.GetAllocator());
            }
        }
        folder = benchsupport::writeTableFolder(d, "progress");
    }
    ~ManyMonsters() { benchsupport::removeTableFolder(folder); }
    std::string folder;
};

struct NewGame {
    NewGame() { benchsupport::bootNewGame(tables.folder); }
    ~NewGame() {
        IllustratedUILayer::destroyInstance();
        AchievementUILayer::destroyInstance();
        benchsupport::endRuntime();
    }
    ManyMonsters tables;
};

// The book opened on its monster tab, or null (the run skipped) when the tab lacks its rows.
IllustratedUILayer* openMonsterTab(benchmark::State& state) {
    engine::Director::getInstance()->getRunningScene()->addChild(IllustratedUILayer::getInstance()->createUiLayer(0));
    IllustratedUILayer* book = IllustratedUILayer::getInstance();
    book->itemScrollViewInitReady(IllustratedType_HunShou);
    if (int(book->getScrollView()->getChildrenCount()) == kTabRows) return book;
    state.SkipWithError("the monster tab does not hold 500 rows");
    return nullptr;
}

// Opening the book fills the monster tab into an empty list (the rows of the fill before go untimed).
void BM_HandbookMonsterTab_OverCloning(benchmark::State& state) {
    NewGame game;
    benchsupport::CloneBaseline baseline(IllustratedUILayer::kItemLayoutFile);
    IllustratedUILayer* book = openMonsterTab(state);
    if (!book) return;
    double screen = 0, bare = 0;
    int rows = 0;
    for (auto _ : state) {
        book->getScrollView()->removeAllChildrenWithCleanup(true);
        engine::host::step();
        auto t0 = Clock::now();
        book->itemScrollViewInitReady(IllustratedType_HunShou);
        screen += since(t0);
        rows = int(book->getScrollView()->getChildrenCount());
        bare += baseline.clone(rows);
        engine::host::step();
    }
    benchsupport::report(state, screen, bare);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandbookMonsterTab_OverCloning)->Unit(benchmark::kMillisecond);

// Touching the tab again takes its 500 rows off and fills them anew; the baseline takes its
// clones off again, timed too.
void BM_HandbookMonsterTabRefill_OverCloning(benchmark::State& state) {
    NewGame game;
    benchsupport::CloneBaseline baseline(IllustratedUILayer::kItemLayoutFile);
    IllustratedUILayer* book = openMonsterTab(state);
    if (!book) return;
    double screen = 0, bare = 0;
    int rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        book->itemScrollViewInitReady(IllustratedType_HunShou);
        screen += since(t0);
        rows = int(book->getScrollView()->getChildrenCount());
        double clear = 0;
        bare += baseline.cloneTimingClear(rows, clear);
        bare += clear;
        engine::host::step();
    }
    benchsupport::report(state, screen, bare);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandbookMonsterTabRefill_OverCloning)->Unit(benchmark::kMillisecond);

// Opening builds the first page: the screen's layout, its rows and their reward cells. The
// baseline loads the screen's layout once too and clones as many rows and cells.
void BM_AchievementFirstPage_OverCloning(benchmark::State& state) {
    NewGame game;
    benchsupport::CloneBaseline baseline(AchievementUILayer::kItemLayoutFile);
    engine::Node* cellFile = BaseUI::createUiLayer(AchievementUILayer::kRewardLayoutFile);
    cellFile->retain();
    auto* cell = dynamic_cast<engine::ui::Widget*>(cellFile->seekByName("root_Panel"));
    double screen = 0, bare = 0;
    int rows = 0, cells = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Node* root = AchievementUILayer::getInstance()->createUiLayer();
        engine::Director::getInstance()->getRunningScene()->addChild(root, 26);
        screen += since(t0);
        rows = AchievementUILayer::getInstance()->getRowsShown();
        cells = 0;
        for (engine::Node* row : AchievementUILayer::getInstance()->getScrollView()->getChildren())
            if (auto* list = dynamic_cast<engine::ui::ListView*>(row->seekByName("reward_ListView")))
                cells += int(list->getItems().size());
        AchievementUILayer::destroyInstance();
        engine::host::step();
        auto t1 = Clock::now();
        engine::Node* layout = BaseUI::createUiLayer(AchievementUILayer::kLayoutFile);
        bare += since(t1);
        benchmark::DoNotOptimize(layout);
        bare += baseline.clone(rows) + baseline.clone(cell, cells);
        engine::host::step();
    }
    cellFile->release();
    benchsupport::report(state, screen, bare);
    state.counters["rows"] = rows;
    state.counters["cells"] = cells;
}
BENCHMARK(BM_AchievementFirstPage_OverCloning)->Unit(benchmark::kMillisecond);

}  // namespace
