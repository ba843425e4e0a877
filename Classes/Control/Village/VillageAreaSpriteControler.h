/*
 * Holds a map area as a rectangle in tile units, with a type number that decides whether the area
 * has a look and which id it answers to. An area is created empty and becomes usable through
 * initWithMapValue(), which fills the rectangle that the tile test and the random draw read.
 */
#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"
#include "engine/Value.h"

// An invisible rectangle that story scripts, tasks and wandering NPCs use as a place.
class VillageAreaSpriteControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageAreaSpriteControler)
    std::string getKind() const override { return "VillageArea"; }
    void initSprite(int spriteId, int spriteType) override;
    void visibleUpdate() override;

    virtual engine::Rect getArea() const { return _area; }
    virtual void setArea(const engine::Rect& r) { _area = r; }
    virtual int getType() const { return _type; }
    virtual void setType(int t) { _type = t; }
    virtual int getNpcId() const { return _npcId; }
    virtual void setNpcId(int id) { _npcId = id; }

    void initWithMapValue(const engine::ValueMap& object, float x, float y);
    int getAreaUId() const;
    bool isTileCoordInArea(const engine::Vec2& tile) const;
    engine::Vec2 getRandomPosition() const;

protected:
    VillageAreaSpriteControler() = default;
    engine::Rect _area;
    int _type = 0;
    int _npcId = 0;
};
