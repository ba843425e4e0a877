// One fighter panel of the battle field redrawn as its HP changes: both bars
// and three buff rows, next to the plainest part of that work done alone in
// the same iterations: three rows cloned from a row template already loaded.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <chrono>

#include "Control/Battle/BattleController.h"
#include "Control/Battle/RoleController.h"
#include "Control/Session/GameSession.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/ui/ScrollView.h"

namespace {

// Sets up a running battle with one fighter under three buffs, and beside it the row template and
// the list that the baseline fills. The destructor undoes all of it, so a benchmark that returns
// early still leaves no runtime behind for the next one.
struct FieldWithThreeBuffs {
    FieldWithThreeBuffs() {
        benchsupport::bootNewGameWith({"battle", "ui", "effect", "role"});
        installBattleScreens();
        DataManager::getInstance()->fightWithVillageMapEnemy(1, 20002);
        postGameEvent<BattleOccurEvent>();
        engine::host::step();
        role = BattleController::getInstance()->mineRoles().at(2);
        for (int buff : {1001, 1002, 1003}) role->addBuffByBuffId(buff, 1);
        node = BattleBackgroundUILayer::getInstance()->getRoleNode(1, 2);
        engine::Node* file = BaseUI::createUiLayer(BattleBackgroundUILayer::kBuffItemFile);
        model = dynamic_cast<engine::ui::Widget*>(file->seekByName("root_Panel"));
        // The template and the list are kept across all iterations, so each takes a reference here
        // that the destructor gives back.
        model->retain();
        list = engine::ui::ListView::create();
        list->retain();
    }
    // Both references go while the runtime still stands; the battle ends before its screens are
    // destroyed, and the runtime goes last.
    ~FieldWithThreeBuffs() {
        model->release();
        list->release();
        BattleController::BattleControllerEnd();
        destroyBattleScreens();
        FightDataManager::getInstance()->clearData();
        benchsupport::endRuntime();
    }
    RoleController* role = nullptr;
    engine::Node* node = nullptr;
    engine::ui::Widget* model = nullptr;
    engine::ui::ListView* list = nullptr;
};

void BM_BattlePanelRefreshWithThreeBuffs(benchmark::State& state) {
    FieldWithThreeBuffs f;
    if (!f.role || !f.node || !f.model || f.role->getBuffs().size() != 3) {
        state.SkipWithError("the sample battle has no fighter with three buffs on position 2");
        return;
    }
    auto* field = BattleBackgroundUILayer::getInstance();
    using Clock = std::chrono::steady_clock;
    // The braces start both sums at zero; a plain declaration would leave them indeterminate.
    Clock::duration refresh{}, clone{};
    int hp = 1;
    for (auto _ : state) {
        // A new HP for each pass, set outside the timed spans. With a maximum of 100 it runs 1, 2,
        // up to 99, then 0 and 1 again.
        f.role->setCurHp(hp++ % f.role->getMaxHp());
        auto t0 = Clock::now();
        field->refreshRoleStatus(f.role, f.node);
        auto t1 = Clock::now();
        // Clearing the rows of the pass before counts towards the baseline; only the first pass
        // finds the list empty.
        f.list->removeAllItems();
        for (int i = 0; i < 3; ++i) f.list->pushBackCustomItem(f.model->clone());
        auto t2 = Clock::now();
        refresh += t1 - t0;
        clone += t2 - t1;
    }
    using us = std::chrono::duration<double, std::micro>;
    // Both sums cover the same passes, so their quotient needs no division by iterations, while
    // the counter below does: 3000 us over 1000 passes reports 3.
    state.counters["ratio"] = us(refresh).count() / us(clone).count();
    state.counters["refresh_us"] = benchmark::Counter(us(refresh).count(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattlePanelRefreshWithThreeBuffs)->Unit(benchmark::kMicrosecond);

}  // namespace
