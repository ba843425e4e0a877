#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// The least martial-soul detail pop-up until its own screen exists: a show
// names the row and the z-order it was asked for, and nothing opens.
class WuHunInfoUILayer : public engine::Ref {
    GAME_SINGLETON(WuHunInfoUILayer);
    void show(int wuhunKid, int zOrder);
    int getShownKid() const { return _shownKid; }

private:
    WuHunInfoUILayer() = default;
    int _shownKid = 0;
};
