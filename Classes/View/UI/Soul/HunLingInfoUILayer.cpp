#include "View/UI/Soul/HunLingInfoUILayer.h"

#include "engine/Log.h"

void HunLingInfoUILayer::show(int hunlingKid) {
    _shownKid = hunlingKid;
    engine::log("HunLingInfoUILayer: soul spirit %d has no screen yet", hunlingKid);
}
