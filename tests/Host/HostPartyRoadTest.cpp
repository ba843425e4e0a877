// The party road played in the host as a player would: the party list and the
// bag opened from the display's buttons, each screen's work done by taps and
// drags, and the save keeping the party, the bag and the equipped skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

class HostPartyRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder, const std::string& script) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.seed = 1;
        o.seedGiven = true;
        o.script = script;
        return hostroads::runHost(o);
    }
    static std::vector<std::string> summary() { return hostroads::roadSummary(); }
    // The equipped flag of each skill of the saved member named name, by skill uid.
    static std::vector<std::pair<int, int>> savedSkills(const std::string& folder, const std::string& name) {
        const rapidjson::Document d = hostroads::savedGame(folder);
        std::vector<std::pair<int, int>> skills;
        if (!d.IsObject() || !d.HasMember("Hunshi") || !d["Hunshi"].IsObject()) return skills;
        for (const auto& row : d["Hunshi"].GetObject()) {
            const auto& m = row.value;
            if (!m.HasMember("name") || m["name"].GetString() != name || !m.HasMember("Hunji") || !m["Hunji"].IsObject())
                continue;
            for (const auto& s : m["Hunji"].GetObject())
                if (s.value.HasMember("onState"))
                    skills.emplace_back(std::stoi(s.name.GetString()), s.value["onState"].GetInt());
        }
        return skills;
    }
};

TEST_F(HostPartyRoadTest, ThePartyListAndTheBagArePlayedByTapsAndKeptByTheSave) {
    const std::string road = testenv::sampleResources() + "/scripts/party_road.txt";
    ASSERT_FALSE(testenv::readFile(road).empty());
    const std::string folder = testenv::makeTempDir("party");
    ASSERT_EQ(hostroads::playSampleRoad("party_road.txt", folder), 0);
    // The party list and the bag open from the display's buttons 2 and 3: a member leaves and
    // items are used, which only their screens post.
    const std::vector<std::string> steps = {
        "road: new game",
        "road: the party has grown",
        "road: member left: 郑石",
        "road: a member has left",
        "road: the party list is closed",
        "road: item used: 111001 on member 2",
        "road: the level-up presentation ended (in battle 0, state 0)",
        "road: item used: 110001 on member 0",
        "road: item used: 110002 on member 0",
        "road: soul spirit made from item 130001",
        "road: the bag is closed",
        "road: 12 party members",
        "road:   item 130001 x 2",
        "road:   item 140001 x 2",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(steps), "") << "missing, or out of order";
    const std::vector<std::string> first = summary();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::count(first.begin(), first.end(), "road:   郑石 level 2 (position 0)"), 0);
    // 唐雪's second skill is off and the one beyond the six is on.
    const auto skills = savedSkills(folder, "唐雪");
    ASSERT_EQ(skills.size(), 7u);
    int on = 0;
    for (const auto& [uid, state] : skills) {
        if (uid == 2) {
            EXPECT_EQ(state, 0);
        }
        if (uid == 7) {
            EXPECT_EQ(state, 1);
        }
        on += state;
    }
    EXPECT_EQ(on, 6);

    // A second run continues the saved game: the same party and bag.
    testenv::writeFile(folder + "again.txt", hostroads::kIntoTheField + "wait 120\n");
    ASSERT_EQ(play(folder, folder + "again.txt"), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
    EXPECT_EQ(summary(), first);
    EXPECT_EQ(savedSkills(folder, "唐雪"), skills);

    // The road's own seed and script give the same save.
    const std::string twin = testenv::makeTempDir("party2");
    ASSERT_EQ(hostroads::playSampleRoad("party_road.txt", twin), 0);
    const std::string saved = testenv::readFile(twin + "save_local.data");
    ASSERT_FALSE(saved.empty());
    const std::string again = testenv::makeTempDir("party3");
    ASSERT_EQ(hostroads::playSampleRoad("party_road.txt", again), 0);
    EXPECT_EQ(testenv::readFile(again + "save_local.data"), saved);
}

}  // namespace
