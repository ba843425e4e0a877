#include "View/UI/Party/WuHunInfoUILayer.h"

#include "engine/Log.h"

void WuHunInfoUILayer::show(int wuhunKid, int zOrder) {
    _shownKid = wuhunKid;
    engine::log("WuHunInfoUILayer: martial soul %d (z-order %d) has no screen yet", wuhunKid, zOrder);
}
