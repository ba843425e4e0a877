#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Control/Plot/PlotEventContentData.h"
#include "engine/Ref.h"

// A trigger record: the common prerequisites here, the kind's own comparison
// in the nine subclasses.
class PlotEventContent : public engine::Ref {
public:
    // The record of the data's kind, autoreleased; null for a type of no kind.
    static PlotEventContent* create(PlotEventContentData* data);
    // Task states as the quest system answers them; swappable for tests.
    struct TaskQuery {
        std::function<bool(int id, int state)> mainTask;
        std::function<bool(int id, int state)> branchTask;
    };
    static TaskQuery& taskQuery();
    static void resetTaskQuery();

    ~PlotEventContent() override;
    virtual bool init(PlotEventContentData* data);
    virtual bool compareConditions(const std::string& type, std::vector<int> params);

    int getEventContentId() const { return _data->getId(); }
    int getEventContentRepeat() const { return _data->getRepeat(); }
    int getEventContentEnding() const { return _data->getEnding(); }
    int getEventContentSkip() const { return _data->getSkip(); }
    int getAdditionCondition(const std::string& name) const;
    bool compareEventConditions() const;
    bool compareMainTaskConditions() const;
    bool compareBranchTaskConditions() const;
    PlotEventContentData* getData() const { return _data; }

protected:
    PlotEventContent() = default;
    // Trigger's first integer against one named condition; no integer never matches.
    bool compareFirst(const std::vector<int>& params, const char* name) const;

private:
    PlotEventContentData* _data = nullptr;  // retained
};

#define PLOT_EVENT_CONTENT_KIND(Class)                                              \
    class Class : public PlotEventContent {                                         \
    public:                                                                         \
        bool compareConditions(const std::string& type, std::vector<int> params) override; \
    };

PLOT_EVENT_CONTENT_KIND(PlotEventContentTalk)
PLOT_EVENT_CONTENT_KIND(PlotEventContentToArea)
PLOT_EVENT_CONTENT_KIND(PlotEventContentToMap)
PLOT_EVENT_CONTENT_KIND(PlotEventContentToExit)
PLOT_EVENT_CONTENT_KIND(PlotEventContentFight)
PLOT_EVENT_CONTENT_KIND(PlotEventContentFightOver)
PLOT_EVENT_CONTENT_KIND(PlotEventContentUseItem)
PLOT_EVENT_CONTENT_KIND(PlotEventContentDestroyObs)
PLOT_EVENT_CONTENT_KIND(PlotEventContentChangeTaskState)

#undef PLOT_EVENT_CONTENT_KIND
