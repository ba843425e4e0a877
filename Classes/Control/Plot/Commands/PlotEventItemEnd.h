#pragma once
#include "Control/Plot/PlotEventItem.h"

// Ends the whole script at once; "state" 1 records it as happened.
class PlotEventItemEnd : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
};
