#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "View/UI/WidgetLookup.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/ui/Widgets.h"

namespace {

class WidgetLookupTest : public UiTest {};

// A widget a screen builds on, looked up by name and kind: there and of its kind, missing, or of
// another kind (an entry whose kind was changed). Each miss is told once, naming the layout.
TEST_F(WidgetLookupTest, AWidgetMissingOrOfAnotherKindIsToldAsTheLayoutDamaged) {
    writeLayout("Lookup.csb", R"({"root": {"kind": "Panel", "name": "root_Panel", "children": [)"
                              R"({"kind": "Text", "name": "info_Text", "text": "a"},)"
                              R"({"kind": "ImageView", "name": "count_Text", "image": "sys_mark.png"}]}})");
    struct Case {
        const char* name;
        bool found;
        const char* told;  // null: nothing
    } cases[] = {
        {"info_Text", true, nullptr},
        {"gone_Text", false, "layout: \"Lookup.csb\" has no \"gone_Text\""},
        {"count_Text", false, "layout: \"Lookup.csb\" holds \"count_Text\" as a widget of another kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::forgetDamagedFiles();
        engine::Node* root = engine::CSLoader::createNode("Lookup.csb");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(engine::damagedFiles().empty());
        EXPECT_EQ(uilookup::seekWidget<engine::ui::Text>(root, c.name) != nullptr, c.found);
        const auto told = engine::damagedFiles();
        if (!c.told) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].file, "Lookup.csb");
        EXPECT_EQ(told[0].what, c.told);
    }
}

}  // namespace
