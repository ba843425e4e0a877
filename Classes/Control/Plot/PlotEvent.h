#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Base/Util/JsonFileReader.h"
#include "Control/Plot/PlotEventItem.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

class PlotEventProcessEvent;
class PlotEventSkipEvent;

// One story script while it runs: its commands, one at a time, each handed the
// replies until it ends.
class PlotEvent : public engine::Ref, public JsonFileReader {
public:
    static PlotEvent* create();
    // Commands stepped in one go without waiting before the script is judged stuck.
    static const int kMaxStepsWithoutWait = 10000;

    ~PlotEvent() override;
    virtual int getEventId() const;
    virtual void setEventId(int id);
    virtual bool getIsEventRunning() const;
    virtual void setIsEventRunning(bool running);
    virtual bool getIsEventSave() const;
    virtual void setIsEventSave(bool save);

    bool runEvent(int eventId);
    bool runTalkEvent(int npcUid);
    bool runBranchTaskEvent(int branchTaskKeyId);

    // Steps to the next command. Called from inside a command's end, it only
    // counts the request: the outermost call steps in a loop, never recursing.
    void nextItem();
    // Queues action to run once the step that a command's end asks for next has
    // been taken (the next command begun, or the script ended and recorded).
    // False, queuing nothing, when no step is under way: that end steps at once.
    bool afterNextStep(std::function<void()> action);
    void gotoEventItem(int itemId, bool skipping);
    void process(PlotEventProcessEvent* event);
    void skipProcess(PlotEventSkipEvent* event);
    void pushEventRunningEvent(bool running);

    int getCurrentIndex() const { return _currentIndex; }
    const engine::Vector<PlotEventItem*>& getItems() const { return _items; }
    bool isSkipping() const { return _skipping; }

private:
    PlotEvent();
    enum class Kind { Event, Talk, BranchTask };
    bool start(Kind kind, int id);
    void runItemUpdate(float);
    // One step: the next command begins, or the script ends.
    void stepOnce();
    // Runs and forgets what waited for the step.
    void runAfterStep(std::vector<std::function<void()>>& actions);

    engine::Vector<PlotEventItem*> _items;
    int _currentIndex = -1;
    int _eventId = 0;
    bool _isRunning = false;
    bool _isSave = false;
    bool _skipping = false;
    bool _stepping = false;
    int _stepRequests = 0;
    std::vector<std::function<void()>> _afterStep;
};
