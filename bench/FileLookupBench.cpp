// The first lookup of a name through the game's own search folders, found and
// missing, over a bare in-memory index of the folders' files that remembers no
// answer, and from nothing over reading the folders plainly; the least a lookup
// without the folders' entries asks of the file system shown for scale.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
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

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Every name through the engine; the count of wrong answers.
size_t askEngine(const std::vector<std::string>& names, bool expectFound) {
    auto* fu = engine::FileUtils::getInstance();
    size_t wrong = 0;
    for (const auto& n : names) wrong += fu->isFileExist(n) != expectFound;
    return wrong;
}

// One stat in each folder given, until found.
size_t askByStat(const std::vector<std::string>& names, const std::vector<std::string>& folders, bool expectFound) {
    size_t wrong = 0;
    std::string candidate;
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
    return wrong;
}

// Each existing folder's set of files, asked in order; the answer's path made as the engine makes it.
size_t askIndex(const std::vector<std::string>& names, const std::vector<std::string>& existing,
                const std::vector<std::unordered_set<std::string>>& index, bool expectFound) {
    size_t wrong = 0;
    std::string path;
    for (const auto& n : names) {
        path.clear();
        for (size_t i = 0; i < index.size(); ++i) {
            if (index[i].count(n)) {
                path.assign(existing[i]).append(n);
                break;
            }
        }
        wrong += path.empty() == expectFound;
        benchmark::DoNotOptimize(path);
    }
    return wrong;
}

// Every name of a set asked once through the engine, every name forgotten but
// what it read of the folders kept (as after the game's first lookups), over
// the same names asked of an in-memory index of the same folders that
// remembers no answer: the same work, the plainest way. For scale, what a
// lookup without the folders' entries costs: one query in each folder that
// exists until found, and the old way, one in each listed folder.
void firstLookups(benchmark::State& state, const std::vector<std::string>& names, bool expectFound) {
    useGameFolders();
    const auto& l = lookups();
    auto* fu = engine::FileUtils::getInstance();
    size_t wrong = 0;
    double engineS = 0, indexS = 0, existingS = 0, listedS = 0;
    for (auto _ : state) {
        fu->purgeCachedEntries();
        fu->isFileExist("absent_warm_up.png");
        auto t0 = Clock::now();
        wrong += askEngine(names, expectFound);
        engineS += since(t0);
        t0 = Clock::now();
        wrong += askIndex(names, l.existing, l.index, expectFound);
        indexS += since(t0);
        t0 = Clock::now();
        wrong += askByStat(names, l.existing, expectFound);
        existingS += since(t0);
        t0 = Clock::now();
        wrong += askByStat(names, l.listed, expectFound);
        listedS += since(t0);
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    const double n = double(state.iterations()) * double(names.size());
    state.counters["names"] = double(names.size());
    state.counters["ns_per_name"] = engineS * 1e9 / n;
    state.counters["index_ns_per_name"] = indexS * 1e9 / n;
    state.counters["stat_existing_ns_per_name"] = existingS * 1e9 / n;
    state.counters["stat_listed_ns_per_name"] = listedS * 1e9 / n;
    state.counters["ratio"] = engineS / indexS;
    state.counters["ratio_over_stat_existing"] = engineS / existingS;
}

void BM_FirstLookupFound_OverInMemoryIndex(benchmark::State& s) { firstLookups(s, lookups().found, true); }
void BM_FirstLookupMissing_OverInMemoryIndex(benchmark::State& s) { firstLookups(s, lookups().missing, false); }

// Everything forgotten, the folders too: the whole set of found names costs
// the folders' reading once. Over the same done plainly: each listed folder
// asked once whether it exists, each existing one read into a set of its
// files, then the names asked of the sets.
void BM_FirstLookupFromNothing_OverReadingFolders(benchmark::State& state) {
    useGameFolders();
    const auto& l = lookups();
    auto* fu = engine::FileUtils::getInstance();
    size_t wrong = 0;
    double engineS = 0, plainS = 0;
    std::vector<std::string> existing;
    std::vector<std::unordered_set<std::string>> index;
    for (auto _ : state) {
        fu->setSearchPaths(AppDelegate::resourceFolders());
        auto t0 = Clock::now();
        wrong += askEngine(l.found, true);
        engineS += since(t0);
        t0 = Clock::now();
        existing.clear();
        index.clear();
        for (const auto& base : l.listed) {
            if (!isFolder(base)) continue;
            existing.push_back(base);
            index.emplace_back();
            if (DIR* d = opendir(base.c_str())) {
                while (dirent* e = readdir(d)) {
                    const bool file = e->d_type == DT_LNK || e->d_type == DT_UNKNOWN ? isFile(base + e->d_name)
                                                                                     : e->d_type == DT_REG;
                    if (file) index.back().insert(e->d_name);
                }
                closedir(d);
            }
        }
        wrong += askIndex(l.found, existing, index, true);
        plainS += since(t0);
    }
    if (wrong) state.SkipWithError("a lookup answered wrong");
    const double n = double(state.iterations()) * double(l.found.size());
    state.counters["names"] = double(l.found.size());
    state.counters["ns_per_name"] = engineS * 1e9 / n;
    state.counters["plain_ns_per_name"] = plainS * 1e9 / n;
    state.counters["ratio"] = engineS / plainS;
}

BENCHMARK(BM_FirstLookupFound_OverInMemoryIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLookupMissing_OverInMemoryIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLookupFromNothing_OverReadingFolders)->Unit(benchmark::kMicrosecond);

}  // namespace
