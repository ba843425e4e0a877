/*
 * Builds one map tile around its own centre: a stretched background, the map's name, a level range
 * if the data has one, and an optional task icon. The factory allocates and initialises the tile,
 * then hands it over autoreleased, so the caller must add it to a parent to keep it. The blink
 * runs on the tile itself and reaches its parts through cascading opacity.
 */
#include "View/UI/Hud/VillageAreaMapSprite.h"

#include <cstdio>
#include <new>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

using engine::Vec2;

namespace {
const engine::Color4B kTextColor(47, 54, 97, 255);
constexpr float kFontSize = 20.f;
constexpr float kNameDrop = 4.f;
constexpr int kTextZOrder = 9, kIconZOrder = 10;
}  // namespace

VillageAreaMapSprite* VillageAreaMapSprite::createWithMapId(int mapId, float width, float height, int taskIcon) {
    auto* s = new (std::nothrow) VillageAreaMapSprite();
    // A failed init deletes the half-built tile and returns null, so callers have to test the
    // result. Deleting null, after a failed allocation, does nothing.
    if (s && s->initWithMapId(mapId, width, height, taskIcon)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool VillageAreaMapSprite::initWithMapId(int mapId, float width, float height, int taskIcon) {
    if (!engine::Layer::init()) return false;
    _mapId = mapId;
    setContentSize(engine::Size(width, height));

    std::string picture = taskIcon != 0 ? "areaMapBottom2.png" : "areaMapBottom1.png";
    _background = engine::Scale9Sprite::create(picture);
    if (!_background) _background = engine::Scale9Sprite::create();
    engine::Size original = _background->getOriginalSize();
    // Keeps a border of 10 units unstretched on each side: of a 60 by 40 picture the middle 40 by
    // 20 is stretched.
    _background->setCapInsets(engine::Rect(10, 10, original.width - 20, original.height - 20));
    _background->setContentSize(engine::Size(width, height));
    _background->setPosition(Vec2());
    // The background shares its z-order with the texts and is added first, so they are drawn over
    // it.
    addChild(_background, kTextZOrder);

    if (taskIcon != 0) showTaskIcon(taskIcon);
    // Without this, the fade in runTargetAction() would not reach the background, texts and icon,
    // which are children.
    setCascadeOpacityEnabled(true);

    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", mapId);
    if (!row) engine::log("area map: no \"VillageMap\" row %d, its tile has no name", mapId);
    auto* name = engine::ui::Text::create(row ? row->getName() : "", "", kFontSize);
    name->setTextColor(kTextColor);
    name->setAnchorPoint(Vec2(0.5f, 1.f));
    // With the anchor at the top edge, a tile 100 high puts the top of the name at 50 - 4 = 46.
    name->setPosition(Vec2(0, height / 2 - kNameDrop));
    addChild(name, kTextZOrder);
    _nameText = name;

    std::vector<int> levels = row ? row->getLevelInterval() : std::vector<int>();
    // A range needs both ends; with a missing row or fewer than two numbers there is no level text
    // and _levelText stays null.
    if (levels.size() >= 2) {
        char text[48];
        std::snprintf(text, sizeof text, "(等级%d-%d)", levels[0], levels[1]);
        auto* level = engine::ui::Text::create(text, "", kFontSize);
        level->setTextColor(kTextColor);
        level->setAnchorPoint(Vec2(0.5f, 1.f));
        // Placed directly under the name: a name 24 high with its top at 46 puts this top at 22.
        level->setPosition(name->getPosition() - Vec2(0, name->getContentSize().height));
        addChild(level, kTextZOrder);
        _levelText = level;
    }
    return true;
}

void VillageAreaMapSprite::showTaskIcon(int taskIcon) {
    // A second call replaces the icon rather than stacking another on it.
    if (_taskIcon) _taskIcon->removeFromParent();
    std::string picture = "taskIcon" + std::to_string(taskIcon) + ".png";
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (!icon) {
        engine::log("area map: no picture \"%s\", an empty task icon", picture.c_str());
        icon = engine::Sprite::create();
    }
    icon->setScale(kTaskIconScale);
    icon->setPosition(Vec2());
    addChild(icon, kIconZOrder);
    _taskIcon = icon;
}

void VillageAreaMapSprite::runTargetAction() {
    // Stops an earlier blink first, so repeated calls do not leave several fades working against
    // each other.
    stopActionByTag(kBlinkActionTag);
    auto* blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)));
    blink->setTag(kBlinkActionTag);
    runAction(blink);
}

void VillageAreaMapSprite::targetActionOver(engine::Node* node) {
    if (node) node->removeFromParent();
}
