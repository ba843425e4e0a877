#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class Scale9Sprite;
}

// One map's tile on the area map: its nine-slice background, name, level
// range and the current main task's icon. Its origin is the tile's centre.
class VillageAreaMapSprite : public engine::Layer {
public:
    static constexpr float kTaskIconScale = 0.8f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr int kBlinkActionTag = 77;

    static VillageAreaMapSprite* createWithMapId(int mapId, float width, float height, int taskIcon);
    bool initWithMapId(int mapId, float width, float height, int taskIcon);
    std::string getKind() const override { return "VillageAreaMapSprite"; }

    void showTaskIcon(int taskIcon);
    // Fades out and in for as long as the tile lives.
    void runTargetAction();
    void targetActionOver(engine::Node* node);

    int getMapId() const { return _mapId; }
    engine::Scale9Sprite* getBackground() const { return _background; }
    engine::Node* getTaskIcon() const { return _taskIcon; }
    engine::Node* getNameText() const { return _nameText; }
    engine::Node* getLevelText() const { return _levelText; }

private:
    VillageAreaMapSprite() = default;
    int _mapId = 0;
    engine::Scale9Sprite* _background = nullptr;
    engine::Node* _taskIcon = nullptr;
    engine::Node* _nameText = nullptr;
    engine::Node* _levelText = nullptr;
};
