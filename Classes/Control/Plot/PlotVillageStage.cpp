/*
 * Carries the story's requests to whichever VillageMapControler is current when the call arrives.
 * Methods that need the map look it up afresh and, when there is none, do nothing or give a
 * neutral answer such as null, zero or false. Sprites go out wrapped in small Actor adapters,
 * which are cached by type and id and forward to the sprite's controller. One file-local owner
 * holds the stage; install() registers it with PlotMapStage, and uninstall() withdraws that
 * registration before destroying it.
 */
#include "Control/Plot/PlotVillageStage.h"

#include <memory>

#include "Base/Event/VillageEvents.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Village/VillageControler.h"
#include "Control/Village/VillageExitControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Control/Village/VillageNpcControler.h"
#include "Control/Village/VillagePlayerControler.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Control/Village/VillageTempEffectControler.h"
#include "Control/Village/VillageTempNpcControler.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"
#include "engine/TMXTiledMap.h"

namespace {
// The owner is built on the first call, so no other static's initialisation can reach it too
// early.
std::unique_ptr<PlotVillageStage>& installed() {
    static std::unique_ptr<PlotVillageStage> stage;
    return stage;
}
VillageMapControler* map() { return VillageMapControler::current(); }
}  // namespace

// A repeated call keeps the existing stage, because replacing it would invalidate the effects and
// actors already handed out.
void PlotVillageStage::install() {
    if (installed()) return;
    installed() = std::make_unique<PlotVillageStage>();
    PlotMapStage::setStage(installed().get());
}

void PlotVillageStage::uninstall() {
    if (!installed()) return;
    // Only this stage's own registration is withdrawn, so a different stage set later stays in
    // place. It must happen before the reset, or getStage() would return a destroyed object.
    if (PlotMapStage::getStage() == installed().get()) PlotMapStage::setStage(nullptr);
    installed().reset();
}

// The pointer belongs to the installed stage and dies with uninstall(), so look it up again rather
// than keep it.
PlotMapEffects* PlotVillageStage::installedEffects() { return installed() ? installed()->getEffects() : nullptr; }

// The field map itself answers the story running, posts the arrival notices and ends the arrival.
PlotVillageStage::PlotVillageStage() : _effects(this, false) {}

PlotVillageStage::~PlotVillageStage() {
    if (auto* m = map()) m->stopAllActionsByTag(PlotMapEffects::Train);
}

// The type picks the collection and the id picks the entry in it: SpriteType_Npc with id 17 reads
// the NPC map at 17 and uses the adapter cached under that pair. An unlisted type or an absent
// sprite gives null, and no adapter is created for it.
PlotMapActor* PlotVillageStage::getVillageSprite(int spriteType, int id) {
    VillageMapControler* m = map();
    if (!m) return nullptr;
    VillageSpriteControler* sprite = nullptr;
    switch (spriteType) {
        // The player's id is forced to 0, so that whatever id the story passes, all player lookups
        // share one cached adapter.
        case SpriteType_Player: sprite = m->getVillagePlayerControler(); id = 0; break;
        case SpriteType_Npc: sprite = m->getNpcMap().at(id); break;
        case SpriteType_SpriteTile: sprite = m->getSpriteTileMap().at(id); break;
        case SpriteType_TempNpc: sprite = m->getTempNpcMap().at(id); break;
        case SpriteType_TempEffect: sprite = m->getTempEffectMap().at(id); break;
        default: break;
    }
    if (!sprite) return nullptr;
    // The first lookup creates the adapter. Inserting into a std::map never moves existing
    // entries, so adapters returned earlier keep their addresses. The sprite pointer inside is not
    // retained and is rewritten here on each lookup, so callers should fetch the actor again after
    // a map change instead of holding on to it.
    Actor& actor = _actors[{spriteType, id}];
    actor.sprite = sprite;
    return &actor;
}

engine::Vec2 PlotVillageStage::getPlayerTileCoord() {
    VillageMapControler* m = map();
    return m && m->getVillagePlayerControler() ? m->getVillagePlayerControler()->getTileCoord() : engine::Vec2();
}

int PlotVillageStage::getPlayerFace() {
    VillageMapControler* m = map();
    return m && m->getVillagePlayerControler() ? m->getVillagePlayerControler()->getFaceState() : 0;
}

