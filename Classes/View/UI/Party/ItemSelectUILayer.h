#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

class HunshiDataManager;

// The least item chooser for a party member until its own screen exists: a
// show names the member, and nothing opens.
class ItemSelectUILayer : public engine::Ref {
    GAME_SINGLETON(ItemSelectUILayer);
    void show(HunshiDataManager* member);
    int getShownUid() const { return _shownUid; }

private:
    ItemSelectUILayer() = default;
    int _shownUid = 0;
};
