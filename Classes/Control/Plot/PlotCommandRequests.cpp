#include "Control/Plot/PlotCommandRequests.h"

namespace plotrequests {

std::function<void(int, int, const std::vector<int>&)> openUi;
std::function<void(int, int)> functionState;
std::function<void(const std::map<int, int>&)> teamChange;
std::function<void(int, const std::string&, const std::string&)> changeSkin;
std::function<void()> battleStartEffect;

void reset() {
    openUi = nullptr;
    functionState = nullptr;
    teamChange = nullptr;
    changeSkin = nullptr;
    battleStartEffect = nullptr;
}

}  // namespace plotrequests
