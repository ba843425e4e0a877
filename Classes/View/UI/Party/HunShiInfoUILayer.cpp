#include "View/UI/Party/HunShiInfoUILayer.h"

#include "engine/Log.h"

void HunShiInfoUILayer::show(int hunshiKid) {
    _shownKid = hunshiKid;
    engine::log("HunShiInfoUILayer: soul master %d has no screen yet", hunshiKid);
}
