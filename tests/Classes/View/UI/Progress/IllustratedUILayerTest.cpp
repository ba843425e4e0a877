// The handbook on the booted field scene: the grid's geometry, what each
// status reveals, the counter, and the detail pop-up an entry opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/IllustratedProcessEvent.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Party/HunShiInfoUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "View/UI/Soul/HunShouInfoUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

// Both functions are called without an instance, so this test needs no booted scene. The tab
// follows the leading digit of a six-digit key: 6, 2, 3 and 7 give tabs 1, 2, 3 and 4. A key of
// another kind, or 0, keeps the tab passed as current, as 900001 with current 3 stays on 3.
TEST(HandbookRules, TabByKindAndAtLeastOneColumn) {
    struct Tab { int keyId, current, tab; } tabs[] = {
        {600003, 1, 1}, {200001, 1, 2}, {300002, 4, 3}, {700001, 1, 4}, {111002, 1, 1}, {900001, 3, 3}, {0, 2, 2}};
    for (const auto& t : tabs) EXPECT_EQ(IllustratedUILayer::tabOfKeyId(t.keyId, t.current), t.tab) << t.keyId;
    // The count is the whole number of entries that fit, raised to one: 450 / 150 gives 3, 449
    // gives 2, and 100 would give 0 but gives 1. An entry width of 0 also gives 1, so the caller
    // always has a column count it can divide by.
    struct Columns { float width, entry; int columns; } columns[] = {
        {760, 150, 5}, {450, 150, 3}, {449, 150, 2}, {100, 150, 1}, {0, 150, 1}, {760, 0, 1}};
    for (const auto& c : columns) EXPECT_EQ(IllustratedUILayer::columnsFor(c.width, c.entry), c.columns) << c.width;
}

class HandbookTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
    }
    // The book and the three detail layers are singletons, and a failed ASSERT can leave one of
    // them open. They are destroyed while the scene still stands, then the base fixture takes the
    // rest down.
    void TearDown() override {
        IllustratedUILayer::destroyInstance();
        HunShiInfoUILayer::destroyInstance();
        HunShouInfoUILayer::destroyInstance();
        WuHunInfoUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static IllustratedUILayer* book() { return IllustratedUILayer::getInstance(); }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    // Returned by value, so a caller can keep the list and compare it with a later one. The
    // pointers are borrowed from the scroll view.
    static std::vector<engine::Node*> entries() { return book()->getScrollView()->getChildren(); }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
        if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) return l->getString();
        return "<none>";
    }
    // An absent node reads as hidden, so a false result does not tell the two apart.
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        return n && n->isVisible();
    }
};

TEST_F(HandbookTest, TheDisplaysButtonOpensTheSoulMastersInKeyOrderOnAGrid) {
    VillageScene::getInstance()->showIllustratedUILayer(1, 0);
    frames(20);
    ASSERT_TRUE(IllustratedUILayer::isInstance());
    EXPECT_EQ(book()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
    EXPECT_EQ(book()->getCurrentTab(), 1);
    std::vector<engine::Node*> all = entries();
    ASSERT_EQ(all.size(), 13u);
    // Strictly rising tags prove the key order and also that no key is listed twice.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->getTag(), all[i]->getTag());
    // 760 wide, entries of 150: five columns, three rows of 150 (the view keeps at least its own height).
    const engine::Size content = book()->getScrollView()->getInnerContainerSize();
    EXPECT_FLOAT_EQ(content.height, std::max(450.0f, book()->getScrollView()->getContentSize().height));
    // Index 6 is row 1, column 1 in zero-based terms, so x is one column width. Its y is measured
    // up from the bottom edge: two rows of 150 down from the top, less a gap of 5. Index 12 is row
    // 2, column 2 by the same rule.
    EXPECT_EQ(all[6]->getPosition(), engine::Vec2(content.width / 5, content.height - 2 * 150 - 5));
    EXPECT_EQ(all[12]->getPosition(), engine::Vec2(content.width / 5 * 2, content.height - 3 * 150 - 5));
}

TEST_F(HandbookTest, EachStatusRevealsItsShareAndOnlyMetEntriesOpenTheirDetail) {
    // The statuses are posted before the book opens, so its entries are built from them. 700003
    // gets no event and stands for an entry not yet met.
    postGameEvent<IllustratedProcessEvent>([](IllustratedProcessEvent* e) {
        e->setKeyId(700001);
        e->setIllustratedType(IllustratedStatus(1));
    });
    postGameEvent<IllustratedProcessEvent>([](IllustratedProcessEvent* e) {
        e->setKeyId(700002);
        e->setIllustratedType(IllustratedStatus(2));
    });
    VillageScene::getInstance()->showIllustratedUILayer(1, 0);
    frames(20);
    book()->showTagByTagIndex(4);
    struct Case { int keyId; bool named, head, none; } cases[] = {
        {700001, false, true, false}, {700002, true, true, false}, {700003, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyId);
        engine::Node* entry = book()->getScrollView()->getChildByTag(c.keyId);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf(entry, "name_Text") == "???", !c.named);
        EXPECT_EQ(shown(entry, "head_Image"), c.head);
        EXPECT_EQ(shown(entry, "none_Image"), c.none);
        // The previous entry's pop-up has to go first. Otherwise the one opened for 700002 would
        // still be there when 700003, which must open nothing, is checked.
        HunShouInfoUILayer::destroyInstance();
        book()->itemTouchedRespond(c.keyId);
        // Zero stands for "no pop-up", so one comparison covers both whether a detail opened and
        // which key it shows.
        EXPECT_EQ(HunShouInfoUILayer::isInstance() ? HunShouInfoUILayer::getInstance()->getShownKid() : 0,
                  c.none ? 0 : c.keyId);
    }
    // The left number is the player's count for kind 7 at status 2, so a monster at status 1 is
    // not what this counter is compared with; 3 is the size of the tab.
    EXPECT_EQ(textOf(book()->getLayer(), "progress_BitmapFontLabel"),
              std::to_string(player()->getCountByThisStatus(7, 2)) + "/3");
}

