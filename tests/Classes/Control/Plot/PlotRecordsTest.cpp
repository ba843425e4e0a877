/*
 * Checks how JSON records for triggers and commands are decoded and how a trigger record decides
 * whether it fits a trigger. Records are decoded straight from text in memory and then queried
 * through their getters or compareConditions. Many cases deal with incomplete data: missing keys,
 * wrong types, odd lists and indexes past the end.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Control/Plot/PlotEventContent.h"
#include "Control/Plot/PlotEventItemData.h"
#include "PlotTestSupport.h"

using plottest::HeldTasks;
using plottest::StoryTest;

namespace {

rapidjson::Document parse(const char* json) {
    rapidjson::Document d;
    d.Parse(json);
    return d;
}

class PlotRecordsTest : public StoryTest {
protected:
    // The parsed document is gone when this returns, so the decoded data must hold its own copies
    // and not point into it. The result is null for a missing or unknown type.
    PlotEventContent* record(const char* json) {
        auto d = parse(json);
        auto* data = PlotEventContentData::create();
        data->decode(d);
        return PlotEventContent::create(data);
    }
};

TEST_F(PlotRecordsTest, TriggerRecordsCompareTheirKindsIntegers) {
    writeStory("pEventContents.json", "[]");
    // Only 1001 has happened, so the pair 1001,1 holds and 1001,0 does not, while 1002,0 holds
    // because that event is still open.
    manager()->setEventHappened(1001);
    // Main task 10 is current and ongoing (those before it submitted, those
    // after acceptable); branch task 5 is acceptable.
    HeldTasks held(10, TaskState_Ongoing, 5, TaskState_Acceptable);
    // A condition of -1 fits any value, and a missing key counts as 0: without "sltid" the last
    // value 0 matches and 3 does not. Lists are read as pairs of id and state, and a lone id at
    // the end, as in [10], is ignored. A trigger with too few values never matches, not even when
    // all conditions are -1. Of a repeated key the first value is used, so itemid 4 matches.
    struct Case {
        const char* json;
        const char* type;
        std::vector<int> params;
        bool match;
    } cases[] = {
        {R"({"type":"fightover","conditions_add":{"type":2,"result":1,"fightid":-1,"mapid":-1,"sltid":-1}})",
         "fightover", {2, 1, 7, 8, 9}, true},
        {R"({"type":"fightover","conditions_add":{"type":2,"result":1,"fightid":-1,"mapid":-1,"sltid":-1}})",
         "fightover", {2, 2, 7, 8, 9}, false},
        {R"({"type":"fightover","conditions_add":{"type":2,"result":1,"fightid":-1,"mapid":-1}})", "fightover",
         {2, 1, 7, 8, 0}, true},
        {R"({"type":"fightover","conditions_add":{"type":2,"result":1,"fightid":-1,"mapid":-1}})", "fightover",
         {2, 1, 7, 8, 3}, false},
        {R"({"type":"fightover","conditions_add":{"type":-1,"result":-1,"fightid":-1,"mapid":-1,"sltid":-1}})",
         "fightover", {2, 1}, false},  // too short: nothing read past the list
        {R"({"type":"talk","conditions_event":[1001,1,1002,0],"conditions_add":{"npcid":3}})", "talk", {3}, true},
        {R"({"type":"talk","conditions_event":[1001,0],"conditions_add":{"npcid":3}})", "talk", {3}, false},
        {R"({"type":"talk","conditions_event":[1001,2]})", "talk", {0}, false},
        {R"({"type":"talk"})", "talk", {0}, true},
        {R"({"type":"talk"})", "talk", {4}, false},
        {R"({"type":"talk"})", "talk", {}, false},
        {R"({"type":"tomap","conditions_mtask":[10,3,11,2],"conditions_add":{"map":1}})", "tomap", {1}, true},
        {R"({"type":"tomap","conditions_mtask":[10,5,11,3],"conditions_add":{"map":1}})", "tomap", {1}, false},
        {R"({"type":"tomap","conditions_mtask":[10],"conditions_add":{"map":1}})", "tomap", {1}, true},
        {R"({"type":"tomap","conditions_btask":[5,2],"conditions_add":{"map":1}})", "tomap", {1}, true},
        {R"({"type":"tomap","conditions_btask":[5,3],"conditions_add":{"map":1}})", "tomap", {1}, false},
        {R"({"type":"useitem","conditions_add":{"itemid":4,"itemid":5}})", "useitem", {4}, true},
        {R"({"type":"useitem","conditions_add":{"itemid":4}})", "tomap", {4}, false},
    };
    for (const auto& c : cases) {
        PlotEventContent* r = record(c.json);
        // Stops the test here, since a null record would be dereferenced on the next line.
        ASSERT_NE(r, nullptr) << c.json;
        EXPECT_EQ(r->compareConditions(c.type, c.params), c.match) << c.json << " / " << c.type;
    }
    EXPECT_EQ(record(R"({"type":"dance"})"), nullptr);
    EXPECT_EQ(record(R"({"id":3})"), nullptr);
}

// "repeat" holds a string and keeps its default 0, and the unknown member "other" is passed over.
// A wrong element in a list is dropped without a gap, so [1,"a",2] becomes 1, 2.
TEST_F(PlotRecordsTest, RecordDecodingKeepsDefaultsForMissingOrWrongMembers) {
    auto d = parse(R"({"id":7,"type":"toarea","repeat":"x","ending":1,"skip":2,"other":5,
                       "conditions_event":[1,"a",2],"conditions_add":{"area":9}})");
    auto* data = PlotEventContentData::create();
    data->decode(d);
    EXPECT_EQ(data->getId(), 7);
    EXPECT_EQ(data->getType(), "toarea");
    EXPECT_EQ(data->getRepeat(), 0);
    EXPECT_EQ(data->getEnding(), 1);
    EXPECT_EQ(data->getSkip(), 2);
    EXPECT_EQ(data->getEventConditions(), (std::vector<int>{1, 2}));
    EXPECT_EQ(data->getAdditionConditions().at("area"), 9);
}

// With both "texts" and "text" present, the list supplies the texts and "text" becomes the node
// key. A bare sound number is turned into a map with the key "soundid", so both spellings are read
// alike.
TEST_F(PlotRecordsTest, CommandRecordsReadTextsSoundsAndParameterMaps) {
    auto d = parse(R"({"id":4,"texts":["a"],"type":"button","text":"b","sound":6001,
                       "parameters":[{"x":1,"y":2},{"x":3}]})");
    auto* data = PlotEventItemData::create();
    data->decode(d);
    EXPECT_EQ(data->getText(), "a");
    EXPECT_EQ(data->getNodeKey(), "b");
    EXPECT_EQ(data->getText(5), "");
    EXPECT_EQ(data->getSoundParameters(), (PlotEventItemData::ParameterMap{{"soundid", 6001}}));
    EXPECT_EQ(data->getParametersArraySize(), 2u);
    EXPECT_EQ(data->getParameter("y"), 2);
    EXPECT_EQ(data->getParameter(1, "x"), 3);
    EXPECT_FALSE(data->hasParameter(1, "y"));
    // A missing parameter reads as 0, even with an index past the last map, so only hasParameter
    // can tell absent from zero.
    EXPECT_EQ(data->getParameter(2, "x"), 0);
    EXPECT_EQ(data->getDescription(), "id=4,type=button,parameters={{x,1y,2},{x,3},}");

    // The other spelling of the same members: a lone "text" gives no node key, the sound is
    // already a map, and a single parameter object counts as a list of one. The missing id and
    // type appear in the description as 0 and as nothing.
    auto one = parse(R"({"text":"only","sound":{"soundid":6002,"loop":0},"parameters":{"state":1}})");
    auto* single = PlotEventItemData::create();
    single->decode(one);
    EXPECT_EQ(single->getNodeKey(), "");
    EXPECT_EQ(single->getSoundParameters().at("loop"), 0);
    EXPECT_EQ(single->getParameter("state"), 1);
    EXPECT_EQ(single->getDescription(), "id=0,type=,parameters={{state,1},}");
}

}  // namespace
