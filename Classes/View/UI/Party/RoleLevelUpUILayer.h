#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

class RoleDataManager;

// The least level-up presentation until its own screen exists: a show names
// the member, and nothing opens.
class RoleLevelUpUILayer : public engine::Ref {
    GAME_SINGLETON(RoleLevelUpUILayer);
    void show(RoleDataManager* role, bool isInBattle, bool isHunLing, int showState);
    int getShownUid() const { return _shownUid; }

private:
    RoleLevelUpUILayer() = default;
    int _shownUid = 0;
};
