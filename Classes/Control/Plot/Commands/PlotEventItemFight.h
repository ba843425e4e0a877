#pragma once
#include "Control/Plot/PlotEventItem.h"

// Fight and arena commands.

// Sets up fight "type" (1 map enemy team, 2 NPC fight, 3 arena; default 2)
// against "npcid" and starts it; "confirm" 1 asks first ("fight" 1 jumps to
// "yes" with an NPC fight, other values to "no").
class PlotEventItemFight : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};

// Waits for the battle's end: "fightover" 1 jumps to "win", other results to "lose".
class PlotEventItemFightOver : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};

// Per entry: NPC fight "fightid" done ("state" 1) or not.
class PlotEventItemNpcFightState : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Per entry: arena "iarenaid" to "state".
class PlotEventItemIarenaState : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Leaves arena "iarenaid" for its entry map.
class PlotEventItemIarenaExit : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
};
