#pragma once
#include "Control/Plot/PlotEventItem.h"

// A dialogue line: each "talk" reply is a tap; the first completes a line still
// being written, the next ends the command.
class PlotEventItemTalk : public PlotEventItem {
public:
    void begin() override;
    void end() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};
