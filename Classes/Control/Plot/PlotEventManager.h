#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Base/Util/JsonFileReader.h"
#include "Control/Plot/PlotEvent.h"
#include "Control/Plot/PlotEventContent.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFields.h"
#include "Data/Save/SavedSingleton.h"
#include "engine/Node.h"
#include "engine/Vector.h"

class PlotEventTriggerEvent;

// The one owner of story triggering: matches triggers against the records of
// "pEventContents.json", runs one script at a time and keeps the happened list
// (save row "PlotEvent", 10001).
class PlotEventManager : public engine::Layer, public JsonFileReader, public SaveDataTarget {
    GAME_SAVED_SINGLETON(PlotEventManager, "PlotEvent", 10001);
    // Joins the save store's factory of "PlotEvent".
    static void registerSaveTable();

    // Public for the save store's factory; use getInstance.
    PlotEventManager();
    ~PlotEventManager() override;
    bool init() override;

    virtual PlotEvent* getPlotEvent() const;
    virtual void setPlotEvent(PlotEvent* event);
    virtual bool getIsEventRunning() const;
    virtual void setIsEventRunning(bool running);
    virtual int getEventSkip() const;
    virtual void setEventSkip(int skip);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    void process(PlotEventTriggerEvent* event);
    bool runEvent(int eventId, int ending, int skip);
    bool runTalkEvent(int npcUid);
    bool runBranchTaskEvent(int branchTaskKeyId);
    void eventNextItem();
    void gotoEventItem(int itemId, bool skipping);
    void eventEnd();
    void eventForceEnd(int state);
    bool isEventHappened(int eventId) const;
    void setEventHappened(int eventId, bool happened = true);
    bool compareTriggerNpcId(int npcUid) const;
    void pushEndingEvent();
    void umeng(int scriptId);

    const std::vector<int>& getEventHappened() const { return _eventHappened; }
    const engine::Vector<PlotEventContent*>& getContents() const { return _contents; }
    int getTriggerNpcId() const { return _triggerNpcId; }
    int getEnding() const { return _ending; }

private:
    static const std::vector<SaveField<PlotEventManager>>& saveFields();
    void loadContents();
    // The common tail of both ends; the script is released once the caller's frame is gone.
    void finishScript(bool record);

    engine::Vector<PlotEventContent*> _contents;
    PlotEvent* _plotEvent = nullptr;  // retained
    std::vector<int> _eventHappened;
    bool _isEventRunning = false;
    int _triggerNpcId = 0;
    int _ending = 0;
    int _skip = 0;
};
