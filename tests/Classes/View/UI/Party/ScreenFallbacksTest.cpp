// A screen's layout without the panel, list, head, animation or frame event the screen builds
// on: one damaged-file line naming the layout, and the screen goes on as the road expects.
#include "PartyTestSupport.h"

#include <string>
#include <vector>

#include "Base/Event/RewardEvents.h"
#include "TestEnv.h"
#include "View/UI/Party/CureConfirmUILayer.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Party/ZhenXingUILayer.h"
#include "View/UI/Progress/InfiniteArenaUILayer.h"
#include "View/UI/Progress/ShengLingTaiConfirmUILayers.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"
#include "engine/DamagedFile.h"

namespace {

// Each value selects a branch of openAndGoOn, which holds both the way to open that screen and the
// sign that it went on. A new value needs a branch there, or it falls through to the final false.
enum class Opens { Cure, ArenaEntry, ArenaQuit, ShrineQuit, SpiritShop, ItemChooser, Formation, Reveal };

using Case = LayoutNameCase<Opens>;

// Here a screen's own layout loses a name, and it is not enough that the loss is told: each case
// also checks something the player or the story depends on afterwards, such as the openui reply, a
// filled list or a usable button.
class ScreenFallbacksTest : public LayoutNameTableTest<Case> {
protected:
    // All eight screens are destroyed after each case, opened or not, and ahead of the base
    // teardown, so the next case builds its screen anew from its own copy of the layout.
    void TearDown() override {
        for (auto destroy : {&CureConfirmUILayer::destroyInstance, &InfiniteArenaUILayer::destroyInstance,
                             &InfiniteArenaQuitConfirmUILayer::destroyInstance,
                             &ShengLingTaiQuitConfirmUILayer::destroyInstance, &HunLingShopUILayer::destroyInstance,
                             &ItemSelectUILayer::destroyInstance, &ZhenXingUILayer::destroyInstance,
                             &HunLingGetEffectUILayer::destroyInstance})
            destroy();
        PartyScreenTest::TearDown();
    }
    // Used for the screens whose createUiLayer() result the test places in the scene itself; the
    // others are opened through their show().
    static void add(engine::Node* root) {
        engine::Director::getInstance()->getRunningScene()->addChild(root, 26);
    }
    // Opens the screen and lets it settle; whether it went on as the road expects.
    bool openAndGoOn(Opens screen) {
        switch (screen) {
            case Opens::Cure:
                add(CureConfirmUILayer::getInstance()->createUiLayer());
                return openedAfterEntrance();
            case Opens::ArenaEntry:
                InfiniteArenaUILayer::getInstance()->show(1);
                return openedAfterEntrance();
            case Opens::ArenaQuit:
                InfiniteArenaQuitConfirmUILayer::getInstance()->show(1);
                return openedAfterEntrance();
            case Opens::ShrineQuit:
                ShengLingTaiQuitConfirmUILayer::getInstance()->show();
                return openedAfterEntrance();
            case Opens::SpiritShop:
                add(HunLingShopUILayer::getInstance()->createUiLayer());
                return openedAfterEntrance();
            case Opens::ItemChooser: {
                postGameEvent<AddItemEvent>([](AddItemEvent* e) {
                    e->setItemKid(111001);
                    e->setCount(1);
                });
                ItemSelectUILayer::getInstance()->show(member(1));
                settle();
                engine::ui::ListView* list = ItemSelectUILayer::getInstance()->getListView();
                return list && !list->getItems().empty() && list->isRunning();
            }
            case Opens::Formation: {
                add(ZhenXingUILayer::getInstance()->createUiLayer());
                settle();
                // Position 1's head is set up: its panel answers to its position.
                engine::Node* head = ZhenXingUILayer::getInstance()->head(1);
                engine::Node* panel = head ? head->getChildByName("root_Panel") : nullptr;
                return panel && panel->getTag() == 1;
            }
            case Opens::Reveal: {
                HunLingGetEffectUILayer::getInstance()->show(140001);
                // The reveal gets a fixed 70 frames instead of settle(). With the animation or its
                // showInfo event gone, the confirm button must still be visible and touchable by
                // then, or the player could not leave the screen.
                engine::host::stepFrames(70);
                engine::ui::Button* confirm = HunLingGetEffectUILayer::getInstance()->getConfirmButton();
                return confirm && confirm->isVisible() && confirm->isTouchEnabled();
            }
        }
        return false;
    }
    // The sign of success is the recorded openui reply, not the presence of a node: a story
    // waiting for that reply would stand still without it. The lines are read after settle(),
    // which gives the entrance time to finish.
    bool openedAfterEntrance() {
        settle();
        // rfind with start position 0 can match at the beginning alone, so this is a prefix test
        // and accepts whatever follows openui in the line.
        for (const auto& l : recorder->lines)
            if (l.rfind("PlotEventProcessEvent openui", 0) == 0) return true;
        return false;
    }
};

TEST_P(ScreenFallbacksTest, AMissingNameIsToldOnceAndTheScreenGoesOn) {
    const Case& c = GetParam();
    if (c.name) renameInCopy(c.layout, c.name);
    // A failed assertion in renameInCopy ends that helper but not this test, so the failure has to
    // be asked for here.
    if (HasFatalFailure()) return;
    engine::forgetDamagedFiles();
    // This expectation is not fatal, so a screen that fails to go on still has its damaged-file
    // lines checked below and both results appear in one run.
    EXPECT_TRUE(openAndGoOn(c.screen));
    const std::vector<engine::DamagedFile> told = engine::damagedFiles();
    if (!c.name) {
        EXPECT_TRUE(told.empty()) << told.front().file << ": " << told.front().what;
        return;
    }
    ASSERT_EQ(told.size(), 1u) << told.front().file << ": " << told.front().what;
    EXPECT_EQ(told[0].file, c.layout);
    EXPECT_NE(told[0].what.find(std::string("has no \"") + c.name + "\""), std::string::npos) << told[0].what;
}

// The nullptr entries run the same road on an untouched layout and must leave the record empty.
// The two last entries rename an animation and a frame event instead of a node, and are held to
// the same one-line rule.
const Case kCases[] = {
    {Opens::Cure, "CureConfirmUI.csb", nullptr},
    {Opens::Cure, "CureConfirmUI.csb", "root_Panel"},
    {Opens::ArenaEntry, "InfiniteArenaUI.csb", nullptr},
    {Opens::ArenaEntry, "InfiniteArenaUI.csb", "root_Panel"},
    {Opens::ArenaQuit, "InfiniteArenaQuitConfirmUI.csb", "root_Panel"},
    {Opens::ShrineQuit, "ShengLingTaiQuitConfirmUI.csb", nullptr},
    {Opens::ShrineQuit, "ShengLingTaiQuitConfirmUI.csb", "root_Panel"},
    {Opens::SpiritShop, "HunLingShopUI.csb", nullptr},
    {Opens::SpiritShop, "HunLingShopUI.csb", "root_Panel"},
    {Opens::ItemChooser, "ItemSelectUI.csb", nullptr},
    {Opens::ItemChooser, "ItemSelectUI.csb", "item_ListView"},
    {Opens::Formation, "ZhenXingUI.csb", nullptr},
    {Opens::Formation, "ZhenXingUI.csb", "head_ProjectNode_1"},
    {Opens::Reveal, "HunLingGetEffectUI.csb", nullptr},
    {Opens::Reveal, "HunLingGetEffectUI.csb", "animation0"},
    {Opens::Reveal, "HunLingGetEffectUI.csb", "showInfo"},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFallbacksTest, testing::ValuesIn(kCases), layoutCaseName<Case>);

}  // namespace
