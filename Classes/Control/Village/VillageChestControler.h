/*
 * Adds an opened flag and named animations, looped or played once, to a field actor. open() is the
 * path that can grant items, while setIsOpened() changes only the flag and the pose.
 */
#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"

// A treasure chest; opening it the first time grants its "VillageChest" row.
class VillageChestControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageChestControler)
    std::string getKind() const override { return "VillageChest"; }
    void initSprite(int spriteId, int spriteType) override;

    void open();
    bool getIsOpened() const { return _isOpened; }
    void setIsOpened(bool opened);
    void setAnimation(const std::string& name, bool loop);
    using VillageSpriteControler::setAnimation;

protected:
    VillageChestControler() = default;
    bool _isOpened = false;
};
