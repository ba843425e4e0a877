/*
 * Lets plot code that needs a PlotMapStage run without a real map. Commands do nothing and queries
 * return fixed values, so no call changes what a later one answers; a test that needs state keeps
 * it in its own subclass.
 */
#pragma once
#include <string>

#include "Control/Plot/PlotMapStage.h"

// A field map with no actors that takes every request and answers neutrally;
// a double overrides only what it watches or must answer otherwise.
class QuietMapStage : public PlotMapStage {
public:
    // Null for whatever type and id are asked, so code that needs an actor must get it from an
    // override.
    PlotMapActor* getVillageSprite(int, int) override { return nullptr; }
    engine::Vec2 getPlayerTileCoord() override { return {}; }
    int getPlayerFace() override { return 0; }
    // Tile and position share the same numbers here: tile (3,4) comes back as (3,4), with no tile
    // size applied.
    engine::Vec2 positionForTileCoord(const engine::Vec2& t) override { return t; }
    void setPlayerControlType(int) override {}
    void stopPlayerWalk() override {}
    void viewpointUpdate() override {}
    void setViewpointFollow(bool) override {}
    engine::Node* getStageNode() override { return nullptr; }
    engine::Vec2 tileMapToWorld(const engine::Vec2& p) override { return p; }
    void storeSpriteState(int, int, bool) override {}
    void setSpriteTileCollide(int, bool) override {}
    int getMapId() override { return 0; }
    int getExitAniSpriteId(int) override { return 0; }
    void changeMap(int) override {}
    void setPlayerGuideIconVisible(bool) override {}
    void addTouchFilter() override {}
    void removeTouchFilter() override {}
    void setSpriteIconVisible(bool) override {}
    void setMainUiVisible(bool) override {}
    int getNpcBranchTaskKeyId(int) override { return 0; }
    int getNpcTalkSound(int) override { return 0; }
};
