// The item-kind chooser: the held items of one kind by key id, soul-spirit
// icons smaller and fragments marked, one announcement on a touch.
#include "PartyTestSupport.h"

#include "Base/Event/ChooseItemDoneEvent.h"
#include "View/UI/Party/ChooseItemUILayer.h"

namespace {

class ChooseItemTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        recorder->listen<ChooseItemDoneEvent>("Chosen", [](ChooseItemDoneEvent* e) { return std::to_string(e->getId()); });
        for (const auto& stack : {std::pair{140002, 1}, {130001, 4}, {140001, 2}, {113001, 3}})
            postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
                e->setItemKid(stack.first);
                e->setCount(stack.second);
            });
    }
    void TearDown() override {
        ChooseItemUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    static void open(int type) {
        engine::Node* root = ChooseItemUILayer::getInstance()->createUiLayer(type);
        engine::Director::getInstance()->getRunningScene()->addChild(root, 100);
        settle();
    }
    static std::vector<engine::ui::Widget*> rows() {
        std::vector<engine::ui::Widget*> out;
        for (auto* r : ChooseItemUILayer::getInstance()->getListView()->getItems()) out.push_back(r);
        return out;
    }
    std::vector<std::string> chosen() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("Chosen", 0) == 0) out.push_back(l);
        return out;
    }
    static engine::Node* icon(engine::Node* row) { return row->getChildByName("icon_bg_Image")->getChildByName("icon_Image"); }
};

TEST_F(ChooseItemTest, ListsTheItemsOfItsKindWithTheirLooks) {
    struct Case { int type; std::vector<int> kids; float scale; bool marked; };
    const Case cases[] = {{3, {140001, 140002}, 0.9f, false}, {7, {130001}, 0.9f, true}, {2, {113001}, 1.0f, false}};
    for (const auto& c : cases) {
        open(c.type);
        std::vector<int> kids;
        for (auto* row : rows()) {
            kids.push_back(row->getTag());
            EXPECT_EQ(row->getName(), "hatchRoomChooseItem_" + std::to_string(row->getTag()));
            EXPECT_TRUE(row->seekByName("selected_Image")->isVisible());
            EXPECT_FLOAT_EQ(icon(row)->getScaleX(), c.scale) << c.type;
            EXPECT_EQ(!icon(row)->getChildren().empty(), c.marked) << c.type;
            EXPECT_EQ(textOf(row->seekByName("itemCount_BitmapFontLabel")),
                      std::to_string(player()->getItemCount(row->getTag())));
        }
        EXPECT_EQ(kids, c.kids) << c.type;
        ChooseItemUILayer::destroyInstance();
    }
}

TEST_F(ChooseItemTest, ATouchedRowIsAnnouncedOnceAndClosingAnnouncesNothing) {
    open(3);
    tapAt(rows().at(1));
    EXPECT_EQ(chosen(), (std::vector<std::string>{"Chosen 140002"}));
    EXPECT_FALSE(ChooseItemUILayer::isInstance());
    open(3);
    recorder->clear();
    tapAt(ChooseItemUILayer::getInstance()->getLayer()->seekByName("close_Button"));
    EXPECT_TRUE(chosen().empty());
    EXPECT_FALSE(ChooseItemUILayer::isInstance());
}

TEST_F(ChooseItemTest, WithoutAKindNothingIsListed) {
    engine::Node* root = ChooseItemUILayer::getInstance()->createUiLayer();
    engine::Director::getInstance()->getRunningScene()->addChild(root, 100);
    EXPECT_TRUE(rows().empty());
    int bars = 0;
    for (auto* child : ChooseItemUILayer::getInstance()->getListView()->getParent()->getChildren())
        bars += child->getLocalZOrder() == 2000;
    EXPECT_EQ(bars, 0);
}

}  // namespace
