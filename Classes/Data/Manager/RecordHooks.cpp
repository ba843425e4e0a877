/*
 * Holds the callback slots as globals, empty until something assigns them; calling an empty one
 * throws std::bad_function_call.
 */
#include "Data/Manager/RecordHooks.h"

namespace recordhooks {

std::function<void(int)> onHunshiLevelUp;
std::function<void()> onHunlingLevelUp;

std::function<void(PlayerDataManager*, int, int, RoleDataManager*)> applyItem;

// Also destroys whatever the stored callables had captured.
void reset() {
    applyItem = nullptr;
    onHunshiLevelUp = nullptr;
    onHunlingLevelUp = nullptr;
}

}  // namespace recordhooks
