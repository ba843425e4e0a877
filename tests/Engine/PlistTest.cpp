/*
 * Checks how plist files become engine values: dicts as maps, arrays as vectors, and scalars with
 * a type of their own. One test walks a sample file down to a polygon point; the other writes
 * small plists for the scalar tags, then reads files that are absent, malformed or of the wrong
 * kind. Such reads must give an empty container and a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

using namespace engine;

namespace {

class PlistTest : public testenv::EngineTest {};

TEST_F(PlistTest, BodiesFileGivesNestedDictsArraysAndScalars) {
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile("engine_sample/maps/WorldMapBodys.plist");
    const ValueMap& bodies = valueAt(root, "bodies").asValueMap();
    ASSERT_EQ(bodies.size(), 2u);
    const ValueMap& body = valueAt(bodies, "worldMap_map_1").asValueMap();
    const ValueMap& fixture = valueAt(body, "fixtures").asValueVector().at(0).asValueMap();
    // The type is checked besides the value because asInt converts strings too, so a string "-1"
    // would pass the next check alone.
    EXPECT_EQ(valueAt(fixture, "filter_groupIndex").getType(), Value::Type::INTEGER);
    EXPECT_EQ(valueAt(fixture, "filter_groupIndex").asInt(), -1);
    EXPECT_DOUBLE_EQ(valueAt(fixture, "density").asDouble(), 2.5);
    EXPECT_EQ(valueAt(fixture, "isSensor").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(valueAt(fixture, "isSensor").asBool());
    const ValueVector& polygon = valueAt(fixture, "polygons").asValueVector().at(0).asValueVector();
    ASSERT_EQ(polygon.size(), 4u);
    // Points stay text as written; the reader does not split them into coordinates.
    EXPECT_EQ(polygon[1].asString(), "{100.7,0}");
    EXPECT_TRUE(valueAt(valueAt(root, "metadata").asValueMap(), "enabled").asBool());
}

TEST_F(PlistTest, ScalarKindsAndBadFiles) {
    const std::string dir = writable();
    testenv::writeFile(dir + "kinds.plist",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                       "<key>i</key><integer>42</integer><key>big</key><integer>5000000000</integer>"
                       "<key>r</key><real>-1.25</real><key>t</key><true/><key>f</key><false/>"
                       "<key>s</key><string>text</string><key>e</key><string/>"
                       "<key>d</key><date>2020-01-02T03:04:05Z</date><key>b</key><data>AAEC</data>"
                       "<key>a</key><array><integer>1</integer><string>x</string></array>"
                       "</dict></plist>");
    ValueMap m = FileUtils::getInstance()->getValueMapFromFile(dir + "kinds.plist");
    EXPECT_EQ(valueAt(m, "i").asInt(), 42);
    // 5000000000 is above the largest 32-bit int, 2147483647, so it is read back as a double.
    EXPECT_DOUBLE_EQ(valueAt(m, "big").asDouble(), 5000000000.0);
    EXPECT_DOUBLE_EQ(valueAt(m, "r").asDouble(), -1.25);
    EXPECT_TRUE(valueAt(m, "t").asBool());
    // A null value also converts to false, so only the type shows that the tag was read.
    EXPECT_EQ(valueAt(m, "f").getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(valueAt(m, "s").asString(), "text");
    // Null converts to "" as well, so the type has to tell an empty string from a missing one.
    EXPECT_EQ(valueAt(m, "e").getType(), Value::Type::STRING);
    // Dates and data blocks keep their text; the Base64 content is not decoded.
    EXPECT_EQ(valueAt(m, "d").asString(), "2020-01-02T03:04:05Z");
    EXPECT_EQ(valueAt(m, "b").asString(), "AAEC");
    EXPECT_EQ(valueAt(m, "a").asValueVector().size(), 2u);

    testenv::writeFile(dir + "list.plist", "<plist><array><integer>3</integer><true/></array></plist>");
    // The dict closes while integer is still open, so this is not well-formed XML.
    testenv::writeFile(dir + "broken.plist", "<plist><dict><key>a</key><integer>1</dict>");
    EXPECT_EQ(FileUtils::getInstance()->getValueVectorFromFile(dir + "list.plist").size(), 2u);

    // asMap picks the reader. The last two rows are well-formed files read as the wrong kind:
    // list.plist has an array at its root, kinds.plist a dict.
    struct Case { std::string file; bool asMap; };
    const Case bad[] = {{dir + "missing.plist", true},  {dir + "missing.plist", false},
                        {dir + "broken.plist", true},   {dir + "list.plist", true},
                        {dir + "kinds.plist", false}};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.file);
        // Cleared for each row, so the line about the plist must come from this read.
        logSink().clear();
        size_t n = c.asMap ? FileUtils::getInstance()->getValueMapFromFile(c.file).size()
                           : FileUtils::getInstance()->getValueVectorFromFile(c.file).size();
        EXPECT_EQ(n, 0u);
        EXPECT_TRUE(logSink().contains("plist"));
    }
}

}  // namespace