engine::Vec2 PlotVillageStage::positionForTileCoord(const engine::Vec2& tile) {
    return map() ? map()->positionForTileCoord(tile) : engine::Vec2();
}

void PlotVillageStage::setPlayerControlType(int type) {
    if (map() && map()->getVillagePlayerControler()) map()->getVillagePlayerControler()->setControlType(type);
}

// Shown again only outside a story: the story's end shows it, recomputed.
void PlotVillageStage::setPlayerGuideIconVisible(bool visible) {
    VillageMapControler* m = map();
    if (!m || !m->getVillagePlayerControler()) return;
    m->getVillagePlayerControler()->setMainTaskGuideIconVisible(visible && !m->getIsEventRunning());
}

void PlotVillageStage::stopPlayerWalk() {
    if (map() && map()->getVillagePlayerControler()) map()->getVillagePlayerControler()->stopWalk();
}

void PlotVillageStage::viewpointUpdate() {
    if (map()) map()->viewpointUpdate();
}

// Null while no map exists, so callers must check before they run actions on it.
engine::Node* PlotVillageStage::getStageNode() { return map(); }

engine::Vec2 PlotVillageStage::tileMapToWorld(const engine::Vec2& p) {
    VillageMapControler* m = map();
    return m && m->getTileMap() ? m->getTileMap()->convertToWorldSpace(p) : engine::Vec2();
}

// Writes to the player record and needs no map. Only NPCs and obstacle tiles are stored, as 1 for
// visible and 0 for hidden; for other types the call changes nothing.
void PlotVillageStage::storeSpriteState(int spriteType, int id, bool visible) {
    PlayerDataManager* player = VillageMapControler::playerRecord();
    if (!player) return;
    if (spriteType == SpriteType_Npc) player->setNpcState(id, visible ? 1 : 0);
    if (spriteType == SpriteType_SpriteTile) player->setSpriteTileState(id, visible ? 1 : 0);
}

// When freeing, the collision is removed before the event is pushed, so that listeners find the
// tiles already open.
void PlotVillageStage::setSpriteTileCollide(int uid, bool blocking) {
    VillageMapControler* m = map();
    VillageSpriteTileControler* tile = m ? m->getSpriteTileMap().at(uid) : nullptr;
    if (!tile) return;
    if (blocking) {
        tile->setSpriteTileCollide();
    } else {
        tile->removeSpriteTileCollide();
        m->pushSpriteTileRemoveCollideEvent(tile);
    }
}

int PlotVillageStage::getMapId() { return map() ? map()->getMapId() : 0; }

int PlotVillageStage::getExitAniSpriteId(int exitId) {
    VillageExitControler* exit = map() ? map()->getExitMap().at(exitId) : nullptr;
    return exit ? exit->getAniSpriteId() : 0;
}

void PlotVillageStage::changeMap(int exitId) {
    if (map()) map()->changeMap(exitId);
}

void PlotVillageStage::addTouchFilter() {
    if (map()) map()->addTouchFilterUILayer();
}

void PlotVillageStage::removeTouchFilter() {
    if (map()) map()->removeTouchFilterUILayer();
}

void PlotVillageStage::setSpriteIconVisible(bool visible) {
    if (map()) map()->setSpriteIconVisible(visible);
}

// Follows map, NPC and current task in turn; a gap at any link gives 0, the same answer as having
// no task.
int PlotVillageStage::getNpcBranchTaskKeyId(int npcUid) {
    VillageNpcControler* npc = map() ? map()->getNpcMap().at(npcUid) : nullptr;
    BranchTaskItem* task = npc ? npc->getCurrentBranchTaskItem() : nullptr;
    return task ? task->getTaskId() : 0;
}

bool PlotVillageStage::npcNamesTalk(int npcUid) {
    VillageNpcControler* npc = map() ? map()->getNpcMap().at(npcUid) : nullptr;
    return npc && npc->namesTalk();
}

int PlotVillageStage::getNpcTalkSound(int npcUid) {
    VillageNpcControler* npc = map() ? map()->getNpcMap().at(npcUid) : nullptr;
    if (!npc || npc->getSoundState() != 1 || !npc->getSpriteData()) return 0;
    return npc->getSpriteData()->getSound();
}

