#pragma once
#include "Control/Plot/PlotEventItem.h"

// Saves the game once the script has stepped past it (or ended with it).
class PlotEventItemSave : public PlotEventItem {
public:
    // Posts the save with its defaults: manual, tip shown.
    static void save();
    void begin() override;
    void end() override;
};
