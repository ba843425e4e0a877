// The martial-soul and party-member detail pop-ups: one of each on the
// running scene, replaced by the next show, their rows from the tables.
#include "PartyTestSupport.h"

#include "Data/Role/WuhunDataManager.h"
#include "View/UI/Party/HunShiInfoUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"

namespace {

// Fixture for three singleton pop-ups. Tests reach them through getInstance and inspect their
// widgets by name, after settle() has let the entrance end.
class DetailPopupsTest : public PartyScreenTest {
protected:
    // The pop-ups are closed before the base teardown. One left open would still be an instance in
    // the next test and spoil its isInstance checks.
    void TearDown() override {
        HunShiInfoUILayer::destroyInstance();
        WuHunInfoUILayer::destroyInstance();
        HunLingInfoUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    static engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }
    // Counts direct children of the scene, adding 0 or 1 for each name compared. A replaced layer
    // that was left behind gives 2, which isInstance alone could not show.
    static int onScene(const std::string& name) {
        int n = 0;
        for (auto* child : scene()->getChildren()) n += child->getName() == name;
        return n;
    }
    static engine::Node* wuhunWidget(const std::string& name) {
        return WuHunInfoUILayer::getInstance()->getLayer()->seekByName(name);
    }
    // The search starts at info_Panel, so a widget of the same name elsewhere in the layer is not
    // taken. The layer must be open and hold that panel.
    static engine::Node* cardWidget(const std::string& name) {
        return HunShiInfoUILayer::getInstance()->getLayer()->seekByName("info_Panel")->seekByName(name);
    }
    // Gives null for a node that is not a list view. Callers use the result unchecked, so pass
    // only names known to be lists.
    static engine::ui::ListView* list(engine::Node* n) { return dynamic_cast<engine::ui::ListView*>(n); }
    // A rating is shown by visibility, not by the number of children: star 3 means three visible
    // stars, whatever else the panel holds.
    static int visibleStars(engine::Node* panel) {
        int n = 0;
        for (auto* star : panel->getChildren()) n += star->isVisible();
        return n;
    }
};

TEST_F(DetailPopupsTest, TheMartialSoulShowsItsRowAndTheSpiritsThatFuseIntoIt) {
    // The pop-up is not closed between cases, so the second and third are replacing shows. The
    // last has no spirits, so a row kept from 200002 would turn up in its tags.
    struct Case { int kid; int star; std::vector<int> spirits; };
    const Case cases[] = {{200001, 1, {300001}}, {200002, 3, {300002}}, {200003, 2, {}}};
    for (const auto& c : cases) {
        WuHunInfoUILayer::getInstance()->show(c.kid, 1100);
        settle();
        auto* name = dynamic_cast<engine::ui::Text*>(wuhunWidget("name_Text"));
        ASSERT_NE(name, nullptr);
        const engine::Color3B colour = DataManager::getStarColor(c.star);
        // The table colour has no alpha. The text colour has one, so full opacity is added before
        // the two can be compared.
        EXPECT_EQ(name->getTextColor(), engine::Color4B(colour.r, colour.g, colour.b, 255)) << c.kid;
        EXPECT_EQ(visibleStars(wuhunWidget("star_Panel")), c.star) << c.kid;
        std::vector<int> tags;
        for (auto* row : list(wuhunWidget("hunling_ListView"))->getItems()) tags.push_back(row->getTag());
        EXPECT_EQ(tags, c.spirits) << c.kid;
        EXPECT_EQ(onScene("WuHunInfoUI"), 1) << "a second show replaces the first";
    }
    // These last checks see the pop-up as the final case, 200003, left it.
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getLayer()->getLocalZOrder(), 1100);
    EXPECT_EQ(textOf(wuhunWidget("info_Text")), "宝光塔武魂。");
}

TEST_F(DetailPopupsTest, AReplacingShowTakesTheNewZOrderAndASpiritRowChangesNothing) {
    WuHunInfoUILayer::getInstance()->show(200001, 1100);
    settle();
    // 40 is below the first 1100, so keeping either the old or the higher order would fail here.
    WuHunInfoUILayer::getInstance()->show(200002, 40);
    settle();
    EXPECT_EQ(onScene("WuHunInfoUI"), 1);
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getLayer()->getLocalZOrder(), 40);
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getShownKid(), 200002);
    auto* row = list(wuhunWidget("hunling_ListView"))->getItems().at(0);
    EXPECT_EQ(textOf(row->seekByName("itemName_Text")), "幽影灵");
    // Emptied first, so that a line found after the tap could come only from the tap.
    recorder->lines.clear();
    tapAt(row);
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_FALSE(HunLingInfoUILayer::isInstance());
    tapAt(wuhunWidget("close_Button"));
    // Closing has to drop the instance as well as the layer, hence the two checks.
    EXPECT_FALSE(WuHunInfoUILayer::isInstance());
    EXPECT_EQ(onScene("WuHunInfoUI"), 0);
}

