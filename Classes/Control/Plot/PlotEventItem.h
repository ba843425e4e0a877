#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Control/Plot/PlotEventItemData.h"
#include "engine/Ref.h"

enum EventState {
    EventState_NotBegun = 0,
    EventState_Running = 1,
    EventState_Done = 2,
};

// One command of a running story script. Kinds live in Commands/, one class
// each, and join the factory table in PlotEventItem.cpp.
class PlotEventItem : public engine::Ref {
public:
    // The command of the record's kind, autoreleased; null for a type that is
    // none of the 47.
    static PlotEventItem* create(PlotEventItemData* data);
    using Maker = std::function<PlotEventItem*()>;
    // The 47 type strings in the factory's order.
    static const std::vector<std::string>& kindTypes();
    // Replaces the maker of one of the 47 kinds (test doubles); false for other types.
    static bool setKindMaker(const std::string& type, Maker maker);
    static void resetKindMakers();

    ~PlotEventItem() override;
    virtual bool init(PlotEventItemData* data);
    virtual void setEventState(EventState state);
    // True: counts as done and the skip goes on; false: the skip stops and begins it.
    virtual bool skip();
    virtual void begin();
    virtual void end();
    virtual void eventForceEnd(int state);
    virtual int getItemId() const;
    virtual bool compareType(std::string type) const;
    virtual void process(std::string type, std::vector<int> params);

    EventState getEventState() const { return _state; }
    PlotEventItemData* getData() const { return _data; }
    std::string getDescription() const;

protected:
    PlotEventItem() = default;
    // A command that cannot go on (bad record, nothing to answer it): one log
    // line, then the base end, so the script never waits for ever.
    void endWithLog(const char* reason);
    PlotEventItemData* _data = nullptr;  // retained
    EventState _state = EventState_NotBegun;
};
