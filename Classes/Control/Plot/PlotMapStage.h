#pragma once
#include <string>

#include "engine/Geometry.h"

class IArenaDataManager;
namespace engine {
class Node;
}

// What a map actor offers the story's map effects.
class PlotMapActor {
public:
    virtual ~PlotMapActor() = default;
    // The node the timed effects run on.
    virtual engine::Node* getActorNode() = 0;
    // Walks to the point along tiles, or is placed when speedScale is 0; posts
    // "toplace" (sprite type, uid) on arrival either way.
    virtual void moveToPosition(const engine::Vec2& target, float speedScale, int face, bool faceReversed) = 0;
    virtual void setActorVisible(bool visible) = 0;
    // The face from the actor towards a tile.
    virtual int faceToPosition(const engine::Vec2& tileCoord) = 0;
    virtual void setActionState(int actionState, int face) = 0;
    // An emotion icon; the actor posts "face" (sprite type, uid) when it ends.
    virtual void showFaceIcon(int iconId) = 0;
    virtual void hideFaceIcon() = 0;
    // The speech-bubble anchor in the tile map's node space.
    virtual engine::Vec2 getBubbleDialogNodePosition() = 0;
    virtual void playAnimation(const std::string& name) = 0;
};

// What the field map must provide for story-commanded effects. PlotVillageStage
// answers it from VillageMapControler; tests install doubles with setStage.
class PlotMapStage {
public:
    static PlotMapStage* getStage();
    // Not retained: the field map clears it before it goes.
    static void setStage(PlotMapStage* stage);

    virtual ~PlotMapStage() = default;
    // Player (type 1), NPC 2, obstacle tile 5, temporary NPC 7 or effect 8 of the current map.
    virtual PlotMapActor* getVillageSprite(int spriteType, int id) = 0;
    virtual engine::Vec2 getPlayerTileCoord() = 0;
    virtual int getPlayerFace() = 0;
    virtual engine::Vec2 positionForTileCoord(const engine::Vec2& tileCoord) = 0;
    virtual void setPlayerControlType(int type) = 0;
    virtual void stopPlayerWalk() = 0;
    virtual void viewpointUpdate() = 0;
    virtual void setViewpointFollow(bool follow) = 0;
    // The controller layer: shakes move it, trains time on it.
    virtual engine::Node* getStageNode() = 0;
    virtual engine::Vec2 tileMapToWorld(const engine::Vec2& nodePoint) = 0;
    // Kept in the player's world flags so the state outlives the map.
    virtual void storeSpriteState(int spriteType, int id, bool visible) = 0;
    // An obstacle tile blocks its tiles again, or frees and announces them.
    virtual void setSpriteTileCollide(int uid, bool blocking) = 0;
    virtual int getMapId() = 0;
    virtual int getExitAniSpriteId(int exitId) = 0;
    virtual void changeMap(int exitId) = 0;
    virtual void setPlayerGuideIconVisible(bool visible) = 0;
    virtual void addTouchFilter() = 0;
    virtual void removeTouchFilter() = 0;
    // Guide arrow and task icons of exits, NPCs and areas; NPCs stand while hidden.
    virtual void setSpriteIconVisible(bool visible) = 0;
    virtual void setMainUiVisible(bool visible) = 0;
    // The key id of the NPC's current branch task, 0 when none.
    virtual int getNpcBranchTaskKeyId(int npcUid) = 0;
    // The NPC's talk sound when its sound state is on, else 0.
    virtual int getNpcTalkSound(int npcUid) = 0;
    // The NPC's map entry names a talk script of its own (pEventTalk<uid>.json): a file the game
    // needs. An NPC that names none may have one or not.
    virtual bool npcNamesTalk(int npcUid) { return false; }

    // For the story's map commands. The defaults answer false (this map cannot):
    // the command then logs it and goes on instead of waiting for a reply.
    // "tempnpc" / "tempeffect" follow under the map's timing rules.
    virtual bool showTempNpc(int npcId, int spriteId, bool visible, int x, int y, int face, int positionMode,
                             float speedScale, bool immediately) { return false; }
    virtual bool showTempEffect(int effectId, int spriteId, bool visible, int x, int y, int face, int positionMode,
                                float speedScale, int loop, bool immediately) { return false; }
    // The camera to the tile ((-1, -1) the player); "screenmove" when over, never when immediate.
    virtual bool setViewpoint(const engine::Vec2& tileCoord, bool stop, float speedScale, bool immediately) {
        return false;
    }
    // The area map scrolls to the map's centre; "areamapmove" when over, never when immediate.
    virtual bool moveAreaMapToCenter(int mapId, bool immediately) { return false; }
    // The joystick lesson: ring on the tile, field input on, the hero in lesson mode; and back.
    virtual bool teachJoystickBegin(const engine::Vec2& tileCoord) { return false; }
    virtual void teachJoystickEnd() {}
    // Puts up (state 1) or removes the touchable tutorial marker registered under the name.
    virtual bool addTeachNode(int state, const std::string& name, int x, int y) { return false; }
    // Leaves the arena for its entry map (exit entry map x 100 + 1).
    virtual bool iArenaExit(IArenaDataManager* arena) { return false; }
};
