#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// The least soul-master detail pop-up until its own screen exists: a show
// names the row it was asked for, and nothing opens.
class HunShiInfoUILayer : public engine::Ref {
    GAME_SINGLETON(HunShiInfoUILayer);
    void show(int hunshiKid);
    int getShownKid() const { return _shownKid; }

private:
    HunShiInfoUILayer() = default;
    int _shownKid = 0;
};
