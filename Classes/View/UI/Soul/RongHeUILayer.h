#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

class HunshiDataManager;

// The least fusion screen until its own screen exists: a show names the
// member, and nothing opens.
class RongHeUILayer : public engine::Ref {
    GAME_SINGLETON(RongHeUILayer);
    void show(HunshiDataManager* member);
    int getShownUid() const { return _shownUid; }

private:
    RongHeUILayer() = default;
    int _shownUid = 0;
};
