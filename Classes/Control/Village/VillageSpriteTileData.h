#pragma once
#include <map>
#include <string>
#include <vector>

#include "Base/Util/JsonFileReader.h"
#include "Base/Util/Singleton.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Value.h"

// The tiles one look covers: what it blocks, where it is reached from, its box.
class VillageSpriteTileData : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(VillageSpriteTileData)
    bool init() { return true; }

    // False (and nothing kept) when "x" or "y" is missing or a list is not JSON. A number far past
    // every map is clamped with a line naming the record.
    bool decode(const engine::ValueMap& map, std::string* why = nullptr, const std::string& record = "");
    void encode(engine::ValueMap& map) const;

    virtual const engine::Vec2& getPositionOffset() const { return _positionOffset; }
    virtual void setPositionOffset(const engine::Vec2& v) { _positionOffset = v; }
    virtual const engine::Rect& getBoundingBox() const { return _boundingBox; }
    virtual void setBoundingBox(const engine::Rect& r) { _boundingBox = r; }
    const std::vector<engine::Vec2>& getCollideList() const { return _collideList; }
    const std::vector<engine::Vec2>& getAreaList() const { return _areaList; }
    // Toggles: an equal offset is removed, else the offset is appended.
    void addCollide(const engine::Vec2& v) { toggle(_collideList, v); }
    void addArea(const engine::Vec2& v) { toggle(_areaList, v); }

private:
    static void toggle(std::vector<engine::Vec2>& list, const engine::Vec2& v);
    engine::Vec2 _positionOffset;
    std::vector<engine::Vec2> _collideList;
    std::vector<engine::Vec2> _areaList;
    engine::Rect _boundingBox;
};

// "spriteTile.json", plain JSON, read once.
class VillageSpriteTileDataControler : public engine::Ref, public JsonFileReader {
    GAME_SINGLETON_MADE(VillageSpriteTileDataControler, new VillageSpriteTileDataControler(), instance->doLoadData());

    VillageSpriteTileData* getVillageSpriteTileData(int spriteId) const;
    size_t getCount() const { return _records.size(); }

private:
    VillageSpriteTileDataControler() = default;
    ~VillageSpriteTileDataControler() override;
    void doLoadData();
    std::map<int, VillageSpriteTileData*> _records;  // one reference each
};
