#pragma once
#include <deque>
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// Notices that slide in at the top-left corner above every scene, one after
// another; only a notice that finds the corner empty gets the small icon.
class SideTipsUiLayer : public BaseUI {
public:
    GAME_SINGLETON(SideTipsUiLayer);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    void showLeftSideTips(const std::string& text, bool showIcon, float seconds);
    void showLeftSideTips(bool showIcon, float seconds);
    void checkNextLeftSideTips();
    void hideLeftSideTips();
    size_t getQueueSize() const { return _texts.size(); }

    static constexpr const char* kLayoutFile = "SideTipsNode.csb";
    static inline const ScreenLayout kScreen{"SideTipsUiLayer", kLayoutFile,
                                             {"tip_Text", "bg_Image", "littleIcon_Sprite"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kNoticeTag = 99;
    static constexpr int kSound = 6006;
    static constexpr float kSlide = 0.2f;
    static constexpr float kNextSeconds = 2.0f;

private:
    SideTipsUiLayer() = default;
    std::deque<std::string> _texts;
};
