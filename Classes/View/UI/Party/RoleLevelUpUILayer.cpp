#include "View/UI/Party/RoleLevelUpUILayer.h"

#include "Data/Role/RoleDataManager.h"
#include "engine/Log.h"

void RoleLevelUpUILayer::show(RoleDataManager* role, bool, bool, int) {
    _shownUid = role ? role->getUId() : 0;
    engine::log("RoleLevelUpUILayer: the level-up of member %d has no screen yet", _shownUid);
}
