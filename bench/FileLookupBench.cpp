// The first lookup of a name through the game's own search folders, found and
// missing, next to the least a lookup can ask of the file system (one query in
// each folder that exists, until found), to the old way (one query in each
// listed folder, absent or not), and to a bare in-memory index of the folders'
// files that remembers no answer. Each iteration asks every name of a set once,
// the engine having forgotten every name but kept what it read of the folders.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "View/AppDelegate.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

bool isFolder(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool isFile(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct Lookups {
    std::vector<std::string> listed;    // every folder of the search, the root last, ending with "/"
    std::vector<std::string> existing;  // those that exist
    std::vector<std::string> found;     // each file directly in a folder of the search, once
    std::vector<std::string> missing;   // as many names that are nowhere
    std::vector<std::unordered_set<std::string>> index;  // the files directly in each existing folder
};

// The game's search folders on the built sample data (another benchmark may have set its own).
void useGameFolders() {
    engine::logSink().setEcho(false);
    engine::FileUtils::getInstance()->setResourceRoot(SM_BENCH_RESOURCES);
    AppDelegate::setResourcesPath();
}

const Lookups& lookups() {
    static const Lookups l = [] {
        Lookups out;
        const std::string root = std::string(SM_BENCH_RESOURCES) + "/";
        for (const auto& f : AppDelegate::resourceFolders()) out.listed.push_back(root + f + "/");
        out.listed.push_back(root);
        std::set<std::string> names;
        for (const auto& base : out.listed) {
            if (!isFolder(base)) continue;
            out.existing.push_back(base);
            out.index.emplace_back();
            if (DIR* d = opendir(base.c_str())) {
                while (dirent* e = readdir(d)) {
                    if (!isFile(base + e->d_name)) continue;
                    out.index.back().insert(e->d_name);
                    if (names.insert(e->d_name).second) out.found.push_back(e->d_name);
                }
                closedir(d);
            }
        }
        for (size_t i = 0; i < out.found.size(); ++i) out.missing.push_back("absent_" + std::to_string(i) + ".png");
        return out;
    }();
    return l;
}

// The engine, every name forgotten, each folder read (as after the game's first lookups).
void lookUpThroughTheEngine(benchmark::State& state, const std::vector<std::string>& names, bool expectFound) {
    useGameFolders();
    auto* fu = engine::FileUtils::getInstance();
    size_t wrong = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fu->purgeCachedEntries();
        fu->isFileExist("absent_warm_up.png");
        state.ResumeTiming();
        for (const auto& n : names) wrong += fu->isFileExist(n) != expectFound;
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}

// One stat in each folder given, until found.
void lookUpByStat(benchmark::State& state, const std::vector<std::string>& names, const std::vector<std::string>& folders,
                  bool expectFound) {
    size_t wrong = 0;
    std::string candidate;
    for (auto _ : state) {
        state.PauseTiming();  // as dear as the engine's pause, so the two compare
        state.ResumeTiming();
        for (const auto& n : names) {
            bool found = false;
            for (const auto& base : folders) {
                candidate.assign(base).append(n);
                if (isFile(candidate)) {
                    found = true;
                    break;
                }
            }
            wrong += found != expectFound;
            benchmark::DoNotOptimize(candidate);
        }
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}

// Each existing folder's set of files, asked in order; the answer's path made as the engine makes it.
void lookUpInAnIndex(benchmark::State& state, const std::vector<std::string>& names, bool expectFound) {
    const auto& l = lookups();
    size_t wrong = 0;
    std::string path;
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        for (const auto& n : names) {
            path.clear();
            for (size_t i = 0; i < l.index.size(); ++i) {
                if (l.index[i].count(n)) {
                    path.assign(l.existing[i]).append(n);
                    break;
                }
            }
            wrong += path.empty() == expectFound;
            benchmark::DoNotOptimize(path);
        }
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}

void BM_FirstLookupFound_Engine(benchmark::State& s) { lookUpThroughTheEngine(s, lookups().found, true); }
void BM_FirstLookupFound_StatEachExistingFolder(benchmark::State& s) {
    lookUpByStat(s, lookups().found, lookups().existing, true);
}
void BM_FirstLookupFound_StatEachListedFolder(benchmark::State& s) {
    lookUpByStat(s, lookups().found, lookups().listed, true);
}
void BM_FirstLookupFound_InMemoryIndex(benchmark::State& s) { lookUpInAnIndex(s, lookups().found, true); }
void BM_FirstLookupMissing_Engine(benchmark::State& s) { lookUpThroughTheEngine(s, lookups().missing, false); }
void BM_FirstLookupMissing_StatEachExistingFolder(benchmark::State& s) {
    lookUpByStat(s, lookups().missing, lookups().existing, false);
}
void BM_FirstLookupMissing_StatEachListedFolder(benchmark::State& s) {
    lookUpByStat(s, lookups().missing, lookups().listed, false);
}

void BM_FirstLookupMissing_InMemoryIndex(benchmark::State& s) { lookUpInAnIndex(s, lookups().missing, false); }

// Everything forgotten, the folders too: the whole set costs the folders' reading once.
void BM_FirstLookupFound_EngineFromNothing(benchmark::State& state) {
    useGameFolders();
    auto* fu = engine::FileUtils::getInstance();
    const auto& names = lookups().found;
    size_t wrong = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fu->setSearchPaths(AppDelegate::resourceFolders());
        state.ResumeTiming();
        for (const auto& n : names) wrong += !fu->isFileExist(n);
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}

BENCHMARK(BM_FirstLookupFound_Engine);
BENCHMARK(BM_FirstLookupFound_StatEachExistingFolder);
BENCHMARK(BM_FirstLookupFound_StatEachListedFolder);
BENCHMARK(BM_FirstLookupFound_InMemoryIndex);
BENCHMARK(BM_FirstLookupFound_EngineFromNothing);
BENCHMARK(BM_FirstLookupMissing_Engine);
BENCHMARK(BM_FirstLookupMissing_StatEachExistingFolder);
BENCHMARK(BM_FirstLookupMissing_StatEachListedFolder);
BENCHMARK(BM_FirstLookupMissing_InMemoryIndex);

}  // namespace
