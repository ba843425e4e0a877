/*
 * Shows the world picture and turns a touch on it into an area number. createUiLayer tags each
 * area sprite with its number and gives it a physics body, which serves here as its touch shape;
 * ccTouchEnd asks the scene's physics world for the shape under the finger and reads the tag back.
 * The layer therefore has to sit in a scene with a physics world for touches to find anything. The
 * clouds run apart from this: a timer adds them, and _cloudCount is raised on creation and lowered
 * when a cloud has crossed.
 */
#include "View/UI/Hud/WorldMapUILayer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeGrid.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {
// Scheduling and unscheduling must use this same key together with the same target, or the timer
// would not be found again.
constexpr const char* kCloudTimerKey = "worldMapCloud";

// The format must take exactly one int. A result longer than 63 characters is cut.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Null while there is no data manager; callers treat that as no area reached.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// A whole decimal number with an optional sign, read up to its first other character.
int leadingWhole(const std::string& text, size_t from) {
    size_t i = from;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // No digits give 0. The loop stops once the value reaches 100000000, so at most 999999999
    // comes out, which fits an int.
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return int(negative ? -value : value);
}
}  // namespace

// The timer's callback holds this, so it must be stopped before the object goes.
WorldMapUILayer::~WorldMapUILayer() {
    if (_cloudsScheduled) engine::Director::getInstance()->getScheduler()->unschedule(kCloudTimerKey, this);
}

engine::Node* WorldMapUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    engine::ui::Button* close = bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    const std::vector<int>& areas = PrototypeDataManager::getInstance()->getKeyIdsInTable("WorldMap");
    PlayerDataManager* record = player();
    for (size_t i = 0; i < areas.size(); ++i) {
        // The number is the row's place in the table plus one, and the id itself is not read.
        // Sprite names, shape names and the later record look-ups all use it as the area id, so
        // the ids have to run 1, 2, 3 without gaps.
        const int n = int(i) + 1;
        auto* sprite = uilookup::seekWidget(_layer, numbered(kAreaSprite, n));
        if (!sprite) {
            engine::log("WorldMapUILayer: \"%s\" has no \"%s\", area %d cannot be touched", kLayoutFile,
                        numbered(kAreaSprite, n).c_str(), n);
            continue;
        }
        sprite->setTag(n);
        // An unreached area is only hidden; it still gets its shape below, which is how a touch on
        // it can answer with the tip.
        sprite->setVisible(record && record->isAreaReached(n));
        if (engine::PhysicsBody* body = getWorldMapBodyWithIndex(n)) sprite->setPhysicsBody(body);
    }
    auto* panel = findWidget<engine::ui::Widget>(kBgPanel);
    if (panel)
        panel->addTouchEventListener([this, alive = _alive](engine::Ref* sender, TouchType type) {
            if (*alive) bgPanelRespond(dynamic_cast<engine::ui::Widget*>(sender), type);
        });
    if (close) close->setLocalZOrder(1);
    if (panel && panel->getParent()) {
        // Detaching drops the parent's reference, so the panel is retained until the grid holds
        // it. The grid is there because the wave effect works on a grid node; it goes behind the
        // layer's other children at order -1.
        panel->retain();
        panel->removeFromParent();
        auto* grid = engine::NodeGrid::create();
        grid->setAnchorPoint(Vec2(0.5f, 0.5f));
        grid->addChild(panel);
        panel->release();
        _layer->addChild(grid, -1);
        grid->runAction(engine::RepeatForever::create(
            engine::Waves::create(6.0f, engine::Size(10, 10), 5, 5.0f, true, false)));
    }
    showMainTaskIcon();
    showPlayerHeadIcon();
    return _layer;
}

// Text without a brace, or without a comma after it, gives (0, 0). "{12.9,-7}" gives (12, -7),
// since reading stops at the point.
Vec2 WorldMapUILayer::parsePoint(const std::string& text) {
    size_t open = text.find('{');
    size_t comma = text.find(',', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || comma == std::string::npos) return Vec2();
    return Vec2(float(leadingWhole(text, open + 1)), float(leadingWhole(text, comma + 1)));
}

