#pragma once
#include "Control/Plot/PlotEventItem.h"

// Tutorial commands.

// Points the guide at the widget of the node key; "button" when it is touched
// (or at once when it cannot be pointed at). The skip stops here.
class PlotEventItemTeachButton : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override { return _state == EventState_Done; }
    void process(std::string type, std::vector<int> params) override;
};

// A tap anywhere on the tutorial overlay; "tapscreen".
class PlotEventItemTeachTapScreen : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override { return _state == EventState_Done; }
    void process(std::string type, std::vector<int> params) override;
};

// The hero walks by joystick to tile ("x", "y"); "joystick" with that tile.
// Passes at once while the player uses tap-to-move.
class PlotEventItemTeachJoystick : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override { return _state == EventState_Done; }
    void process(std::string type, std::vector<int> params) override;

private:
    bool _lesson = false;  // the lesson is up (not passed at once)
};

// Hides ("visible" 0) or shows the heads-up display.
class PlotEventItemTeachMainUiVisible : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
};

// Puts up ("state" 1) or removes the tutorial marker on tile ("x", "y").
class PlotEventItemTeachAddTeachNode : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
};

// The next list build shows entry "id" first.
class PlotEventItemTeachAddTeachKeyId : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
};
