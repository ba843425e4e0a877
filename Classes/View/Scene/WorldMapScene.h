#pragma once
#include "engine/Node.h"

// Pushed over the field to show the world map; popped when the player leaves it.
class WorldMapScene : public engine::Scene {
public:
    static WorldMapScene* create();
    bool initWorldMap();
    ~WorldMapScene() override;
    std::string getKind() const override { return "WorldMapScene"; }

private:
    WorldMapScene() = default;
};
