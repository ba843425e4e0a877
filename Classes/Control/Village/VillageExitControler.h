#pragma once
#include <string>
#include <vector>

#include "Control/Village/VillageSpriteControler.h"
#include "engine/Value.h"

// A rectangle of tiles that leads to another exit, or offers a choice of them.
class VillageExitControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageExitControler)
    std::string getKind() const override { return "VillageExit"; }
    void initSprite(int spriteId, int spriteType) override;
    void setAnimation(const std::string& name) override;
    void setSpriteScaleX(float sx) override;

    virtual engine::Rect getArea() const { return _area; }
    virtual void setArea(const engine::Rect& r) { _area = r; }
    virtual engine::Size getExitSize() const { return _exitSize; }
    virtual void setExitSize(const engine::Size& s) { _exitSize = s; }
    virtual int getToExitId() const { return _toExitId; }
    virtual void setToExitId(int id) { _toExitId = id; }
    virtual int getAniSpriteId() const { return _aniSpriteId; }
    virtual void setAniSpriteId(int id) { _aniSpriteId = id; }

    // False (and a log line) when the object has no usable exit id.
    bool initWithMapValue(const engine::ValueMap& object, float x, float y, engine::Node* parentLayer);
    bool isTileCoordInArea(const engine::Vec2& tile) const;
    std::vector<engine::Node*> getSpriteList() const { return _markers; }
    std::vector<int> getToExits() const { return _toExits; }
    // Whether a destination lies in another world area than the exit's map
    // (for a choice of destinations, any of them).
    bool isToOtherArea() const;
    void pushToExitEvent();
    void changeMap(int exitId);

protected:
    VillageExitControler() = default;
    ~VillageExitControler() override;
    engine::Rect _area;
    engine::Size _exitSize;
    int _toExitId = 0;
    int _aniSpriteId = 0;
    std::vector<engine::Node*> _markers;  // retained; children of the parent layer
    std::vector<int> _toExits;
};
