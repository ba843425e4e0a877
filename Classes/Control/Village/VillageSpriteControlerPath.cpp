// The tile path search of a move order and the player's path markers.
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteControler.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"

using engine::Vec2;

ShortestPathSearch& VillageSpriteControler::pathSearch() {
    // Built on the first call and then reused, so a new search must not start while steps of the
    // last one are still being read.
    static ShortestPathSearch search;
    return search;
}

bool VillageSpriteControler::searchShortestPath(const Vec2& from, const Vec2& to, int limit) {
    engine::safeRelease(_shortesStep);
    // The old path goes before anything can fail, so a false result leaves no steps to walk.
    _pathSteps.clear();
    auto* map = VillageMapControler::current();
    if (!map) return false;
    engine::Size size = map->getMapSize();
    ShortestPathSearch& search = pathSearch();
    // A non-null end need not be the target: the path may stop short of it, which is what the
    // reachedTarget test below logs.
    ShortestPathStep* end = search.runOnGrid(from, to, limit, int(size.width), int(size.height),
                                             [this](int x, int y) { return isPathBlockedAtTileCoord(Vec2(x, y)); });
    if (ShortestPathStep* closest = search.getClosestStep()) {
        // Copied because clearLists ends the life of the search's own steps. It is kept even when
        // the search fails, so the caller can still ask for the closest tile.
        _shortesStep = ShortestPathStep::createWithPosition(closest->getPosition());
        _shortesStep->setGScore(closest->getGScore());
        _shortesStep->setHScore(closest->getHScore());
        _shortesStep->retain();
    }
    if (!end) {
        search.clearLists();
        return false;
    }
    if (!search.reachedTarget()) engine::log("searchCount111=%d", search.getExpansions());
    // The path is copied out before the lists go, so nothing reads a freed step.
    constructPathAndStartAnimationFromStep(end);
    search.clearLists();
    return true;
}

bool VillageSpriteControler::isPathBlockedAtTileCoord(const Vec2& tile) const {
    auto* map = VillageMapControler::current();
    // Without a map every tile counts as blocked.
    return !map || !map->isWalkableTileCoord(tile, const_cast<VillageSpriteControler*>(this));
}

void VillageSpriteControler::constructPathAndStartAnimationFromStep(ShortestPathStep* step) {
    _pathSteps.clear();
    std::vector<ShortestPathStep*> reversed;
    // Walks the parent links back from the end and stops at the step without a parent, the start
    // tile, which is left out. For start A, then B and C, this collects C, B and the loop below
    // stores B, C.
    for (ShortestPathStep* s = step; s && s->getParent(); s = s->getParent()) {
        auto* copy = ShortestPathStep::createWithPosition(s->getPosition());
        copy->setGScore(s->getGScore());
        copy->setHScore(s->getHScore());
        reversed.push_back(copy);
    }
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) _pathSteps.pushBack(*it);
    setMainUIVisible(false);
    // The markers are laid out from the full path before the walk starts.
    showPath();
    walkAction();
}

void VillageSpriteControler::showPath() {
    if (_spriteType != SpriteType_Player) return;
    clearPath();
    auto* map = VillageMapControler::current();
    if (!map) return;
    for (size_t i = 0; i < _pathSteps.size(); ++i) {
        ShortestPathStep* step = _pathSteps.at(i);
        engine::Node* marker = nullptr;
        int kind = 2;
        // Only the last step gets the animated mark and kind 1; a path of three steps has kinds 2,
        // 2, 1.
        if (i + 1 == _pathSteps.size()) {
            kind = 1;
            engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("dianji.ExportJson");
            auto* mark = engine::armature::Armature::create("dianji");
            if (mark) mark->getAnimation()->play("Animation1");
            marker = mark;
        } else {
            marker = engine::Sprite::create("dianji_path.png");
        }
        if (!marker) marker = engine::Node::create();  // a missing picture still keeps the markers in step
        map->addWalkPath(marker, step->getPosition(), kind);
        // One marker per step in walking order, which is why removePathSprite can take the front
        // one.
        _pathSprites.pushBack(marker);
    }
}

void VillageSpriteControler::removePathSprite() {
    engine::Node* first = _pathSprites.front();
    if (!first) return;
    // Detached from the map while the list still holds it; erasing comes after.
    first->removeFromParent();
    _pathSprites.erase(0);
}

void VillageSpriteControler::clearPath() {
    // The markers are children of the map, so clearing the list alone would leave them on screen.
    for (auto* marker : _pathSprites) marker->removeFromParent();
    _pathSprites.clear();
}
