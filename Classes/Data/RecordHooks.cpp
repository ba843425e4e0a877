/*
 * Holds two level-up callbacks, empty until assigned; calling an empty one throws.
 */
#include "Data/RecordHooks.h"

namespace recordhooks {

std::function<void(int)> onHunshiLevelUp;
std::function<void()> onHunlingLevelUp;

void reset() {
    onHunshiLevelUp = nullptr;
    onHunlingLevelUp = nullptr;
}

}  // namespace recordhooks
