#pragma once
#include <string>

#include "Control/Controler/Village/VillageSpriteControler.h"
#include "engine/Vector.h"

class VillageNpcControler;

// The hero on the field map, as far as the map's build and walks need it.
class VillagePlayerControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillagePlayerControler)
    std::string getKind() const override { return "VillagePlayer"; }
    void initSprite(int spriteId, int spriteType) override;
    void moveOver() override;
    void stopWalk() override;

    void addTargetNpc(VillageNpcControler* npc);
    VillageNpcControler* getTargetNpc(int npcId) const;
    void removeTargetNpcs();

protected:
    VillagePlayerControler() = default;
    engine::Vector<VillageNpcControler*> _targetNpcs;
};