// Walks bodies, the area's key, the first fixture and its polygons, checking the type at each step
// so that an unexpected file ends in a null result. Further fixtures are not read. The file is
// loaded anew on each call, once per area sprite found by createUiLayer.
engine::PhysicsBody* WorldMapUILayer::getWorldMapBodyWithIndex(int area) {
    const engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(kBodiesFile);
    const std::string key = numbered("worldMap_map_%d", area);
    auto bodies = file.find("bodies");
    const engine::ValueMap* entry = nullptr;
    if (bodies != file.end() && bodies->second.getType() == engine::Value::Type::MAP) {
        auto it = bodies->second.asValueMap().find(key);
        if (it != bodies->second.asValueMap().end() && it->second.getType() == engine::Value::Type::MAP)
            entry = &it->second.asValueMap();
    }
    const engine::ValueVector* polygons = nullptr;
    if (entry) {
        auto fixtures = entry->find("fixtures");
        if (fixtures != entry->end() && fixtures->second.getType() == engine::Value::Type::VECTOR &&
            !fixtures->second.asValueVector().empty() &&
            fixtures->second.asValueVector()[0].getType() == engine::Value::Type::MAP) {
            const engine::ValueMap& first = fixtures->second.asValueVector()[0].asValueMap();
            auto p = first.find("polygons");
            if (p != first.end() && p->second.getType() == engine::Value::Type::VECTOR) polygons = &p->second.asValueVector();
        }
    }
    if (!polygons) {
        // Every area the world map shows has its shape in the file; one missing is a name changed.
        // A file that did not read at all has been told by its reader.
        const std::string line = engine::formatLine(
            "WorldMapUILayer: \"%s\" has no polygons for \"%s\", area %d cannot be touched", kBodiesFile, key.c_str(), area);
        if (file.empty()) engine::log("%s", line.c_str());
        else engine::tellDamagedFile(kBodiesFile, line);
        return nullptr;
    }
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    for (const engine::Value& polygon : *polygons) {
        if (polygon.getType() != engine::Value::Type::VECTOR) continue;
        std::vector<Vec2> points;
        for (const engine::Value& point : polygon.asValueVector()) points.push_back(parsePoint(point.asString()));
        // Fewer than three points enclose no surface, so such an entry is skipped and the rest of
        // the area's polygons still count.
        if (points.size() < 3) continue;
        body->addShape(engine::PhysicsShapePolygon::create(points.data(), int(points.size()),
                                                           engine::PHYSICSBODY_MATERIAL_DEFAULT, Vec2()),
                       true);
    }
    // Areas never collide with one another.
    body->setGroup(-1);
    return body;
}

// Event types other than these three are ignored, so a cancelled touch selects nothing.
void WorldMapUILayer::bgPanelRespond(engine::ui::Widget* widget, TouchType type) {
    if (!widget) return;
    if (type == TouchType::BEGAN) ccTouchBegain(widget->getTouchBeganPosition());
    else if (type == TouchType::MOVED) ccTouchMoved(widget->getTouchMovePosition());
    else if (type == TouchType::ENDED) ccTouchEnd(widget->getTouchEndPosition());
}

void WorldMapUILayer::ccTouchEnd(const Vec2& point) {
    // The physics world belongs to the scene, so the climb goes to the root of the tree. If the
    // root is not a scene, or has no physics world, the touch ends without effect.
    engine::Node* top = _layer;
    while (top && top->getParent()) top = top->getParent();
    auto* scene = dynamic_cast<engine::Scene*>(top);
    engine::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    engine::PhysicsShape* shape = world ? world->getShape(point) : nullptr;
    engine::PhysicsBody* body = shape ? shape->getBody() : nullptr;
    engine::Node* node = body ? body->getNode() : nullptr;
    if (!node) return;
    const int area = node->getTag();
    PlayerDataManager* record = player();
    // A missing player record counts as unreached. If the area has no row either, the tip shows
    // empty quotation marks before the closed text.
    if (!record || !record->isAreaReached(area)) {
        auto* row = recordRow<WorldMapData>("WorldMap", area);
        std::string text = "“" + (row ? row->getName() : std::string()) + "”" +
                           TextUtil::getInstance()->getText("worldMapNotOpen");
        // A set hook replaces the tips layer; only one of the two shows the text.
        if (eventhooks::showTips) eventhooks::showTips(text, kTipSeconds);
        else TipsUiLayer::getInstance()->showTips(text, kTipSeconds);
        return;
    }
    // The panel stops taking touches first, so a second touch cannot pick another area while this
    // one is opening. The call that leaves the world map comes last, and no member is used after
    // it.
    if (auto* panel = findWidget<engine::ui::Widget>(kBgPanel)) panel->setTouchEnabled(false);
    VillageAreaMapControler::getInstance()->showAreaMap(area);
    if (VillageMiniMapControler::isInstance()) VillageMiniMapControler::getInstance()->setVisible(false);
    if (VillageScene::isInstance()) VillageScene::getInstance()->showWorldMapUILayer(0);
}

void WorldMapUILayer::closeButtonRespond() {
    if (VillageScene::isInstance()) VillageScene::getInstance()->showWorldMapUILayer(0);
}

