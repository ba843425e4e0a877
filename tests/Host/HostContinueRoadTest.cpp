// The continue road holds on every save a player can have: the one each sample road leaves, and
// the copy before it, continued when the save is damaged or gone. One test a road, so that ctest plays
// them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

const char* const kSampleRoads[] = {"main_road.txt",    "main_chain.txt",  "shops_road.txt",  "party_road.txt",
                                    "capture_road.txt", "soul_road.txt",   "battle_end_road.txt",
                                    "offers_road.txt",  "map_road.txt",    "forging_road.txt", "progress_road.txt",
                                    "gift_road.txt"};

std::string nameOf(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    return name;
}

class HostContinueRoadTest : public testenv::EngineTest, public testing::WithParamInterface<const char*> {
protected:
    // The road given no script: the continue road, as a folder with a save gets it.
    int continueIn(const std::string& folder) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        return hostroads::runHost(o);
    }
    // Its first line names the file the game continues: the save, or the copy before it.
    static void expectTheContinueRoadHeld(const std::string& what, const std::string& continuing = "the save") {
        EXPECT_TRUE(engine::logSink().contains("road: continue_road.txt, continuing " + continuing + " in ")) << what;
        EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game")) << what;
        EXPECT_TRUE(engine::logSink().contains("road: continue_road.txt reached its end (")) << what;
    }
};

TEST_P(HostContinueRoadTest, HoldsOnTheRoadsSaveAndOnTheCopyBeforeIt) {
    const std::string folder = writable();
    ASSERT_EQ(hostroads::playSampleRoad(GetParam(), folder), 0);
    ASSERT_TRUE(fs::exists(folder + "save_local.data.prev")) << "the road wrote its save once only";
    std::vector<std::string> copies;
    for (const char* tag : {"changed", "gone"}) {
        copies.push_back(testenv::makeTempDir(tag));
        fs::copy(folder, copies.back(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    EXPECT_EQ(continueIn(folder), 0);
    expectTheContinueRoadHeld("on the road's save");

    // Where the save cannot be loaded, the game continues the copy before it, and so does the road.
    struct Loss {
        const char* what;
        std::function<void(const std::string& save)> lose;
    };
    const Loss losses[] = {
        {"a byte of the save changed: its check value fails",
         [](const std::string& save) {
             std::string bytes = testenv::readFile(save);
             ASSERT_GT(bytes.size(), 2u);
             char& byte = bytes[bytes.size() / 2];
             byte = byte == 'A' ? 'B' : 'A';
             testenv::writeFile(save, bytes);
         }},
        {"the save gone", [](const std::string& save) { fs::remove(save); }},
    };
    for (size_t i = 0; i < std::size(losses); ++i) {
        SCOPED_TRACE(losses[i].what);
        losses[i].lose(copies[i] + "save_local.data");
        EXPECT_EQ(continueIn(copies[i]), 0);
        EXPECT_TRUE(engine::logSink().contains("save_local.data.prev, is continued"));
        expectTheContinueRoadHeld(losses[i].what, "the copy before the save, save_local.data.prev,");
    }
}

INSTANTIATE_TEST_SUITE_P(SampleRoads, HostContinueRoadTest, testing::ValuesIn(kSampleRoads), nameOf);

// A sample road added later gets its continued runs too.
TEST(HostContinueRoadTable, ListsEverySampleRoad) {
    std::vector<std::string> listed(std::begin(kSampleRoads), std::end(kSampleRoads));
    for (const auto& entry : fs::directory_iterator(testenv::sampleResources() + "/scripts")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt" || name == "continue_road.txt") continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    }
}

}  // namespace
