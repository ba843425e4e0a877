/*
 * Checks which analytics calls UMengStatistics really sends, by flattening the SDK's call log into
 * lines. Repeated sends show what each sender's once-only mark depends on, and a settings reload
 * shows that the marks are stored. Sharing through WeiXinAndroid is checked to send nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestEnv.h"
#include "Platform/UMengStatistics.h"
#include "Platform/WeiXinAndroid.h"
#include "engine/AnalyticsSdk.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

using Lines = std::vector<std::string>;

class UMengStatisticsTest : public testenv::EngineTest {
protected:
    // Unlike a filter on events, this keeps every call: the name, then each argument after a "|",
    // with map entries as key=value. An empty last argument therefore shows as a trailing "|".
    static Lines sent() {
        Lines out;
        for (const auto& c : engine::analytics::calls()) {
            std::string line = c.name;
            for (const auto& a : c.args) {
                if (a.getType() == engine::Value::Type::MAP) {
                    for (const auto& kv : a.asValueMap()) line += "|" + kv.first + "=" + kv.second.asString();
                } else {
                    line += "|" + a.asString();
                }
            }
            out.push_back(line);
        }
        return out;
    }
};

// The call log against the event table's once-only rules.
TEST_F(UMengStatisticsTest, OnceOnlyMarksFollowEachSendersKey) {
    using S = UMengStatistics;
    // The rows run in order against the same marks. With the flag true, sendEventStatistics sends
    // once per name and label, so 百战百胜 still goes out after 初出茅庐. The ByType sender goes by type
    // alone, so 一箱金币 is dropped after 一袋金币. The dictionary sender also tells values apart: 1-10
    // and 11-20 are each sent once. With false, repeats go out again.
    struct Step {
        std::function<void()> call;
        Lines sends;
    } steps[] = {
        {[] { S::sendGuideStatistics("封面通过"); }, {"event|封面通过|"}},
        {[] { S::sendGuideStatistics("封面通过"); }, {}},
        {[] { S::sendEventStatistics("成就", "初出茅庐", true); }, {"event|成就|初出茅庐"}},
        {[] { S::sendEventStatistics("成就", "初出茅庐", true); }, {}},
        {[] { S::sendEventStatistics("成就", "百战百胜", true); }, {"event|成就|百战百胜"}},
        {[] { S::sendEventStatistics("教学", "收服教学", false); }, {"event|教学|收服教学"}},
        {[] { S::sendEventStatistics("教学", "收服教学", false); }, {"event|教学|收服教学"}},
        {[] { S::sendEventStatisticsByType("首次付费点", "一袋金币", true); }, {"event|首次付费点|一袋金币"}},
        {[] { S::sendEventStatisticsByType("首次付费点", "一箱金币", true); }, {}},
        {[] { S::sendDicEventStatistics("Rank", "战力", "1-10", true); }, {"event|Rank|战力=1-10|0"}},
        {[] { S::sendDicEventStatistics("Rank", "战力", "11-20", true); }, {"event|Rank|战力=11-20|0"}},
        {[] { S::sendDicEventStatistics("Rank", "战力", "1-10", true); }, {}},
        {[] { S::sendDicEventStatistics("购买道具", "商店", "回春丹", false); }, {"event|购买道具|商店=回春丹|0"}},
        {[] { S::sendDicEventStatistics("购买道具", "商店", "回春丹", false); }, {"event|购买道具|商店=回春丹|0"}},
        {[] { S::sendGetCurrencyStatistics("金币产出", 250, 7); }, {"bonus|250|7"}},
        {[] { S::sendCostCurrencyStatistics("金币消耗", 40); }, {"use|金币消耗|40|1"}},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        // Only the call log is emptied between steps; the marks must stay, or the repeated rows
        // would send again.
        engine::analytics::clearCalls();
        steps[i].call();
        EXPECT_EQ(sent(), steps[i].sends) << "step " << i;
    }
}

TEST_F(UMengStatisticsTest, MarksSurviveARestart) {
    UMengStatistics::sendEventStatisticsByType("首次付费任务", "初入城镇", true);
    engine::UserDefault::getInstance()->reload();
    engine::analytics::clearCalls();
    // The label is new, but the type was marked before the reload, so nothing is sent. The guide
    // event after it proves that sending still works.
    UMengStatistics::sendEventStatisticsByType("首次付费任务", "再入城镇", true);
    UMengStatistics::sendGuideStatistics("剧情介绍通过");
    EXPECT_EQ(sent(), Lines{"event|剧情介绍通过|"});
}

TEST_F(UMengStatisticsTest, ShareSendsNothing) {
    WeiXinAndroid::getInstance()->sendMsg("分享");
    EXPECT_TRUE(engine::analytics::calls().empty());
    WeiXinAndroid::getInstance()->sendMsgRespond(true);
    EXPECT_TRUE(engine::logSink().hasLine("WeixinAndroid sendMsgRespond 1"));
    // Ends the singleton here so that later tests don't inherit it.
    WeiXinAndroid::destroyInstance();
}

}  // namespace
