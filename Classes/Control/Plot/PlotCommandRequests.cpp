/*
 * Holds the battle-start callback; reset empties it again.
 */
#include "Control/Plot/PlotCommandRequests.h"

namespace plotrequests {

std::function<void()> battleStartEffect;

void reset() { battleStartEffect = nullptr; }

}  // namespace plotrequests
