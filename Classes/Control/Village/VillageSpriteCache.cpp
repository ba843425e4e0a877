/*
 * Keeps spare display nodes in queues, one per look row, for actors to take and give back.
 * addSprite builds ahead, getSprite takes the longest-waiting node or builds one, and setSprite
 * accepts a returned one. A node holds one reference for as long as it is pooled.
 */
#include "Control/Village/VillageSpriteCache.h"

#include "Data/Prototype/PrototypeRecords.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

// The 10 is a starting bucket count, not ten pools.
VillageSpriteCache::VillageSpriteCache() : _pools(10) {}

VillageSpriteCache::~VillageSpriteCache() { removeSprites(); }

engine::Node* VillageSpriteCache::createSprite(VillageSpriteData* data) {
    if (!data) return nullptr;
    const std::string& file = data->getFileName();
    engine::Node* node = nullptr;
    switch (data->getFileType()) {
        case 1: node = engine::Sprite::create(file); break;
        case 2: node = engine::CSLoader::createNode(file); break;
        case 3: node = engine::SkeletonAnimation::createWithJsonFile(file + ".json", file + ".atlas", 1.0f); break;
        case 4:
            // The armature's data has to be registered before it can be created by name.
            engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(file + ".ExportJson");
            node = engine::armature::Armature::create(file);
            break;
        default: break;
    }
    if (!node)
        engine::log("VillageSprite %d: no display node from \"%s\" (file type %d), shown as nothing",
                    data->getKeyId(), file.c_str(), data->getFileType());
    return node;
}

void VillageSpriteCache::addSprite(VillageSpriteData* data) {
    if (!data) return;
    auto& pool = _pools[data->getKeyId()];
    // Since the test is "greater than", a pool of 50 still takes one more; at 51 it refuses.
    if (pool.size() > kPoolCap) return;
    if (auto* node = createSprite(data)) {
        node->retain();
        pool.push_back(node);
    }
}

engine::Node* VillageSpriteCache::getSprite(VillageSpriteData* data) {
    if (!data) return nullptr;
    auto& pool = _pools[data->getKeyId()];
    if (pool.empty()) addSprite(data);
    if (pool.empty()) return nullptr;
    engine::Node* node = pool.front();
    pool.pop_front();
    // The pool's reference becomes the autoreleased one, so a caller that keeps the node must
    // retain it right away.
    node->autorelease();
    return node;
}

// The pool takes its own reference and the giver still has to release his. The cap does not apply
// here. The row must be the one the node was made from, or another look would be handed out under
// its key.
void VillageSpriteCache::setSprite(VillageSpriteData* data, engine::Node* node) {
    if (!data || !node) return;
    node->retain();
    _pools[data->getKeyId()].push_back(node);
}

void VillageSpriteCache::removeSprites() {
    // The pools are moved aside first, so the members are already empty while nodes are being
    // released.
    auto pools = std::move(_pools);
    _pools.clear();
    for (auto& kv : pools)
        for (auto* node : kv.second) node->release();
}

size_t VillageSpriteCache::getPoolSize(int keyId) const {
    // Uses find because operator[] would create an empty pool and is not available in a const
    // method.
    auto it = _pools.find(keyId);
    return it == _pools.end() ? 0 : it->second.size();
}
