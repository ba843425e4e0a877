/*
 * Replays the stored input files through the fuzz targets as an ordinary test. The target list
 * drives everything: its names are checked first, then the folder named after each target is read
 * and its files go one by one to that target's run function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "FuzzTarget.h"
#include "TestEnv.h"

namespace fs = std::filesystem;

namespace {

class FuzzRegressionTest : public testenv::EngineTest {};

// Inputs the fuzzers once failed on, and damaged files found by hand, stay cases here.
TEST_F(FuzzRegressionTest, EveryKeptInputRunsCleanThroughItsTarget) {
    const fs::path root = SM_FUZZ_REGRESSION_DIR;
    std::set<std::string> names;
    for (const auto& t : fuzz::targets()) names.insert(t.name);
    // A target added, renamed or dropped has to be matched here; being a set, it would not show a
    // name registered twice.
    EXPECT_EQ(names, (std::set<std::string>{"areamap", "armature", "atlas", "continued", "draws", "fieldmap", "font",
                                            "giftanswers", "giftcode", "layout", "picture", "plist", "plot", "save",
                                            "scramble", "settings", "skeleton", "table", "text", "tilemap", "worldmap"}));
    size_t inputs = 0;
    for (const auto& t : fuzz::targets()) {
        const fs::path dir = root / t.name;
        // Ends the whole test, so targets after a missing folder are not replayed.
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        // Directory iteration has no specified order; sorting keeps the replay order the same
        // between runs.
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << dir;
        for (const auto& f : files) {
            SCOPED_TRACE(f.string());
            std::string bytes = testenv::readFile(f.string());
            EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0u);
}

}  // namespace
