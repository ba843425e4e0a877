#include "View/UI/Soul/RongHeUILayer.h"

#include "Data/Role/HunshiDataManager.h"
#include "engine/Log.h"

void RongHeUILayer::show(HunshiDataManager* member) {
    _shownUid = member ? member->getUId() : 0;
    engine::log("RongHeUILayer: fusion of member %d has no screen yet", _shownUid);
}
