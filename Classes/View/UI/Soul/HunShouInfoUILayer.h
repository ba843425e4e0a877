#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// The least monster detail pop-up until its own screen exists: a show names
// the row it was asked for, and nothing opens.
class HunShouInfoUILayer : public engine::Ref {
    GAME_SINGLETON(HunShouInfoUILayer);
    void show(int hunshouKid);
    int getShownKid() const { return _shownKid; }

private:
    HunShouInfoUILayer() = default;
    int _shownKid = 0;
};
