/*
 * Adds a blocking state to the general map sprite: the object remembers whether its tiles are
 * counted as blocked, and setting or removing the block goes by that memory. Calls that repeat
 * therefore leave the count balanced.
 */
#pragma once
#include <string>
#include <vector>

#include "Control/Village/VillageSpriteControler.h"

// An obstacle or scenery tile of the map; counted into the blocked tiles while it blocks.
class VillageSpriteTileControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageSpriteTileControler)
    bool init() override;
    std::string getKind() const override { return "VillageSpriteTile"; }

    void setOpacity(uint8_t o) override;
    void addSprite() override;
    void resetActionState() override;
    void setActionState(int action, int face) override;
    using VillageSpriteControler::setActionState;

    virtual int getTargetFlag() const { return _targetFlag; }
    virtual int getObsType() const { return _obsType; }
    virtual void setObsType(int t) { _obsType = t; }

    void setInitPosition(const engine::Vec2& p);
    const engine::Vec2& getInitPosition() const { return _initPosition; }
    // Declaring setActionState in this class would hide the base class's overloads of that name;
    // the using-declaration above keeps them callable beside this one.
    void setActionState(int action, int face, const std::string& aniName);
    const std::string& getAniName() const { return _aniName; }
    std::vector<int> getCollideTileIndex() const;
    // Idempotent: a tile counts once however often it is set or removed.
    void setSpriteTileCollide();
    void removeSpriteTileCollide();
    bool getIsCollideCounted() const { return _collideCounted; }
    void setTargetFlag(int flag);
    void destroy();

protected:
    VillageSpriteTileControler() = default;
    void applyTint();
    int _targetFlag = 0;
    int _obsType = 0;
    std::string _aniName;
    engine::Vec2 _initPosition;
    // Starts false, as a new tile has not been counted yet; it belongs to this object, not to the
    // grid.
    bool _collideCounted = false;
};
