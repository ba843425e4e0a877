// Descrambling plus parsing a large scrambled JSON file, next to a bare parse of
// the plain text in the same run.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>

#include "Base/Util/Scramble.h"

namespace {

const std::string& plainText() {
    static const std::string text = [] {
        std::string s = "{\"Table\":{\"columnNames\":[\"id\",\"name\",\"hp\",\"list\",\"rate\"]";
        for (int i = 1; s.size() < 20u * 1024 * 1024; ++i) {
            s += ",\"" + std::to_string(100000 + i) + "\":[" + std::to_string(100000 + i) + ",\"名字" +
                 std::to_string(i) + "\"," + std::to_string(i % 977) + ",\"1,2,3," + std::to_string(i % 10) +
                 "\"," + std::to_string(i % 100) + ".25]";
        }
        return s + "}}";
    }();
    return text;
}

const std::string& scrambled() {
    static const std::string s = scrambleText(plainText());
    return s;
}

void BM_ParsePlain(benchmark::State& state) {
    const std::string& text = plainText();
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d.IsObject());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_DescrambleOnly(benchmark::State& state) {
    const std::string& s = scrambled();
    for (auto _ : state) {
        bool ok = false;
        std::string plain = descrambleText(s, &ok);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.size()));
}

void BM_DescrambleAndParse(benchmark::State& state) {
    const std::string& s = scrambled();
    for (auto _ : state) {
        bool ok = false;
        std::string plain = descrambleText(s, &ok);
        rapidjson::Document d;
        d.Parse(plain.c_str(), plain.size());
        benchmark::DoNotOptimize(d.IsObject());
    }
}

BENCHMARK(BM_ParsePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescrambleOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescrambleAndParse)->Unit(benchmark::kMillisecond);

}  // namespace
