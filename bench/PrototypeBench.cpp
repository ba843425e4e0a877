// The whole table load (read, descramble, parse, index) of a large data file,
// next to a bare parse of the same plain text in the same run, and the lookup
// of a cached record.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataManager.h"

namespace {

// Rows of the shape of the sample's party members: texts, numbers, int-list
// texts and JSON texts.
const std::string& plainTables() {
    static const std::string text = [] {
        std::string s =
            "{\"Sound\":{\"columnNames\":[\"name\",\"keyId\"],\"101\":[\"BGM_101.mp3\",101]},"
            "\"Hunshi\":{\"columnNames\":[\"skinName\",\"soundLive\",\"des\",\"hunli\",\"attributeUp\",\"hunhuanDatas\","
            "\"hunjiDatas\",\"attributeBase\",\"attributeVar\",\"shopId\",\"hunlingDatas\",\"name\",\"soundDead\","
            "\"fileName\",\"hunshiType\",\"levelMax\",\"mainRole\",\"wuhunIds\",\"keyId\"]";
        for (int i = 1; s.size() < 24u * 1024 * 1024; ++i) {
            const std::string id = std::to_string(600000 + i);
            s += ",\"" + id + "\":[\"pi_1\",\"live_" + std::to_string(i % 10) + ".mp3\",\"魂师" + std::to_string(i) +
                 "，来自青石村。\"," + std::to_string(i % 1000) +
                 ",\"5,3,2,2,1,2\",\"[[[400002,100,1],[400003,1200,2]]]\",\"[[[510002,100,1]]]\","
                 "\"100,50,20,15,10,20\",\"10,5,2,2,1,2\",0,\"[[[300001,100]]]\",\"名字" +
                 std::to_string(i) + "\",\"dead_1.mp3\",\"hunshi_1\"," + std::to_string(i % 5 + 1) + ",60,0,\"200001\"," +
                 id + "]";
        }
        return s + "}}";
    }();
    return text;
}

const std::string& dataPath() {
    static const std::string path = [] {
        std::string p = "/tmp/soulbench_prototype_" + std::to_string(getpid()) + ".data";
        std::ofstream(p, std::ios::binary) << scrambleText(plainTables());
        return p;
    }();
    return path;
}

double secondsOf(const std::function<void()>& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void bareParse() {
    const std::string& text = plainTables();
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    benchmark::DoNotOptimize(d.IsObject());
}

void wholeLoad() {
    PrototypeDataManager::getInstance()->initDataMap(dataPath());
    benchmark::DoNotOptimize(PrototypeDataManager::getInstance()->getDataEntityCountInTable("Hunshi"));
}

void BM_PrototypeBareParse(benchmark::State& state) {
    for (auto _ : state) bareParse();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plainTables().size()));
}

// Each iteration times one bare parse and one whole load; "ratio" is the load
// over the parse, summed over the run.
void BM_PrototypeWholeLoad(benchmark::State& state) {
    dataPath();
    double parse = 0, load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrototypeDataManager::destoryInstance();
        parse += secondsOf(bareParse);
        state.ResumeTiming();
        load += secondsOf(wholeLoad);
    }
    state.counters["ratio"] = parse > 0 ? load / parse : 0;
    state.counters["parse_ms"] = parse * 1000 / double(state.iterations());
    state.counters["load_ms"] = load * 1000 / double(state.iterations());
    state.counters["rows"] = PrototypeDataManager::getInstance()->getDataEntityCountInTable("Hunshi");
    PrototypeDataManager::destoryInstance();
}

void BM_PrototypeCachedLookup(benchmark::State& state) {
    PrototypeDataManager::destoryInstance();
    auto* store = PrototypeDataManager::getInstance();
    store->initDataMap(dataPath());
    const auto& keys = store->getKeyIdsInTable("Hunshi");
    const size_t n = std::min<size_t>(keys.size(), 1024);
    for (size_t i = 0; i < n; ++i) store->getDataEntity("Hunshi", keys[i]);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getDataEntity("Hunshi", keys[i]));
        if (++i == n) i = 0;
    }
    PrototypeDataManager::destoryInstance();
}

BENCHMARK(BM_PrototypeBareParse)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrototypeWholeLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrototypeCachedLookup);

}  // namespace
