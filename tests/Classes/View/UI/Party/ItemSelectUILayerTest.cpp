// The member item chooser: the member items usable outside battle, refusals
// as tips, each allowed pick announced with the chooser kept open, rows
// refreshed or dropped as the items go.
#include "PartyTestSupport.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/StoreEvents.h"
#include "View/UI/Party/ItemSelectUILayer.h"

namespace {

class ItemSelectTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        recorder->listen<SelectItemUISelectedEvent>("Selected", [](SelectItemUISelectedEvent* e) {
            return std::to_string(e->getItemKid());
        });
    }
    void TearDown() override {
        ItemSelectUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    static void give(int kid, int n) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
            e->setItemKid(kid);
            e->setCount(n);
        });
    }
    static void open(HunshiDataManager* m) {
        ItemSelectUILayer::getInstance()->show(m);
        settle();
    }
    static ItemSelectUILayer* chooser() { return ItemSelectUILayer::isInstance() ? ItemSelectUILayer::getInstance() : nullptr; }
    static std::vector<engine::ui::Widget*> rows() {
        std::vector<engine::ui::Widget*> out;
        for (auto* r : chooser()->getListView()->getItems()) out.push_back(r);
        return out;
    }
    static std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        for (auto* r : rows())
            out.push_back(r->getName() + ":" + std::to_string(r->getTag()) + "x" +
                          textOf(r->seekByName("itemCount_BitmapFontLabel")));
        return out;
    }
    static bool noneTipShown() { return chooser()->getLayer()->seekByName("noneTip_Text")->isVisible(); }
    static void use(int kid, int uid) {
        postGameEvent<UseItemEvent>([&](UseItemEvent* e) {
            e->setItemKid(kid);
            e->setRoleUid(uid);
        });
    }
};

TEST_F(ItemSelectTest, ListsTheMemberItemsForUseOutsideBattleByKeyId) {
    give(111001, 1);  // outside battle only: listed
    give(111010, 1);  // battle only: not listed
    give(113001, 1);  // no member item
    open(member(1));
    EXPECT_EQ(chooser()->getLayer()->getLocalZOrder(), ItemSelectUILayer::kZOrder);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"itemSelectItem_1:111001x1", "itemSelectItem_2:111002x5"}));
    EXPECT_FALSE(noneTipShown());
    EXPECT_NE(TeachManager::getInstance()->getTeachNode("itemSelectItem_2"), nullptr);
    EXPECT_NE(rows().at(0)->seekByName("icon_bg_Image")->getChildByName(ItemSelectUILayer::kParticleFile), nullptr);
}

TEST_F(ItemSelectTest, ARefusalIsATipAndEveryAllowedPickIsAnnouncedWithTheChooserOpen) {
    HunshiDataManager* hero = member(1);
    open(hero);
    recorder->clear();
    tapAt(rows().at(0));  // 111002 on a member at full health
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_NE(engine::host::dump().find("无需使用"), std::string::npos) << "the refusal as a tip";
    hero->setAttribute_cur(1, 1);
    tapAt(rows().at(0));
    tapAt(rows().at(0));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"Selected 111002", "Selected 111002"}));
    EXPECT_NE(chooser(), nullptr);
}

TEST_F(ItemSelectTest, RowsFollowTheItemsAndKeepTheirNames) {
    give(111001, 1);
    open(member(1));
    use(111001, 1);  // its last unit
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"itemSelectItem_2:111002x5"}));
    use(111002, 1);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"itemSelectItem_2:111002x4"}));
    // A purchase refreshes the counts, but an item without a row gets none.
    give(111002, 3);
    give(111003, 2);
    postBuyStoreGoods(19102, BuyStoreGoodsEvent::Type_Purchase, true);  // gold only
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"itemSelectItem_2:111002x7"}));
    player()->removeItem(111002);
    use(111002, 1);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(noneTipShown());
}

TEST_F(ItemSelectTest, ClosingAnnouncesMinusOneOnce) {
    open(member(1));
    recorder->clear();
    tapAt(chooser()->getLayer()->seekByName("close_Button"));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"Selected -1"}));
    EXPECT_EQ(chooser(), nullptr);
}

// The chooser holds its member: one who leaves while it is open is still
// there to be judged, never a freed record.
TEST_F(ItemSelectTest, AMemberWhoLeavesWhileTheChooserIsOpenStaysValid) {
    const int uid = join(600004);
    open(member(uid));
    player()->removeRole(uid);
    EXPECT_EQ(member(uid), nullptr);
    ASSERT_NE(chooser()->getMember(), nullptr);
    EXPECT_EQ(chooser()->getMember()->getUId(), uid);
    member(1)->setAttribute_cur(1, 1);
    chooser()->getMember()->setAttribute_cur(1, 1);
    recorder->clear();
    tapAt(rows().at(0));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"Selected 111002"}));
}

}  // namespace