TEST_F(HandbookTest, ATouchOnAMetMonsterShowsItsDetailAndClosingLeavesTheBookAsItWas) {
    postGameEvent<IllustratedProcessEvent>([](IllustratedProcessEvent* e) {
        e->setKeyId(700002);
        e->setIllustratedType(IllustratedStatus(2));
    });
    VillageScene::getInstance()->showIllustratedUILayer(1, 0);
    frames(20);
    book()->showTagByTagIndex(4);
    frames(5);
    // Kept for the last check: equal pointers in the same order mean the pop-up came and went
    // without the entries being rebuilt.
    const std::vector<engine::Node*> before = entries();
    engine::Node* entry = book()->getScrollView()->getChildByTag(700002);
    ASSERT_NE(entry, nullptr);
    // The tap goes through the host at the entry's centre in world coordinates, so the touch path
    // is covered too, unlike the direct itemTouchedRespond call in the test above.
    const engine::Rect r = entry->getWorldRect();
    engine::host::tap(r.getMidX(), r.getMidY());
    frames(20);
    ASSERT_TRUE(HunShouInfoUILayer::isInstance());
    engine::Node* popup = HunShouInfoUILayer::getInstance()->getLayer();
    EXPECT_EQ(popup->getLocalZOrder(), 1100);
    EXPECT_EQ(textOf(popup, "name_Text"), "紫纹蛇");
    EXPECT_NE(HunShouInfoUILayer::getInstance()->getFigure(), nullptr);
    // The path picks the pop-up's own close button. No frames are run afterwards, so the pop-up
    // must be gone as soon as the tap returns, with the book still open beneath it.
    ASSERT_TRUE(engine::host::tapNode("HunShouInfoUI/close_Button"));
    EXPECT_FALSE(HunShouInfoUILayer::isInstance());
    ASSERT_TRUE(IllustratedUILayer::isInstance());
    EXPECT_EQ(book()->getCurrentTab(), 4);
    EXPECT_EQ(entries(), before);
}

TEST_F(HandbookTest, AStoryOpeningWithAKeyIdShowsThatKindsTab) {
    // Type 1 opens and type 0 closes the screen with UI id 9. The parameter is a key id: 200002
    // leads to tab 2 by the rule of tabOfKeyId and also becomes the selected entry.
    postGameEvent<OpenUiEvent>([](OpenUiEvent* e) {
        e->setType(1);
        e->setUiId(9);
        e->addParameter(200002);
    });
    frames(20);
    ASSERT_TRUE(IllustratedUILayer::isInstance());
    EXPECT_EQ(book()->getCurrentTab(), 2);
    EXPECT_EQ(book()->getSelectedKeyId(), 200002);
    EXPECT_EQ(entries().size(), 3u);
    EXPECT_TRUE(shown(book()->getLayer(), "selected_Sprite_2"));
    postGameEvent<OpenUiEvent>([](OpenUiEvent* e) {
        e->setType(0);
        e->setUiId(9);
    });
    // Checked without running frames, so the close must take effect while the event is posted.
    EXPECT_FALSE(IllustratedUILayer::isInstance());
}

}  // namespace
