// A row layout that lacks a name its screen looks up in each row: one damaged-file line naming
// the row layout (not the screen's own), and the screen still opens with its rows.
#include "PartyTestSupport.h"

#include <string>
#include <vector>

#include "Base/Event/RewardEvents.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "TestEnv.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/Soul/HunLingSelectUILayer.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "engine/DamagedFile.h"

namespace {

enum class Screen { RoleList, RoleSelect, ItemSelect, SpiritPicker };

using Case = LayoutNameCase<Screen>;

// Each case of kCases names a screen, a row layout and the one name to take out of it. The table
// test opens that screen through open() and reads the damaged-file record afterwards.
class RowLayoutNamesTest : public LayoutNameTableTest<Case> {
protected:
    // The loop works because the five static functions share one signature. It destroys all five
    // whichever screen the case opened, so no screen carries rows over into the next case, and it
    // does so before the base class takes its own setup down.
    void TearDown() override {
        for (auto destroy : {&RoleListUILayer::destroyInstance, &RoleSelectUILayer::destroyInstance,
                             &ItemSelectUILayer::destroyInstance, &HunLingSelectUILayer::destroyInstance,
                             &RongHeUILayer::destroyInstance})
            destroy();
        PartyScreenTest::TearDown();
    }
    static void give(int kid) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
            e->setItemKid(kid);
            e->setCount(1);
        });
    }
    // The screen open with rows built from the row layout; the node the rows sit in.
    static engine::Node* open(Screen screen) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Each branch ends with the screen settled and its row container returned. A nullptr means
        // that the way to the screen broke off, and both callers assert against it before they
        // read children.
        switch (screen) {
            case Screen::RoleList:
                scene->addChild(RoleListUILayer::getInstance()->createUiLayer(), 25);
                settle();
                return RoleListUILayer::getInstance()->getItemScrollView();
            case Screen::RoleSelect:
                RoleSelectUILayer::getInstance()->show(SelectUIType_AnyRole, 0, 0);
                settle();
                return RoleSelectUILayer::getInstance()->getItemScrollView();
            case Screen::ItemSelect:
                // The item has to be held before show() runs, because the test expects the chooser
                // to open with at least one row and this is the item posted to provide it.
                give(111001);
                ItemSelectUILayer::getInstance()->show(member(1));
                settle();
                return ItemSelectUILayer::getInstance()->getListView();
            case Screen::SpiritPicker:
                // The picker is reached through another screen, not opened directly. The spirit
                // item and the level are set first, then RongHeUILayer is shown and its add button
                // tapped, with 20 frames after each step for the screens to react.
                give(140001);
                member(1)->setLevel(20);
                RongHeUILayer::getInstance()->show(member(1));
                engine::host::stepFrames(20);
                if (!engine::host::tapNode("add_Button")) return nullptr;
                engine::host::stepFrames(20);
                // Asking isInstance() first turns a tap that opened no picker into a nullptr,
                // which the caller reports as a failed assertion.
                return HunLingSelectUILayer::isInstance() ? HunLingSelectUILayer::getInstance()->getItemListView()
                                                          : nullptr;
        }
        return nullptr;
    }
};

// A case with a name renames it in the layout, opens the screen and expects rows plus exactly one
// damaged-file line. A case without a name leaves the layout alone and expects rows and no line,
// which shows that the line in the other cases comes from the rename.
TEST_P(RowLayoutNamesTest, AMissingNameIsToldOnceAsItsRowLayoutAndTheRowsStay) {
    const Case& c = GetParam();
    join(600004);
    if (c.name) renameInCopy(c.layout, c.name);
    // A fatal assertion inside a helper returns from that helper alone. Without this check the
    // test would go on to open a screen whose layout was not prepared.
    if (HasFatalFailure()) return;
    // The record is emptied after the setup and right before opening, so what is read below was
    // told while the screen opened and built its rows.
    engine::forgetDamagedFiles();
    engine::Node* rows = open(c.screen);
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(rows->getChildren().empty()) << "no rows";
    const std::vector<engine::DamagedFile> told = engine::damagedFiles();
    if (!c.name) {
        // The message after << is evaluated when the expectation fails, which here means the list
        // has an entry, so front() is not called on an empty list.
        EXPECT_TRUE(told.empty()) << told.front().file << ": " << told.front().what;
        return;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, c.layout);
    // For the name head_Image the text looked for is: has no "head_Image". The quotes belong to
    // the search, so a longer name that merely begins the same way does not match.
    EXPECT_NE(told[0].what.find(std::string("has no \"") + c.name + "\""), std::string::npos) << told[0].what;
}

