// Descrambling 20 MB of table text with the loader's own decoder, over a plain
// copy of the same scrambled bytes; both write into a buffer already in use,
// and the shared codec (a fresh string per call) is timed beside them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataSource.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

const std::string& scrambled() {
    static const std::string s = [] {
        std::string t = "{\"Table\":{\"columnNames\":[\"id\",\"name\",\"hp\",\"list\",\"rate\"]";
        for (int i = 1; t.size() < 20u * 1024 * 1024; ++i) {
            t += ",\"" + std::to_string(100000 + i) + "\":[" + std::to_string(100000 + i) + ",\"名字" +
                 std::to_string(i) + "\"," + std::to_string(i % 977) + ",\"1,2,3," + std::to_string(i % 10) + "\"," +
                 std::to_string(i % 100) + ".25]";
        }
        return scrambleText(t + "}}");
    }();
    return s;
}

void BM_Descramble_OverCopy(benchmark::State& state) {
    const std::string& in = scrambled();
    std::vector<char> copy(in.size());
    std::string plain;
    PrototypeDataJson::descramble(in, plain);
    double decode = 0, copied = 0, shared = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(copy.data(), in.data(), in.size());
        benchmark::DoNotOptimize(copy.data());
        copied += since(t0);
        t0 = Clock::now();
        PrototypeDataJson::descramble(in, plain);
        benchmark::DoNotOptimize(plain.data());
        decode += since(t0);
        t0 = Clock::now();
        bool ok = false;
        benchmark::DoNotOptimize(descrambleText(in, &ok).size());
        shared += since(t0);
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = decode / copied;
    state.counters["copy_ms"] = copied * 1e3 / n;
    state.counters["loader_ms"] = decode * 1e3 / n;
    state.counters["shared_codec_ms"] = shared * 1e3 / n;
}
BENCHMARK(BM_Descramble_OverCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
