// The shops road played in the host as a player would: three NPCs' stories open
// the goods shop, the auction house and the material shop, the display's store
// button the mysterious shop and its gift-bag button the gift-bag shop; every
// purchase shows in the summary and in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostShopRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder) { return hostroads::playSampleRoad("shops_road.txt", folder); }
    static rapidjson::Document save(const std::string& folder) { return hostroads::savedGame(folder); }
};

TEST_F(HostShopRoadTest, EveryShopBuysDownEachOfItsRoads) {
    ASSERT_EQ(play(writable()), 0);
    const std::vector<std::string> road = {
        "road: the shopkeeper",
        "谈话事件执行：pEventTalk105.json",
        "road: shop goods 102 x 2 bought",  // two for 160 through the count dialog
        "钱不够",                            // 120000 for one: the prompt, its gold offer
        "road: tip: 计费已关闭",             // which is paid through the channel: only the tip
        "road: the auctioneer",
        "谈话事件执行：pEventTalk107.json",
        "road: auction good 1 of house 1 bought",  // 100 gold
        "road: tip: 该物品已被买走",               // and sold only once
        "road: the material seller",
        "road: shop goods 601 x 1 bought",  // 300 gold
        "road: the display's store button",
        "商城",
        "road: store goods 19104 bought",  // free
        "road: tip: 计费已关闭",           // channel-paid: nothing posted
        "road: store goods 19106 bought",  // 300 gold, saved at once
        "road: tip: “霜焰灵碎片”只能购买一次",
        "road: the row in renown: the prompt has nothing to offer",
        "MoneyNotEnoughUILayer: no offer for this currency, the prompt just closes",
        "road: the gift-bag shop above the mysterious shop",
        "road: tip: 计费已关闭",
        "road: map 20002, play time 42 s, gold 140",
        "road:   item 111002 x 7",  // five at the start, the auction's and the free one
        "road:   item 111004 x 2",
        "road:   item 130001 x 3",
        "road:   item 150010 x 1",
        "road: store goods bought: 19104, 19106",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "");
    // No road but the ones above bought anything, and no picture or layout is missing.
    EXPECT_EQ(hostroads::linesStartingWith("road: store goods ").size(), 3u);
    EXPECT_EQ(hostroads::linesStartingWith("road: shop goods ").size(), 2u);
    for (const std::string& line : engine::logSink().lines()) {
        EXPECT_EQ(line.find("shop row:"), std::string::npos) << line;
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("road: damaged file:", 0), std::string::npos) << line;
    }

    rapidjson::Document d = save(writable());
    ASSERT_TRUE(d.IsObject());
    ASSERT_TRUE(d.HasMember("Player") && d["Player"].HasMember("10001"));
    const auto& player = d["Player"]["10001"];
    ASSERT_TRUE(player.HasMember("buyedStoreIds") && player["buyedStoreIds"].IsArray());
    std::vector<int> bought;
    for (const auto& id : player["buyedStoreIds"].GetArray()) bought.push_back(id.GetInt());
    EXPECT_EQ(bought, (std::vector<int>{19104, 19106}));
    // The auction's stock keeps the good it still has, not the one bought.
    ASSERT_TRUE(d.HasMember("AuctionHouse") && d["AuctionHouse"].HasMember("1"));
    const auto& stock = d["AuctionHouse"]["1"]["currentItems"];
    ASSERT_TRUE(stock.IsObject());
    EXPECT_FALSE(stock.HasMember("1"));
    EXPECT_EQ(stock.MemberCount(), 1u);
}

TEST_F(HostShopRoadTest, TwoRunsSaveTheSameBytes) {
    std::string saves[2];
    for (int i = 0; i < 2; ++i) {
        const std::string folder = testenv::makeTempDir("shops");
        ASSERT_EQ(play(folder), 0);
        saves[i] = testenv::readFile(folder + "save_local.data");
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
