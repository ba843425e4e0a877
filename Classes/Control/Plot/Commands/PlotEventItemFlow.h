#pragma once
#include <map>

#include "Control/Plot/PlotEventItem.h"

// Flow and interface commands besides "end" and "save".

// Per entry a condition ("event", "mtask", "btask", "npcid", "initid",
// "npcfight", "iarenaid" with "state"); the first that holds jumps to its "id".
class PlotEventItemGoto : public PlotEventItem {
public:
    // The target of the first entry that holds; false when none does.
    bool findTarget(int* target) const;
    void begin() override;
    bool skip() override;
    void process(std::string, std::vector<int>) override {}
};

// Per entry: story event "eventid" happened ("state" not 0) or not.
class PlotEventItemEventState : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void apply();
};

// Applies row "id" of "Init" to the new player.
class PlotEventItemInit : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
};

// Opens field screen "uiid" with "par1", "par2"; ends on "openui".
class PlotEventItemOpenUi : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};

// "auto" 1 closes screen "uiid", else the player closes it; "closeui" 1 jumps to
// "yes", other values to "no" or, without one, end.
class PlotEventItemCloseUi : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};

// Per entry: function "id" to "state", with a tip unless "tip" is 0.
class PlotEventItemFunction : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;

private:
    // Posts the changes; answers the tips to show (id to state, first state kept).
    std::map<int, int> apply();
};
