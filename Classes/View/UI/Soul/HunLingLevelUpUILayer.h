#pragma once
#include <map>

#include "Base/Util/Singleton.h"
#include "Data/Role/RoleDataManager.h"
#include "engine/Map.h"
#include "engine/Ref.h"

// The least soul-spirit growth presentation until its own screen exists: it
// logs the members whose soul spirits grew and, on the next frame, reports its
// end (RoleLevelUpActionDoneEvent with the caller's flag and show state 0).
class HunLingLevelUpUILayer : public engine::Ref {
    GAME_SINGLETON(HunLingLevelUpUILayer);
    void show(const std::map<int, RoleDataManager*>& roles, bool isInBattle);
    size_t getMemberCount() const { return _roles.size(); }

private:
    HunLingLevelUpUILayer() = default;
    engine::Map<int, RoleDataManager*> _roles;
};