// Fault: the list keeps its row template past the frame its file's tree was freed in, so a later
// page's rows named the screen's own layout as the one lacking the name.
TEST_F(RowLayoutNamesTest, ALaterPagesRowsStillNameTheirRowLayout) {
    // Twelve more members make the list longer than its first page. The ASSERT_GT below proves
    // that this was enough; if the page size grows, this count has to grow with it.
    for (int i = 0; i < 12; ++i) join(600004);
    renameInCopy("RoleListItemUI.csb", "star_3_Image");
    engine::forgetDamagedFiles();
    engine::Node* rows = open(Screen::RoleList);
    ASSERT_NE(rows, nullptr);
    const size_t firstPage = rows->getChildren().size();
    // Opening has already told of the missing name for the first page. Forgetting that line means
    // the single line expected at the end must come from the rows added by the drag.
    engine::forgetDamagedFiles();
    dragToBottom(RoleListUILayer::getInstance()->getItemScrollView());
    // Without this check a drag that loaded nothing would show up further down as a missing
    // damaged-file line and hide the real cause.
    ASSERT_GT(rows->getChildren().size(), firstPage) << "no second page";
    const std::vector<engine::DamagedFile> told = engine::damagedFiles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, "RoleListItemUI.csb");
}

// The rows with nullptr are the untouched runs, one for each screen. WuHunIconItemUI.csb needs
// none of its own: its cases open RoleSelect, and that screen's untouched run already demands an
// empty record, whichever layout a line might name. A new name looked up in a row needs a new
// entry here.
const Case kCases[] = {
    {Screen::RoleList, "RoleListItemUI.csb", nullptr},
    {Screen::RoleList, "RoleListItemUI.csb", "root_Panel"},
    {Screen::RoleList, "RoleListItemUI.csb", "head_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "bg_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "bgKuang_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "star_Panel"},
    {Screen::RoleList, "RoleListItemUI.csb", "star_3_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "roleLock_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "fight_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "canRongHe_Image"},
    {Screen::RoleList, "RoleListItemUI.csb", "selected_Image"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", nullptr},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "root_Panel"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "selected_Image"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "name_Text"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "lv_BitmapFontLabel"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "hunshiType_Text"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "wuhun_ListView"},
    {Screen::RoleSelect, "RoleSelectItemUI.csb", "hunling_ListView"},
    {Screen::RoleSelect, "WuHunIconItemUI.csb", "root_Panel"},
    {Screen::RoleSelect, "WuHunIconItemUI.csb", "icon_Image"},
    {Screen::RoleSelect, "WuHunIconItemUI.csb", "selected_Image"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", nullptr},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "root_Panel"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "itemName_Text"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "itemCount_BitmapFontLabel"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "icon_Image"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "icon_bg_Image"},
    {Screen::ItemSelect, "ItemSelectItemUI.csb", "info_Text"},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", nullptr},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", "root_Panel"},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", "icon_Image"},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", "name_Text"},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", "jingShen_BitmapFontLabel"},
    {Screen::SpiritPicker, "HunLingSelectItemUI.csb", "hunHuan_ListView"},
};

// GoogleTest requires the generated case names to be distinct within the suite, so two entries
// that layoutCaseName turns into the same text cannot stand side by side.
INSTANTIATE_TEST_SUITE_P(Rows, RowLayoutNamesTest, testing::ValuesIn(kCases), layoutCaseName<Case>);

}  // namespace
