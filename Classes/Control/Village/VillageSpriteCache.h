#pragma once
#include <deque>
#include <unordered_map>

#include "Base/Util/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class VillageSpriteData;

// Ready display nodes of map actors, pooled per "VillageSprite" row, so an
// actor scrolling onto the screen reads no file.
class VillageSpriteCache : public engine::Ref {
    GAME_SINGLETON_INIT(VillageSpriteCache);
    bool init() { return true; }

    // A pool grows by this call only while it holds no more than kPoolCap nodes.
    static constexpr size_t kPoolCap = 50;

    void addSprite(VillageSpriteData* data);
    // The caller owns the node (autoreleased); null when the look yields no node.
    engine::Node* getSprite(VillageSpriteData* data);
    void setSprite(VillageSpriteData* data, engine::Node* node);
    // One node of the row, not pooled; null for an unknown file type or a missing file.
    static engine::Node* createSprite(VillageSpriteData* data);
    void removeSprites();

    size_t getPoolSize(int keyId) const;

private:
    VillageSpriteCache();
    ~VillageSpriteCache() override;
    std::unordered_map<int, std::deque<engine::Node*>> _pools;  // one reference per node
};
