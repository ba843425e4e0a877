#include "View/UI/Soul/HunShouInfoUILayer.h"

#include "engine/Log.h"

void HunShouInfoUILayer::show(int hunshouKid) {
    _shownKid = hunshouKid;
    engine::log("HunShouInfoUILayer: monster %d has no screen yet", hunshouKid);
}
