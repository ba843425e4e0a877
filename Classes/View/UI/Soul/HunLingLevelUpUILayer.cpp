#include "View/UI/Soul/HunLingLevelUpUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

void HunLingLevelUpUILayer::show(const std::map<int, RoleDataManager*>& roles, bool isInBattle) {
    engine::Map<int, RoleDataManager*> copy;
    for (auto& kv : roles) copy.insert(kv.first, kv.second);
    _roles = copy;
    for (auto& kv : _roles)
        engine::log("HunLingLevelUpUILayer: the soul-spirit growth of member %d has no screen yet",
                    kv.second->getUId());
    engine::runOnMainThread([isInBattle] {
        HunLingLevelUpUILayer::destroyInstance();
        postGameEvent<RoleLevelUpActionDoneEvent>([&](RoleLevelUpActionDoneEvent* e) {
            e->setIsInBattle(isInBattle);
            e->setShowState(0);
        });
    });
}
