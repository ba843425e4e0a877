#pragma once
#include <string>

#include "View/UI/BaseUI.h"

class PlotEventRunningEvent;
class RichTextEx;

// A queue of notices on "TipsUiNode.csb" above all scenes: one shown 1 s,
// faded 1 s, then the next; a story starting drops them.
class NoticeQueueUiLayer : public BaseUI {
public:
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    static constexpr int kNoticeTag = 99;
    static constexpr int kNoticeZOrder = 10;
    static constexpr int kLayerZOrder = 1100;

protected:
    NoticeQueueUiLayer();
    ~NoticeQueueUiLayer() override;
    // Builds and places the root when there is none; true when it was built now.
    bool openRoot();
    // Shows one notice with the text; its end calls next().
    void showNotice(const std::string& text, const engine::Vec2& position);
    void closeRoot();
    virtual void next() = 0;
    virtual void dropQueue() = 0;

private:
    void eventRunningProcess(PlotEventRunningEvent* event);
};
