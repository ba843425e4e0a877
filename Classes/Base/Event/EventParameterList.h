#pragma once
#include <vector>

// The int list that progress notices, story triggers and replies carry beside
// their fields. Non-virtual on purpose: it must not add slots to the events.
class EventParameterList {
public:
    void addParameter(int value) { _parameters.push_back(value); }
    std::vector<int> getParameters() const { return _parameters; }

private:
    std::vector<int> _parameters;
};
