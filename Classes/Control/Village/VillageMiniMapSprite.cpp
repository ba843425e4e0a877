/*
 * Builds the small marker that stands for an actor on the mini map. The actor's type picks the
 * picture once, at creation; a type without a picture, or no actor, still gives a usable marker
 * that shows nothing. Task and face icons are separate children, replaced whole at each change.
 * Positions come in map pixels and are scaled as they are set.
 */
#include "Control/Village/VillageMiniMapSprite.h"

#include <new>

#include "Control/Village/VillageAreaSpriteControler.h"
#include "Control/Village/VillageExitControler.h"
#include "Control/Village/VillageSpriteControler.h"
#include "engine/Director.h"
#include "engine/Log.h"

using engine::Vec2;

VillageMiniMapSprite* VillageMiniMapSprite::createWithSprite(VillageSpriteControler* actor, float cellWidth,
                                                             float cellHeight, float scale) {
    auto* s = new (std::nothrow) VillageMiniMapSprite();
    if (s && s->initWithSprite(actor, cellWidth, cellHeight, scale)) {
        // The marker is handed over autoreleased, so the caller has to add or retain it to keep
        // it. A failed init deletes it and gives null.
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool VillageMiniMapSprite::initWithSprite(VillageSpriteControler* actor, float cellWidth, float cellHeight,
                                          float scale) {
    if (!engine::Sprite::init()) return false;
    _spriteType = actor ? actor->getSpriteType() : 0;
    _miniMapScale = scale;
    _cellWidth = cellWidth;
    _cellHeight = cellHeight;
    // Comes last because it reads the type and cell size stored above.
    addMarkerImage(actor);
    return true;
}

engine::Texture2D* VillageMiniMapSprite::sheet() {
    return engine::Director::getInstance()->getTextureCache()->addImage(kSheetFile);
}

engine::Sprite* VillageMiniMapSprite::createIcon(engine::Texture2D* sheetTexture, int cell, float width,
                                                 float height) {
    // Cells lie side by side in one row, so cell 7 starts at x = 56. The step stays 8 whatever
    // width is asked for.
    engine::Rect region(float(kCellStride * cell), 0, width, height);
    engine::Sprite* s = sheetTexture ? engine::Sprite::createWithTexture(sheetTexture, region) : nullptr;
    // A missing sheet gives a blank sprite, so callers can add the result without a test.
    return s ? s : engine::Sprite::create();
}

engine::Sprite* VillageMiniMapSprite::createIcon(int cell, float width, float height) {
    return createIcon(sheet(), cell, width, height);
}

void VillageMiniMapSprite::addMarkerImage(VillageSpriteControler* actor) {
    if (!actor) return;
    engine::Node* image = nullptr;
    switch (_spriteType) {
        case SpriteType_Player: image = createIcon(Cell_Player, _cellWidth, _cellHeight); break;
        case SpriteType_Npc: image = createIcon(Cell_Npc, _cellWidth, _cellHeight); break;
        case SpriteType_Chest: image = createIcon(Cell_Chest, _cellWidth, _cellHeight); break;
        case SpriteType_Exit: {
            // An actor that is not a VillageExitControler is drawn as a plain exit of one tile.
            auto* exit = dynamic_cast<VillageExitControler*>(actor);
            int cell = exit && exit->isToOtherArea() ? Cell_ExitToOtherArea : Cell_Exit;
            auto* frame = engine::Scale9Sprite::create(kSheetFile);
            if (!frame) break;
            if (frame->getSprite()) frame->getSprite()->setTextureRect(
                engine::Rect(float(kCellStride * cell), 0, _cellWidth, _cellHeight));
            // One cell is stretched over the whole exit: 3 by 1 tiles with cells of 6 by 6 give a
            // frame of 18 by 6.
            engine::Size tiles = exit ? exit->getExitSize() : engine::Size(1, 1);
            frame->setContentSize(engine::Size(tiles.width * _cellWidth, tiles.height * _cellHeight));
            // The tag keeps the chosen cell, so the kind of exit can be read back from the
            // picture.
            frame->setTag(cell);
            image = frame;
            break;
        }
        case SpriteType_Area: {
            auto* area = dynamic_cast<VillageAreaSpriteControler*>(actor);
            // Types other than 1, 2 and 9 get no picture.
            int type = area ? area->getType() : 0;
            if (type == 1) image = engine::Sprite::create("cundangdianIcon.png");
            else if (type == 2) image = engine::Sprite::create("mingxiangdianIcon.png");
            else if (type == 9) {
                image = engine::Sprite::create("face2_6.png");
                if (image) image->setScale(kFaceIconScale);
            }
            break;
        }
        default: break;
    }
    if (!image) return;
    addChild(image);
    _markerImage = image;
}

// At a scale of 0.125, (80, 160) becomes (10, 20). A scale changed later takes effect only at the
// next call.
void VillageMiniMapSprite::setPosition(const Vec2& p) { engine::Sprite::setPosition(p * _miniMapScale); }

void VillageMiniMapSprite::showTaskIcon(int iconId) {
    // The old icon goes first, so icons do not pile up; an id of 0 therefore just removes it.
    if (_taskIcon) {
        _taskIcon->removeFromParent();
        _taskIcon = nullptr;
    }
    if (iconId == 0) return;
    engine::Sprite* icon = engine::Sprite::create("taskIcon" + std::to_string(iconId) + ".png");
    // A missing picture leaves a blank icon in place, so the lines below have a sprite to work on.
    if (!icon) icon = engine::Sprite::create();
    icon->setScale(kTaskIconScale);
    addChild(icon, 10);
    _taskIcon = icon;
}

void VillageMiniMapSprite::showDefaultFaceIcon(int face) {
    if (_faceIcon) {
        _faceIcon->removeFromParent();
        _faceIcon = nullptr;
    }
    if (face == 0) return;
    engine::Sprite* icon = engine::Sprite::create("face2_" + std::to_string(face) + ".png");
    if (!icon) icon = engine::Sprite::create();
    icon->setScale(kFaceIconScale);
    // One cell height above the marker's origin, and drawn over the picture because of the order
    // 10 below.
    icon->setPosition(Vec2(0, _cellHeight));
    addChild(icon, 10);
    _faceIcon = icon;
}

void VillageMiniMapSprite::setDefaultFaceIconVisible(bool visible) {
    // Acts only on the present icon and is not remembered: the next showDefaultFaceIcon makes a
    // new, visible one.
    if (_faceIcon) _faceIcon->setVisible(visible);
}
