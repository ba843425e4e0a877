#pragma once
#include <vector>

#include "Data/Manager/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// The story manager: which story events have happened, saved with the game.
class PlotEventManager : public engine::Ref, public SaveDataTarget {
public:
    static PlotEventManager* getInstance();
    static bool isInstance();
    static void destroyInstance();
    // Joins the save store's factory of "PlotEvent".
    static void registerSaveTable();

    PlotEventManager() = default;
    ~PlotEventManager() override = default;
    bool init() { return true; }

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    bool isEventHappened(int eventId) const;
    void setEventHappened(int eventId);
    const std::vector<int>& getEventHappened() const { return _eventHappened; }

private:
    static PlotEventManager* instance;
    std::vector<int> _eventHappened;
};
