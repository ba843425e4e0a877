#pragma once
#include <string>

#include "engine/Sprite.h"

class VillageSpriteControler;
namespace engine {
class Texture2D;
}

// One actor's marker on the mini map: an empty sprite whose picture, task
// icon and face icon are children at its origin. The actor holds it and
// forwards its place, visibility and icons.
class VillageMiniMapSprite : public engine::Sprite {
public:
    static constexpr const char* kSheetFile = "miniMapTile.png";
    static constexpr int kCellStride = 8;
    enum Cell {
        Cell_Free = 0,
        Cell_SpriteTile = 4,
        Cell_Exit = 5,
        Cell_ExitToOtherArea = 6,
        Cell_Player = 7,
        Cell_Npc = 8,
        Cell_Chest = 9,
    };
    static constexpr float kTaskIconScale = 0.5f;
    static constexpr float kFaceIconScale = 0.3f;

    static VillageMiniMapSprite* createWithSprite(VillageSpriteControler* actor, float cellWidth, float cellHeight,
                                                  float scale);
    bool initWithSprite(VillageSpriteControler* actor, float cellWidth, float cellHeight, float scale);
    std::string getKind() const override { return "VillageMiniMapSprite"; }

    // Map pixels in, scaled by the mini map's scale.
    void setPosition(const engine::Vec2& p) override;
    using engine::Sprite::setPosition;
    void showTaskIcon(int iconId);
    void showDefaultFaceIcon(int face);
    void setDefaultFaceIconVisible(bool visible);

    // The sheet's cell of that number, of the given size; the sheet is read once.
    static engine::Sprite* createIcon(int cell, float width, float height);
    static engine::Sprite* createIcon(engine::Texture2D* sheet, int cell, float width, float height);
    static engine::Texture2D* sheet();

    int getSpriteType() const { return _spriteType; }
    engine::Node* getMarkerImage() const { return _markerImage; }
    engine::Node* getTaskIcon() const { return _taskIcon; }
    engine::Node* getFaceIcon() const { return _faceIcon; }
    float getminiMapScale() const { return _miniMapScale; }
    void setminiMapScale(float s) { _miniMapScale = s; }

private:
    VillageMiniMapSprite() = default;
    void addMarkerImage(VillageSpriteControler* actor);

    int _spriteType = 0;
    engine::Node* _markerImage = nullptr;
    engine::Node* _taskIcon = nullptr;
    engine::Node* _faceIcon = nullptr;
    float _miniMapScale = 1.0f;
    float _cellWidth = 0, _cellHeight = 0;
};
