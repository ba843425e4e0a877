#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// The least soul-spirit detail pop-up until its own screen exists: a show
// names the row, and nothing opens.
class HunLingInfoUILayer : public engine::Ref {
    GAME_SINGLETON(HunLingInfoUILayer);
    void show(int hunlingKid);
    int getShownKid() const { return _shownKid; }

private:
    HunLingInfoUILayer() = default;
    int _shownKid = 0;
};