TEST_F(DetailPopupsTest, TheMemberCardOfARowSelectsItsFirstSoulAndSwitchesOnATouch) {
    HunShiInfoUILayer::getInstance()->show(600005);  // two martial souls, 200003 then 200001
    settle();
    HunshiDataManager* shown = HunShiInfoUILayer::getInstance()->getHunShiDM();
    ASSERT_NE(shown, nullptr);
    // The card works on a member record of its own. Pointers are compared because the lookup by
    // uid need not give null, only a different record.
    EXPECT_EQ(player()->getRoleWithUId(shown->getUId()) == shown, false) << "never in the party";
    EXPECT_EQ(textOf(cardWidget("name_Text")), "白鹤");
    EXPECT_EQ(textOf(cardWidget("lv_BitmapFontLabel")), std::to_string(shown->getLevel()));
    auto souls = list(cardWidget("wuhun_ListView"))->getItems();
    ASSERT_EQ(souls.size(), 2u);
    EXPECT_NE(souls.at(0)->getTag(), souls.at(1)->getTag());
    EXPECT_TRUE(souls.at(0)->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(souls.at(1)->seekByName("selected_Image")->isVisible());
    // One tap does two things: it moves the selection mark to the second soul, and it opens that
    // soul's pop-up at order 1100.
    tapAt(souls.at(1));
    EXPECT_FALSE(souls.at(0)->seekByName("selected_Image")->isVisible());
    EXPECT_TRUE(souls.at(1)->seekByName("selected_Image")->isVisible());
    ASSERT_TRUE(WuHunInfoUILayer::isInstance());
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getShownKid(), 200001);
    EXPECT_EQ(WuHunInfoUILayer::getInstance()->getLayer()->getLocalZOrder(), 1100);
    EXPECT_EQ(textOf(HunShiInfoUILayer::getInstance()->getLayer()->seekByName("info_Text")), "白鹤，魂师。");
}

TEST_F(DetailPopupsTest, SpiritsOpenTheirPopUpRingsTakeNoTouchesAndAShowReplaces) {
    // This card exists only to be replaced by the next show.
    HunShiInfoUILayer::getInstance()->show(600003);
    settle();
    HunShiInfoUILayer::getInstance()->show(600001);  // the hero's row: a spirit and a ring
    settle();
    EXPECT_EQ(onScene("HunShiInfoUI"), 1);
    EXPECT_EQ(textOf(cardWidget("name_Text")), "林晨");
    auto rings = list(cardWidget("hunhuan_ListView"))->getItems();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_FALSE(rings.at(0)->isTouchEnabled());
    auto spirits = list(cardWidget("hunling_ListView"))->getItems();
    ASSERT_EQ(spirits.size(), 1u);
    tapAt(spirits.at(0));
    ASSERT_TRUE(HunLingInfoUILayer::isInstance());
    EXPECT_EQ(HunLingInfoUILayer::getInstance()->getShownKid(), 300001);
    // The spirit's pop-up covers the card until it is closed.
    settle();
    tapAt(HunLingInfoUILayer::getInstance()->getLayer()->seekByName("close_Button"));
    EXPECT_FALSE(HunLingInfoUILayer::isInstance());
    tapAt(HunShiInfoUILayer::getInstance()->getLayer()->seekByName("close_Button"));
    EXPECT_FALSE(HunShiInfoUILayer::isInstance());
}

TEST_F(DetailPopupsTest, ARowThatIsMissingLeavesAnEmptyCard) {
    HunShiInfoUILayer::getInstance()->show(609999);
    settle();
    // An unknown id still opens the card and its lists can be read, but there is no member behind
    // it, so users of getHunShiDM must expect null.
    EXPECT_EQ(HunShiInfoUILayer::getInstance()->getHunShiDM(), nullptr);
    EXPECT_TRUE(list(cardWidget("wuhun_ListView"))->getItems().empty());
    WuHunInfoUILayer::getInstance()->show(209999, 1100);
    settle();
    EXPECT_TRUE(list(wuhunWidget("hunling_ListView"))->getItems().empty());
}

}  // namespace
