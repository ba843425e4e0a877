/*
 * Compares the two texts SaveDataJson::rowText gives for one saved row: the straight text, asked
 * for with true, and the text built through a JSON document, asked for with false. Two small row
 * types come first, one with edge values for its field kinds and one whose field list lacks a text
 * writer. The game fixture then makes the same comparison over the registered game tables of a new
 * and a played game. It also probes encodeText on each row, because equal texts alone do not show
 * which path produced them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Hub/DataManagerTestSupport.h"
#include "Control/Plot/PlotEventManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveFields.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "Platform/OrderDataManager.h"
#include "engine/Ref.h"

namespace {

// A row of every kind a field list writes, its list driving both paths.
struct AllKinds : public engine::Ref, public SaveDataTarget {
    ACInt count;
    ACInt64 time;
    float ratio = 0;
    std::string text;
    std::map<int, ACInt> counts;
    std::vector<int> ids;
    std::vector<ACInt> marks;

    // Built once on the first call and shared by all rows. Reading and both ways of writing go
    // through this list, so a field added here reaches all three at once.
    static const std::vector<SaveField<AllKinds>>& saveFields() {
        static const std::vector<SaveField<AllKinds>> fields = {
            saveField("count", &AllKinds::count),   saveField("time", &AllKinds::time),
            saveField("ratio", &AllKinds::ratio),   saveField("text", &AllKinds::text),
            saveField("counts", &AllKinds::counts), saveField("ids", &AllKinds::ids),
            saveField("marks", &AllKinds::marks),
        };
        return fields;
    }
    void decode(const rapidjson::Value& row) override { readSaveFields(*this, saveFields(), row, "AllKinds"); }
    void encode(rapidjson::Value& row, rapidjson::Document& d) override { writeSaveFields(*this, saveFields(), row, d); }
    bool encodeText(SaveRowText& row) override { return writeSaveFieldsText(*this, saveFields(), row); }
};

TEST(SaveRowTextTest, FieldListTextMatchesTheDocumentsForEveryKind) {
    struct Case {
        const char* what;
        int count;
        long long time;
        float ratio;
        std::string text;
        std::map<int, int> counts;
        std::vector<int> ids;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The lowest int is spelled as a subtraction because 2147483648 does not fit a 32-bit int. The
    // "fractions" text holds a quote, a backslash, a newline, a tab and a control byte, which JSON
    // has to escape. JSON has no NaN either, so the last case asks only that both paths treat it
    // alike.
    const Case cases[] = {
        {"zeros and empties", 0, 0, 0.0f, "", {}, {}},
        {"negatives", -2147483647 - 1, -9000000000000LL, -0.0f, "-", {{-3, -1}}, {-1, -2}},
        {"extremes", 2147483647, 9223372036854775807LL, 3.4e38f, "林晨", {{0, 1}, {2147483647, 5}}, {0}},
        {"fractions", 7, 1766000000, 1.1f, "a\"b\\c\n\t\x01", {{1, 2}, {3, 4}}, {5, 6, 7}},
        {"tiny and whole", 1, 1, 1e-7f, "plain text longer than eight bytes", {}, {100000}},
        {"no number", 1, 1, nan, "x", {}, {}},
    };
    for (const Case& c : cases) {
        AllKinds row;
        row.count = c.count;
        row.time = c.time;
        row.ratio = c.ratio;
        row.text = c.text;
        for (const auto& kv : c.counts) row.counts[kv.first] = kv.second;
        row.ids = c.ids;
        // Marks follow the ids: {5, 6, 7} gives 15, 18, 21, and a case without ids leaves both
        // lists empty.
        for (int id : c.ids) row.marks.push_back(ACInt(id * 3));
        // The texts are compared with each other, not with a fixed string, so a mistake made by
        // both paths would pass here.
        EXPECT_EQ(SaveDataJson::rowText(row, true), SaveDataJson::rowText(row, false)) << c.what;
    }
}

// A class whose list has a field without a text writer keeps to encode.
struct PartlyListed : public engine::Ref, public SaveDataTarget {
    ACInt count = ACInt(4);
    static const std::vector<SaveField<PartlyListed>>& saveFields() {
        // The second entry is written out by hand: its reader does nothing, its document writer
        // sets the constant 9 and its text writer is null, so only encode can produce "extra".
        static const std::vector<SaveField<PartlyListed>> fields = {
            saveField("count", &PartlyListed::count),
            {"extra", [](PartlyListed&, const rapidjson::Value&, const char*) {},
             [](const PartlyListed&, rapidjson::Value& row, rapidjson::Document& d) { setJsonMember(row, "extra", 9, d); },
             nullptr},
        };
        return fields;
    }
    void decode(const rapidjson::Value&) override {}
    void encode(rapidjson::Value& row, rapidjson::Document& d) override { writeSaveFields(*this, saveFields(), row, d); }
    bool encodeText(SaveRowText& row) override { return writeSaveFieldsText(*this, saveFields(), row); }
};

TEST(SaveRowTextTest, AListWithoutATextWriterFallsBackToEncodeWithTheSameText) {
    PartlyListed row;
    // "count" can be written as text and stands before the field that cannot, so a half-written
    // straight row that was kept would show up in this literal.
    EXPECT_EQ(SaveDataJson::rowText(row, true), "{\"count\":4,\"extra\":9}");
    EXPECT_EQ(SaveDataJson::rowText(row, true), SaveDataJson::rowText(row, false));
}

// Every saved row of a booted game, straight and through its document.
class SaveRowTextGameTest : public HubTest {
protected:
    // The rows that differ, and the tables whose rows took the straight path.
    static std::vector<std::string> differingRows(std::set<std::string>* direct) {
        std::vector<std::string> out;
        // Emptied first, so the played game's check cannot pass on tables left over from the new
        // game's.
        direct->clear();
        auto check = [&](const std::string& table, int keyId, SaveDataTarget* target) {
            if (!target) return;
            const std::string straight = SaveDataJson::rowText(*target, true);
            const std::string built = SaveDataJson::rowText(*target, false);
            // rowText does not tell which path it took, so encodeText runs once more into a
            // throwaway writer just for its result. One row answering true is enough to enter its
            // table.
            SaveTextWriter probe;
            SaveRowText text(probe);
            if (target->encodeText(text)) direct->insert(table);
            if (straight != built) out.push_back(table + " " + std::to_string(keyId) + ": " + straight + " / " + built);
        };
        SaveManager* store = SaveManager::getInstance();
        for (const std::string& table : SaveTargetRegistry::tableNames()) {
            if (SaveTargetRegistry::fileOfTable(table) != SaveTargetRegistry::File::Game) continue;
            std::vector<int> keyIds;
            store->getSaveDataTableKeyIds(table, keyIds);
            for (int keyId : keyIds) check(table, keyId, store->getSaveDataTarget(table, keyId));
        }
        // Checked by hand under the name "Order" with key 0, and only when the manager already
        // exists.
        if (OrderDataManager::isInstance()) check("Order", 0, OrderDataManager::getInstance());
        return out;
    }
};

TEST_F(SaveRowTextGameTest, NewAndPlayedGamesWriteTheSameRowsStraight) {
    newGame();
    // The party members, their items and the field-list classes go straight.
    std::set<std::string> straight = {"Hunshi", "MainTask", "Order", "OrderMark", "Player", "PlotEvent"};
    std::set<std::string> direct;
    EXPECT_EQ(differingRows(&direct), std::vector<std::string>{}) << "new game";
    // std::includes needs both ranges sorted, which std::set guarantees. Further tables in direct
    // are allowed; a missing one fails and the whole set is printed.
    EXPECT_TRUE(std::includes(direct.begin(), direct.end(), straight.begin(), straight.end()))
        << "new game: " << ::testing::PrintToString(direct);

    GameSession::getInstance()->enterGame();
    engine::host::stepSeconds(3.0);
    PlayerDataManager* player = hub()->getPlayerDataManager();
    PlotEventManager::getInstance()->setEventHappened(7);
    player->getIArena(1)->win();
    player->getIArena(1)->win();
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    // Required only from here on, after arena 1 has been won twice; the new game's check demands
    // nothing of this table.
    straight.insert("IArena");
    EXPECT_EQ(differingRows(&direct), std::vector<std::string>{}) << "played game";
    EXPECT_TRUE(std::includes(direct.begin(), direct.end(), straight.begin(), straight.end()))
        << "played game: " << ::testing::PrintToString(direct);
}

}  // namespace
