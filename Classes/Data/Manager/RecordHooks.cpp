#include "Data/Manager/RecordHooks.h"

namespace recordhooks {

std::function<void(int)> onHunshiLevelUp;
std::function<void()> onHunlingLevelUp;
std::function<HunshiDataManager*(int)> buildHunshi;
std::function<void(PlayerDataManager*, const engine::Vector<DropItemDataManager*>&, int, bool)> grantDrops;
std::function<void(PlayerDataManager*, HunshiDataManager*)> addHunshi;

std::function<void(PlayerDataManager*, int, int, RoleDataManager*)> applyItem;

void reset() {
    applyItem = nullptr;
    onHunshiLevelUp = nullptr;
    onHunlingLevelUp = nullptr;
    buildHunshi = nullptr;
    grantDrops = nullptr;
    addHunshi = nullptr;
}

}  // namespace recordhooks
