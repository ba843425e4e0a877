/*
 * Queues task lines and shows each through the base's notice loop, 100 below the top of the
 * screen, until none is left.
 */
#include "View/UI/Common/TaskTipsUiLayer.h"

#include "Base/Util/VisibleRect.h"

void TaskTipsUiLayer::showTaskTips(const std::string& text) {
    _texts.push_back(text);
    if (openRoot()) showTaskTip();
}

void TaskTipsUiLayer::showTaskTip() {
    if (_texts.empty()) {
        hideTaskTips();
        return;
    }
    const std::string text = _texts.front();
    showNotice(text, VisibleRect::top() + engine::Vec2(0, -100));
    _texts.pop_front();
}