// True says only that the map accepted the request, not that the NPC is already in place.
bool PlotVillageStage::showTempNpc(int npcId, int spriteId, bool visible, int x, int y, int face, int positionMode,
                                   float speedScale, bool immediately) {
    if (!map()) return false;
    map()->showTempNpc(npcId, spriteId, visible, float(x), float(y), face, positionMode, speedScale, immediately);
    return true;
}

bool PlotVillageStage::showTempEffect(int effectId, int spriteId, bool visible, int x, int y, int face,
                                      int positionMode, float speedScale, int loop, bool immediately) {
    if (!map()) return false;
    map()->showTempEffect(effectId, spriteId, visible, float(x), float(y), face, positionMode, speedScale, loop,
                          immediately);
    return true;
}

// Refused until the tile map is loaded. The scale is cut to a whole number, so 2.7 reaches the map
// as 2.
bool PlotVillageStage::setViewpoint(const engine::Vec2& tile, bool stop, float speedScale, bool immediately) {
    if (!map() || !map()->getTileMap()) return false;
    map()->setViewpoint(tile, stop, int(speedScale), immediately);
    return true;
}

// Asks isInstance() before getInstance(), so the area map is fetched only when it already exists.
// The hook must be set too, otherwise nothing could scroll.
bool PlotVillageStage::moveAreaMapToCenter(int mapId, bool immediately) {
    if (!map() || !VillageAreaMapControler::isInstance() || !VillageMiniMapControler::hooks().moveAreaMap)
        return false;
    VillageAreaMapControler::getInstance()->moveToMapCenter(mapId, immediately);
    return true;
}

// All conditions are tested before the first change, so a refusal leaves no half-started lesson.
// The tile is placed before the lesson mode begins.
bool PlotVillageStage::teachJoystickBegin(const engine::Vec2& tile) {
    VillageMapControler* m = map();
    if (!m || !m->getVillagePlayerControler() || !VillageControler::isInstance()) return false;
    m->addTeachJoystickTile(tile);
    m->teachJoystickBegin();
    return true;
}

// Undoes teachJoystickBegin() in reverse order: the lesson mode first, then the tile.
void PlotVillageStage::teachJoystickEnd() {
    if (!map()) return;
    map()->teachJoystickEnd();
    map()->removeTeachJoystickTile();
}

bool PlotVillageStage::addTeachNode(int state, const std::string& name, int x, int y) {
    if (!map() || !map()->getTileMap()) return false;
    map()->addTeachNode(state, name, x, y);
    return true;
}

bool PlotVillageStage::iArenaExit(IArenaDataManager* arena) {
    if (!map() || !arena) return false;
    // An arena never entered has no entry map: leaving it would build no map at all.
    int entry = arena->getInMapId();
    // The entry map needs a row in the VillageMap table before the current map is given up.
    if (!PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", entry)) {
        // The message says that the arena has no entry map with this id and that the player stays
        // on the current map.
        engine::log("竞技场没有入口地图(%d)，留在当前地图", entry);
        return false;
    }
    map()->iArenaExit(arena);
    return true;
}

// The adapter methods use the sprite unchecked, because getVillageSprite() fills it in before
// handing an adapter out.
engine::Node* PlotVillageStage::Actor::getActorNode() { return sprite; }

void PlotVillageStage::Actor::moveToPosition(const engine::Vec2& target, float speedScale, int face,
                                             bool faceReversed) {
    sprite->moveToPosition(target, int(speedScale), face, faceReversed ? 1 : 0, 0);
}

void PlotVillageStage::Actor::setActorVisible(bool visible) { sprite->setVisible(visible); }
int PlotVillageStage::Actor::faceToPosition(const engine::Vec2& tile) { return sprite->faceToPosition(tile); }
void PlotVillageStage::Actor::setActionState(int actionState, int face) { sprite->setActionState(actionState, face); }
void PlotVillageStage::Actor::showFaceIcon(int iconId) { sprite->showFaceIcon(iconId); }
void PlotVillageStage::Actor::hideFaceIcon() { sprite->hideFaceIcon(); }
engine::Vec2 PlotVillageStage::Actor::getBubbleDialogNodePosition() { return sprite->getBubbleDialogNodePosition(); }
void PlotVillageStage::Actor::playAnimation(const std::string& name) { sprite->setAnimation(name); }
