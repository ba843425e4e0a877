#pragma once
#include "Control/Plot/PlotEventItem.h"

// Dialogue and screen commands besides "talk": narration, fades, flash, cover
// and the wait for a screen's signal.

// A narration panel: each "aside" reply is a tap, as for "talk".
class PlotEventItemAside : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// "type" 0 fades to black, other values fade back; "screen" when the fade is over.
class PlotEventItemScreen : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// A white flash; "screenflash" when it is over.
class PlotEventItemScreenFlash : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// A black cover put up at once. Its end keeps the sound playing; begun early
// by its script it does not step (the script's first step does).
class PlotEventItemScreenClose : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override;
};

// Waits for "wait" with its "type"; the skip stops here.
class PlotEventItemWait : public PlotEventItem {
public:
    // The signals screens post; any other type would wait for ever.
    static bool isPostedSignal(int type) { return type == 1 || type == 2; }
    void begin() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};
