/*
 * Works the developer panel by touch and keyboard and checks what comes out: the events posted,
 * the tips shown and whether the panel closes. SetUp registers listeners that turn events into
 * text lines, press types into a row and taps its button, and posted picks the lines a test cares
 * about. The trace is cleared just before the button is tapped, so the lines belong to that press.
 * Rows are addressed by index, so the tests depend on their order in the panel.
 */
#include "../View/UI/Shop/ShopTestSupport.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Debug/DebugLayer.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "engine/ui/EditBox.h"

namespace {

// The developer panel over a new game: each row typed into and pressed as a
// developer would, the events it posts recorded.
class DebugLayerTest : public ShopTest {
protected:
    void SetUp() override {
        // The battle rows report the fight record; start from the empty one a fresh process has, whatever
        // an earlier test of this process fought.
        FightDataManager::destroyInstance();
        ShopTest::SetUp();
        recorder->listen<AddItemEvent>("AddItemEvent", [](AddItemEvent* e) {
            return eventtest::joined({e->getItemKid(), e->getCount()});
        });
        // The line is made from the fight record as it stands when the event arrives, not from the
        // event: type, result, fight id, map id and getFightSltId, in that order.
        recorder->listen<BattleEndEvent>("BattleEndEvent", [](BattleEndEvent*) {
            auto* f = FightDataManager::getInstance();
            return eventtest::joined({f->getFightType(), f->getFightResult(), f->getFightId(), f->getFightMapId(),
                                      f->getFightSltId()});
        });
        recorder->listen<CatchHunshiEvent>("CatchHunshiEvent", [](CatchHunshiEvent* e) {
            return e->getHunshiDM() ? e->getHunshiDM()->getName() : std::string("none");
        });
        // No text function is given, since the save test needs only the number of these lines.
        recorder->listen<SaveGameEvent>("SaveGameEvent", nullptr);
    }
    void TearDown() override {
        DebugLayer::destroyInstance();
        InfiniteArenaUILayer::destroyInstance();
        ShopTest::TearDown();
    }
    // A row's press can close the panel, and a newly made one starts hidden, so each use fetches
    // the instance again and shows it before anything is tapped.
    static DebugLayer* panel() {
        DebugLayer* p = DebugLayer::getInstance();
        p->setVisible(true);
        return p;
    }
    static void tapAt(engine::Node* n) {
        engine::Rect r = n->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    // The row's box typed into by the keyboard, then its button.
    void press(int row, const std::string& text) {
        DebugItem* item = panel()->getItems().at(size_t(row));
        ASSERT_NE(item, nullptr);
        // The host calls below name no box, so the tap has to open this one for editing first.
        tapAt(item->getEditBox());
        ASSERT_TRUE(engine::host::editBoxSetText(text));
        ASSERT_TRUE(engine::host::editBoxFinish());
        clearTrace();
        tips.clear();
        tapAt(item->getButton());
    }
    std::vector<std::string> posted(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            for (const char* p : prefixes)
                if (l.rfind(p, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(DebugLayerTest, ThePanelIsMadeHiddenAboveTheSceneWithItsSixRows) {
    DebugLayer* p = DebugLayer::getInstance();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_EQ(p->getLocalZOrder(), DebugLayer::kZOrder);
    ASSERT_EQ(p->getItems().size(), 6u);
    const char* defaults[] = {"101", "0,0,0", "111001,10", "900001,10000", "1", "0"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(p->getItems().at(i)->getEditBox()->getText(), defaults[i]) << i;
        // Rows go down in steps of 70 from 670: row 1 stands at 600 and row 5 at 320.
        EXPECT_FLOAT_EQ(p->getItems().at(i)->getPositionY(), 720 - 50 - 70.0f * float(i)) << i;
    }
    // Hidden, it takes no touch; shown, it takes them all.
    const int gold = player()->getGold();
    p->setVisible(true);
    engine::host::tap(640, 100);
    EXPECT_EQ(player()->getGold(), gold);
}

TEST_F(DebugLayerTest, EachRowPostsWhatItsTextSaysAndClosesThePanel) {
    // Left-out values fall back to the row's defaults: "111001" alone posts a count of 10. In row
    // 4 a single number sets the result, so "2" gives 0,2,0,0,0, while the six-number text posts
    // its event three times. An empty text or too few parts, such as "1,2" or "0,0", posts nothing
    // and shows no tip.
    struct Case {
        int row;
        std::string text;
        std::vector<std::string> events;
        std::vector<std::string> tips;
    } cases[] = {
        {2, "111001", {"AddItemEvent 111001,10"}, {}},
        {2, "111002,3", {"AddItemEvent 111002,3"}, {}},
        {2, "", {}, {}},
        {3, "900001", {"AddMoneyEvent 900001,10000"}, {}},
        {3, "900002,5", {"AddMoneyEvent 900002,5"}, {}},
        {4, "1", {"BattleEndEvent 0,1,0,0,0"}, {}},
        {4, "2", {"BattleEndEvent 0,2,0,0,0"}, {}},
        {4, "0,2,7,20002,3,3", {"BattleEndEvent 0,2,7,20002,3", "BattleEndEvent 0,2,7,20002,3",
                                "BattleEndEvent 0,2,7,20002,3"}, {}},
        {4, "1,2", {}, {}},
        {1, "0,0,0", {"CatchHunshiEvent 测试魂师"}, {}},
        {1, "600003,0,0", {"CatchHunshiEvent 秦风"}, {}},
        {1, "0,0", {}, {}},
        {0, "99", {}, {"错误的mapId!!!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.text);
        press(c.row, c.text);
        EXPECT_EQ(posted({"AddItemEvent", "AddMoneyEvent", "BattleEndEvent", "CatchHunshiEvent"}), c.events);
        EXPECT_EQ(tips, c.tips);
        // The panel is gone as an instance, not just hidden, so the next case starts on a new one.
        // This holds even for texts that post nothing.
        EXPECT_EQ(DebugLayer::isInstance(), nullptr);
    }
}

TEST_F(DebugLayerTest, TheScreenRowOpensTheFirstArenaWhateverIsTyped) {
    // "17" differs from the row's default "0", and the arena has to open all the same.
    press(5, "17");
    ASSERT_TRUE(InfiniteArenaUILayer::isInstance());
    ASSERT_NE(InfiniteArenaUILayer::getInstance()->getLayer(), nullptr);
    EXPECT_EQ(InfiniteArenaUILayer::getInstance()->getLayer()->getParent(), scene);
}

TEST_F(DebugLayerTest, SaveSavesOutsideABattleAndThePanelStaysAndMoves) {
    DebugLayer* p = panel();
    engine::Node* save = nullptr;
    // The button is found by its title; the cast passes over children of other kinds.
    for (engine::Node* n : p->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(n); b && b->getTitleText() == "保存") save = b;
    ASSERT_NE(save, nullptr);
    clearTrace();
    tapAt(save);
    EXPECT_EQ(posted({"SaveGameEvent"}).size(), 1u);
    // Unlike the rows, saving leaves the panel open, and the same pointer is followed into the
    // next scene below.
    EXPECT_EQ(DebugLayer::isInstance(), p);
    // A second getInstance moves the same panel onto the running scene.
    engine::Scene* other = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(other);
    // The step lets the new scene become the running one before getInstance is asked to move the
    // panel there.
    engine::host::step();
    EXPECT_EQ(DebugLayer::getInstance(), p);
    EXPECT_EQ(p->getParent(), other);
}

}  // namespace
