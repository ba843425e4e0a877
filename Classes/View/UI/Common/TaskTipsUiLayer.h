/*
 * Declares the queue of task lines behind the base's notice loop. The line on screen has already
 * left the queue, so the size counts only waiting ones.
 */
#pragma once
#include <deque>
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/Common/NoticeQueueUiLayer.h"

// Task progress lines, one after another near the top of the screen.
class TaskTipsUiLayer : public NoticeQueueUiLayer {
public:
    GAME_SINGLETON(TaskTipsUiLayer);
    void showTaskTips(const std::string& text);
    void showTaskTip();
    void hideTaskTips() { closeRoot(); }
    size_t getQueueSize() const { return _texts.size(); }

    static inline const ScreenLayout kScreen{"TaskTipsUiLayer", "TipsUiNode.csb", {"tip_Text", "bg_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    TaskTipsUiLayer() = default;
    void next() override { showTaskTip(); }
    // Reached through closeRoot(), both when the queue has run out and when a story starts.
    void dropQueue() override { _texts.clear(); }
    std::deque<std::string> _texts;
};
