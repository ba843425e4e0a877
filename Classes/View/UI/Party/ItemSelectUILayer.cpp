#include "View/UI/Party/ItemSelectUILayer.h"

#include "Data/Role/HunshiDataManager.h"
#include "engine/Log.h"

void ItemSelectUILayer::show(HunshiDataManager* member) {
    _shownUid = member ? member->getUId() : 0;
    engine::log("ItemSelectUILayer: items for member %d have no screen yet", _shownUid);
}
