/*
 * Checks the pop-up that lists gained items, driving it as the game would and then reading the
 * node tree it leaves on a bare scene. The tests hand it drops through show, let frames pass, and
 * look up rows and the confirm button by node name. Since the pop-up is a singleton, its state
 * carries over between calls within a test, and the teardown ends it. The number of pop-ups on the
 * scene is judged by local z-order, which shows whether a second show replaced the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/Particle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace {

// A new game of the sample tables over a bare running scene.
class GetItemUILayerTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        newGame();
        engine::FileUtils::getInstance()->addSearchPath("ui");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
    }
    // The pop-up is destroyed before the base teardown, so no list or layer is carried into the
    // next test.
    void TearDown() override {
        GetItemUILayer::destroyInstance();
        HubTest::TearDown();
    }
    // Builds one drop for each id and count pair, in the order given; equal ids are not merged
    // here.
    static engine::Vector<DropItemDataManager*> drops(std::initializer_list<std::pair<int, int>> list) {
        engine::Vector<DropItemDataManager*> out;
        for (auto [id, count] : list) out.pushBack(DropItemDataManager::create(id, count));
        return out;
    }
    // Gives null for a null root, an unknown name or a node of another type, so callers assert on
    // the result before they use it.
    template <class W>
    static W* widget(engine::Node* root, const std::string& name) {
        return root ? dynamic_cast<W*>(root->seekByName(name)) : nullptr;
    }
    // Looks at the scene's direct children only and knows a pop-up by its z-order alone, so any
    // other child put at that z-order would be counted too.
    int layersOnScene() const {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (child->getLocalZOrder() == GetItemUILayer::kZOrder) ++n;
        return n;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(GetItemUILayerTest, EachDropGetsARowWithItsDecorationNameAndCount) {
    struct Case {
        int id;
        int count;
        float iconScale;
        bool fragmentMark;
        std::string name;
        bool smallFont;  // names over 17 bytes
        std::string countText;
    };
    // The byte limit is met by the second name: five Chinese characters of three UTF-8 bytes plus
    // two brackets make 17, which still keeps the normal font. The counts sit on both sides of the
    // shortening: 99999 is written out, while 123456 becomes 12w, whole ten-thousands with the
    // remainder dropped.
    const Case cases[] = {
        {111002, 3, 1.0f, false, "回血丹", false, "+3"},
        {140001, 1, 0.9f, false, "霜焰灵(百年)", false, "+1"},  // exactly 17 bytes
        {130001, 99999, 0.9f, true, "霜焰灵碎片", false, "+99999"},
        {900001, 123456, 1.0f, false, "金币", false, "+12w"},  // no "Item" row
    };
    engine::Vector<DropItemDataManager*> list;
    for (const Case& c : cases) list.pushBack(DropItemDataManager::create(c.id, c.count));
    // Read before show, because the list holds 123456 gold; if the pop-up booked its drops, the
    // comparison at the end would differ by that much.
    int gold = hub()->getPlayerDataManager()->getGold();

    GetItemUILayer::getInstance()->show(list, false);
    engine::host::stepFrames(20);

    auto* listView = GetItemUILayer::getInstance()->getListView();
    ASSERT_NE(listView, nullptr);
    // Stops the test on a wrong row count, since the loop below indexes the rows by case number.
    ASSERT_EQ(listView->getItems().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        engine::ui::Widget* row = listView->getItems().at(i);
        // Rows come in the order of the drops, and each carries its item id as its tag.
        EXPECT_EQ(row->getTag(), c.id);
        auto* icon = widget<engine::ui::ImageView>(row, "icon_Image");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTag(), 1);
        EXPECT_FLOAT_EQ(icon->getScale(), c.iconScale);
        // The mark is recognised by its texture among the icon's direct children; once found it
        // stays found, whatever other images follow.
        bool marked = false;
        for (engine::Node* child : icon->getChildren())
            if (auto* mark = dynamic_cast<engine::ui::ImageView*>(child))
                marked = marked || mark->getTextureFile() == itemicon::kFragmentMark;
        EXPECT_EQ(marked, c.fragmentMark);
        auto* bg = widget<engine::ui::ImageView>(row, "iconBg_Image");
        ASSERT_NE(bg, nullptr);
        engine::ParticleSystem* particle = nullptr;
        for (engine::Node* child : bg->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) particle = p;
        ASSERT_NE(particle, nullptr);
        // The lower z-order keeps the effect from covering the icon.
        EXPECT_LT(particle->getLocalZOrder(), icon->getLocalZOrder());
        auto* name = widget<engine::ui::Text>(row, "name_Text");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), c.name);
        // Both sides are booleans, so a short name in the small font fails just as a long name in
        // the normal one would.
        EXPECT_EQ(name->getFontSize() == GetItemUILayer::kLongNameFontSize, c.smallFont);
        auto* count = widget<engine::ui::TextBMFont>(row, "count_BitmapFontLabel");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), c.countText);
    }
    // It shows the drops; it does not book them again.
    EXPECT_EQ(hub()->getPlayerDataManager()->getGold(), gold);
}

TEST_F(GetItemUILayerTest, WithoutConfirmTheButtonIsHiddenAndDeaf) {
    GetItemUILayer::getInstance()->show(drops({{111002, 1}}), false);
    engine::host::stepFrames(20);
    engine::Node* layer = GetItemUILayer::getInstance()->getLayer();
    auto* confirm = widget<engine::ui::Button>(layer, "confirm_Button");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isVisible());
    // The hidden button still has a place in the layout, so the tap lands exactly where it would
    // work if it were shown.
    engine::Rect r = confirm->getWorldRect();
    engine::host::tap(r.getMidX(), r.getMidY());
    engine::host::step();
    EXPECT_TRUE(GetItemUILayer::isInstance());
    // Closing from code ends the instance and takes its layer off the scene at once, with no frame
    // needed in between.
    GetItemUILayer::getInstance()->close();
    EXPECT_FALSE(GetItemUILayer::isInstance());
    EXPECT_EQ(layersOnScene(), 0);
}

TEST_F(GetItemUILayerTest, TheConfirmTapClosesItAndAShowReplacesTheOneShown) {
    // Two drops are shown first and a single one is added next: 2 + 1 = 3 entries, yet one layer
    // on the scene.
    GetItemUILayer::getInstance()->show(drops({{111002, 1}, {111003, 2}}), true);
    GetItemUILayer::getInstance()->show(DropItemDataManager::create(111001, 5), true);
    EXPECT_EQ(layersOnScene(), 1);
    // The one-drop form adds to the list shown; a shown list handed back in is kept, not freed under the pop-up.
    GetItemUILayer::getInstance()->show(GetItemUILayer::getInstance()->getDropItems(), true);
    EXPECT_EQ(layersOnScene(), 1);
    // Read before the confirm tap, because the tap destroys the instance that the list comes from.
    const auto& shown = GetItemUILayer::getInstance()->getDropItems();
    ASSERT_EQ(shown.size(), 3u);
    // The added drop is last, at index 2, behind 111002 and 111003.
    EXPECT_EQ(shown.at(2)->getItemId(), 111001);
    ASSERT_EQ(GetItemUILayer::getInstance()->getListView()->getItems().size(), 3u);
    engine::host::stepFrames(20);

    engine::Node* layer = GetItemUILayer::getInstance()->getLayer();
    auto* confirm = widget<engine::ui::Button>(layer, "confirm_Button");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->isVisible());
    engine::Rect r = confirm->getWorldRect();
    engine::host::tap(r.getMidX(), r.getMidY());
    engine::host::step();
    EXPECT_FALSE(GetItemUILayer::isInstance());
    EXPECT_EQ(layersOnScene(), 0);
}

}  // namespace