// Area 3 is looked up as "iconPos_Node_3"; callers must expect null when the layout has no such
// node.
engine::Node* WorldMapUILayer::getAreaMapIconPosNodeById(int areaId) const {
    return uilookup::seekWidget(_layer, numbered(kIconPosNode, areaId));
}

engine::Node* WorldMapUILayer::getCurrentAreaMapIconPosNode() const {
    VillageMapControler* map = VillageMapControler::current();
    return map ? getAreaMapIconPosNodeById(map->getAreaId()) : nullptr;
}

// The parent must not be null, which both callers check. A missing picture becomes an empty
// sprite, so the remaining icons are still placed.
void WorldMapUILayer::addBobbingIcon(engine::Node* parent, const std::string& picture) {
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (!icon) {
        engine::log("WorldMapUILayer: no picture \"%s\", an empty icon", picture.c_str());
        icon = engine::Sprite::create();
    }
    parent->addChild(icon, kIconZOrder);
    // The two moves cancel out, 10 down and 10 up in 0.4 seconds, so the icon does not drift
    // however long it repeats.
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, Vec2(0, -10)), engine::MoveBy::create(0.2f, Vec2(0, 10)))));
}

void WorldMapUILayer::showPlayerHeadIcon() {
    if (engine::Node* node = getCurrentAreaMapIconPosNode()) addBobbingIcon(node, "areaMapPlayerHead.png");
}

void WorldMapUILayer::showMainTaskIcon() {
    // Without a current main task there is nothing to point at.
    if (!TaskManager::isInstance()) return;
    for (const auto& kv : TaskManager::getInstance()->getAreaMapShowTaskIconMapIds())
        if (engine::Node* node = getAreaMapIconPosNodeById(kv.first / 100))
            addBobbingIcon(node, "taskIcon" + std::to_string(kv.second) + ".png");
}

// ---- clouds

void WorldMapUILayer::showCloudAction() {
    // Runs checkNewCloud once a second until the destructor stops it; the flag set below is what
    // tells the destructor to do so.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { checkNewCloud(dt); }, this, 1.0f,
                                                              false, kCloudTimerKey);
    _cloudsScheduled = true;
}

void WorldMapUILayer::checkNewCloud(float) {
    int r = engine::random(1, 100);
    // The more clouds there are, the rarer a new one. With none, r up to 89 passes, an 89% chance;
    // with one, up to 44; with two, up to 29; with three, none is added.
    if (r * (_cloudCount + 1) > 89 || _cloudCount > kMaxClouds - 1 || !_layer) return;
    engine::Sprite* cloud = engine::Sprite::create("worldMap_yun.png");
    if (!cloud) cloud = engine::Sprite::create();
    ++_cloudCount;
    setThisCloudAttr(cloud);
    makeThisCloudAction(cloud);
    _layer->addChild(cloud, 1);
}

void WorldMapUILayer::setThisCloudAttr(engine::Sprite* cloud) {
    const int H = int(engine::Director::getInstance()->getVisibleSize().height);
    const float w = cloud->getContentSize().width;
    // Half a width left of the edge, so a cloud anchored at its centre starts just out of sight.
    // The scale set below runs from 0.5 to 1.0 in tenths and never makes it wider than that.
    const int x = int(-w / 2);
    const int s = engine::random(1, 200);
    const int y = engine::random(1, 100) > 50 ? H / 5 - s - 200 : 4 * H / 5 + s - 200;
    cloud->setPosition(Vec2(float(x), float(y)));
    cloud->setScale(float(engine::random(5, 10)) / 10.f);
}

// The speed is 30 to 80 units a second and the time is cut to whole seconds: a visible width of
// 960 gives D 1260, and at speed 50 that takes 25 seconds. Starting at minus half its width, the
// cloud ends at D + 40, here 1300, well past the right edge.
void WorldMapUILayer::makeThisCloudAction(engine::Sprite* cloud) {
    const int D = int(engine::Director::getInstance()->getVisibleSize().width + 300);
    const int v = engine::random(30, 80);
    const float w = cloud->getContentSize().width;
    cloud->runAction(engine::Sequence::create(
        engine::MoveBy::create(float(D / v), Vec2(float(D) + w / 2 + 40, 0)),
        engine::CallFuncN::create([this, alive = _alive](engine::Node* n) {
            if (*alive) cloudGoneCallBack(n);
        })));
}

// Lowering the count frees a place, so checkNewCloud can add another cloud. It must run exactly
// once per cloud, or the limit would no longer match what is on screen.
void WorldMapUILayer::cloudGoneCallBack(engine::Node* cloud) {
    if (cloud) cloud->removeFromParent();
    --_cloudCount;
}
