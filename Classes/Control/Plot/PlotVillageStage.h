#pragma once
#include <map>
#include <utility>

#include "Control/Plot/PlotMapEffects.h"
#include "Control/Plot/PlotMapStage.h"

class VillageMapControler;
class VillageSpriteControler;

// The field map as the story's stage: every call looks the current
// VillageMapControler up, so the stage outlives map changes and works
// (doing nothing) while no map exists. Installed once by the story manager.
class PlotVillageStage : public PlotMapStage {
public:
    static void install();
    static void uninstall();
    // The effects of the installed stage, or null: the field map's arrival plays through them.
    static PlotMapEffects* installedEffects();

    PlotVillageStage();
    ~PlotVillageStage() override;

    PlotMapActor* getVillageSprite(int spriteType, int id) override;
    engine::Vec2 getPlayerTileCoord() override;
    int getPlayerFace() override;
    engine::Vec2 positionForTileCoord(const engine::Vec2& tileCoord) override;
    void setPlayerControlType(int type) override;
    void stopPlayerWalk() override;
    void viewpointUpdate() override;
    void setViewpointFollow(bool follow) override {}
    engine::Node* getStageNode() override;
    engine::Vec2 tileMapToWorld(const engine::Vec2& nodePoint) override;
    void storeSpriteState(int spriteType, int id, bool visible) override;
    void setSpriteTileCollide(int uid, bool blocking) override;
    int getMapId() override;
    int getExitAniSpriteId(int exitId) override;
    void changeMap(int exitId) override;
    void setPlayerGuideIconVisible(bool visible) override;
    void addTouchFilter() override;
    void removeTouchFilter() override;
    void setSpriteIconVisible(bool visible) override;
    void setMainUiVisible(bool visible) override {}
    int getNpcBranchTaskKeyId(int npcUid) override;
    int getNpcTalkSound(int npcUid) override;
    bool npcNamesTalk(int npcUid) override;
    bool showTempNpc(int npcId, int spriteId, bool visible, int x, int y, int face, int positionMode, float speedScale,
                     bool immediately) override;
    bool showTempEffect(int effectId, int spriteId, bool visible, int x, int y, int face, int positionMode,
                        float speedScale, int loop, bool immediately) override;
    bool setViewpoint(const engine::Vec2& tileCoord, bool stop, float speedScale, bool immediately) override;
    // Only an open area map with its screen can scroll and answer.
    bool moveAreaMapToCenter(int mapId, bool immediately) override;
    // Needs the hero and the field input layer: without them no step could answer.
    bool teachJoystickBegin(const engine::Vec2& tileCoord) override;
    void teachJoystickEnd() override;
    bool addTeachNode(int state, const std::string& name, int x, int y) override;
    bool iArenaExit(IArenaDataManager* arena) override;

    PlotMapEffects* getEffects() { return &_effects; }

private:
    // One map actor seen through the story's actor interface; refreshed on every lookup.
    class Actor : public PlotMapActor {
    public:
        VillageSpriteControler* sprite = nullptr;
        engine::Node* getActorNode() override;
        void moveToPosition(const engine::Vec2& target, float speedScale, int face, bool faceReversed) override;
        void setActorVisible(bool visible) override;
        int faceToPosition(const engine::Vec2& tileCoord) override;
        void setActionState(int actionState, int face) override;
        void showFaceIcon(int iconId) override;
        void hideFaceIcon() override;
        engine::Vec2 getBubbleDialogNodePosition() override;
        void playAnimation(const std::string& name) override;
    };
    std::map<std::pair<int, int>, Actor> _actors;
    PlotMapEffects _effects;
};
