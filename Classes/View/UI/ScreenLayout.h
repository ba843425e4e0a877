#pragma once
#include <vector>

// What a screen needs of its layout, stated as data beside the screen:
//   static inline const ScreenLayout kScreen{"TipsUiLayer", "TipsUiNode.csb", {"tip_Text", "bg_Image"}};
// Every screen's line is listed in allScreenLayouts(), and one test loads
// each sample layout and checks it holds every widget and clip the screen names;
// another opens each screen with each of them gone.
struct ScreenLayout {
    const char* screen;
    const char* layoutFile;
    std::vector<const char*> widgets;
    // The timeline's animations and frame events the screen plays or waits for.
    std::vector<const char*> clips{};
};

// One entry per screen (View/UI/ScreenLayouts.cpp): add a screen there.
const std::vector<const ScreenLayout*>& allScreenLayouts();
