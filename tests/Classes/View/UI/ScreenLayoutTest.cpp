#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "View/UI/ScreenLayout.h"
#include "engine/CSLoader.h"

// Every screen's layout file among the sample layouts holds every widget the
// screen names: a renamed widget fails here, not on a phone.
class ScreenLayoutTest : public UiTest {};

TEST_F(ScreenLayoutTest, EverySampleLayoutHoldsItsScreensWidgets) {
    ASSERT_FALSE(allScreenLayouts().empty());
    for (const ScreenLayout* screen : allScreenLayouts()) {
        engine::Node* root = engine::CSLoader::createNode(screen->layoutFile);
        ASSERT_NE(root, nullptr) << screen->screen << ": no layout " << screen->layoutFile;
        for (const char* widget : screen->widgets) {
            EXPECT_NE(root->seekByName(widget), nullptr)
                << screen->screen << ": " << screen->layoutFile << " has no " << widget;
        }
    }
}
