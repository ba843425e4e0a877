// The field on the host: the field scene's own input layer and loading scene
// walk the hero; the road only reports where he goes.
#include "FieldRoad.h"

#include <cmath>
#include <string>

#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Party/HunShiInfoUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "View/UI/Soul/HunShouInfoUILayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/ui/Widgets.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace host {
namespace {

// Only the address matters: it is the key under which listeners and the schedule are registered
// and later removed.
int s_owner = 0;  // owner of the road's listeners and schedules
// Holds the walking state of the previous run of the schedule, so that the moment the hero stops
// can be noticed.
bool s_walking = false;
int s_failedSaves = 0;
int s_writtenSaves = 0;

// What the heads-up display shows, one text per aspect; a change is one road line.
struct HudSeen {
    std::string shown, right, up, destinations, taskBadge, achievementBadge;
};
HudSeen s_hud;
// Kept apart from s_owner so that the badge listeners can be dropped and added again without
// touching the road's other listeners.
int s_hudOwner = 0;  // owner of the listeners that hear a badge's source after the display
// Used only for comparing addresses and never dereferenced, since the layer may be gone by then.
engine::Node* s_hudLayer = nullptr;

// Logs a text only when it differs from the last one. An empty text resets the memory without a
// line.
void noteChange(std::string& seen, const std::string& now) {
    if (seen == now) return;
    seen = now;
    if (!now.empty()) engine::log("road: the display %s", now.c_str());
}

// Runs from the listeners as well as from followHud(); noteChange() drops the repeats.
void noteBadges() {
    if (!MainUILayer::isInstance()) return;
    MainUILayer* hud = MainUILayer::getInstance();
    noteChange(s_hud.taskBadge, "task badge " + std::to_string(hud->getTaskCount()));
    noteChange(s_hud.achievementBadge, "achievement badge " + std::to_string(hud->getAchievementCount()));
}

// A badge may rise and fall within one frame (a task reached and handed in by one
// story): these listeners, added after the display's own, see each refresh.
void listenAfterHud(engine::Node* layer) {
    if (layer == s_hudLayer) return;
    s_hudLayer = layer;
    // A new layer brings new listeners of its own, so the old ones are removed and added again to
    // come after them. Without the removal each refresh would be handled twice. A null layer only
    // removes.
    GameEvent::removeAllGameEventListener(&s_hudOwner);
    if (!layer) return;
    GameEvent::addGameEventListener(typeid(TaskStateChangedEvent), &s_hudOwner,
                                    [](engine::EventCustom*) { noteBadges(); });
    GameEvent::addGameEventListener(typeid(AchievementStateChangedEvent), &s_hudOwner,
                                    [](engine::EventCustom*) { noteBadges(); });
}

void followHud() {
    if (!MainUILayer::isInstance() || !MainUILayer::getInstance()->getLayer()) {
        // Forgetting what was seen makes each aspect be logged again when the display comes back.
        s_hud = HudSeen();
        listenAfterHud(nullptr);
        return;
    }
    MainUILayer* hud = MainUILayer::getInstance();
    listenAfterHud(hud->getLayer());
    // Being shown takes precedence, then being hidden by the player; what remains is the display
    // on its way out.
    noteChange(s_hud.shown, hud->isShown() ? "is shown"
                            : hud->isHiddenByPlayer() ? "is hidden by the player"
                                                      : "slides out");
    noteChange(s_hud.right, hud->isRightButtonsDispersed() ? "unfolds its screen buttons" : "has its screen buttons folded");
    noteChange(s_hud.up, hud->isUpButtonsDispersed() ? "unfolds its destination buttons"
                                                     : "has its destination buttons folded");
    std::string to;
    // Each button adds its name and tag: a single button "a" with tag 12 gives "has destinations:
    // a to 12".
    for (auto* b : hud->getUpLeftButtons()) to += " " + b->getName() + " to " + std::to_string(b->getTag());
    noteChange(s_hud.destinations, "has destinations:" + (to.empty() ? std::string(" none") : to));
    noteBadges();
}

// The map screens: the area map and where it is scrolled to once still, the
// map selection's list, whether the mini map shows.
struct MapScreensSeen {
    std::string areaMap, scroll, mapSelect, miniMap;
    engine::Vec2 lastScroll;
};
MapScreensSeen s_maps;

// A screen's state as one text: a change is one road line (an empty text, none).
void noteScreenChange(std::string& seen, const std::string& now) {
    if (seen == now) return;
    seen = now;
    if (!now.empty()) engine::log("road: %s", now.c_str());
}

void followMapScreens() {
    // The layer must be built and the controller present, because the area id is read from the
    // controller.
    bool open = VillageAreaMapUiLayer::isInstance() && VillageAreaMapUiLayer::getInstance()->getLayer() &&
                VillageAreaMapControler::isInstance();
    // "Closed" is reported only if something was noted before, so a map never opened gives no
    // line. The text then stays the same, so the closing is logged once.
    noteScreenChange(s_maps.areaMap, open ? "the area map of area " +
                                             std::to_string(VillageAreaMapControler::getInstance()->getAreaId()) +
                                             " is open"
                                       : s_maps.areaMap.empty() ? "" : "the area map is closed");
    engine::Node* content = open ? VillageAreaMapUiLayer::getInstance()->getContentLayer() : nullptr;
    if (content) {
        engine::Vec2 p = content->getPosition();
        // The place is logged only when two checks in a row find the same position, so a scroll
        // through 0, 40, 80, 80 gives one line, for 80.
        if (p == s_maps.lastScroll)
            noteScreenChange(s_maps.scroll, "the area map shows (" + std::to_string(int(std::lround(p.x))) + ", " +
                                             std::to_string(int(std::lround(p.y))) + ")");
        s_maps.lastScroll = p;
    } else {
        s_maps.scroll.clear();
        // A far-off point that no real scroll position should equal: after reopening, the first
        // check only records the position. Clearing the text above lets the same place be logged
        // again.
        s_maps.lastScroll = engine::Vec2(1e9f, 1e9f);
    }
    std::string list;
    if (MapSelectUILayer::isInstance() && MapSelectUILayer::getInstance()->getLayer()) {
        list = "the map selection of exit " + std::to_string(MapSelectUILayer::getInstance()->getExitId()) + " lists";
        // The ids are part of the text, so a change in the list or its order gives a new line.
        for (int to : MapSelectUILayer::getInstance()->getToExitIds()) list += " " + std::to_string(to);
    } else if (!s_maps.mapSelect.empty()) {
        list = "the map selection is closed";
    }
    noteScreenChange(s_maps.mapSelect, list);
    // Without the controller the last text is kept, so a mini map that returns in the same state
    // gives no line.
    if (VillageMiniMapControler::isInstance())
        noteScreenChange(s_maps.miniMap, VillageMiniMapControler::getInstance()->isVisible() ? "the mini map shows"
                                                                                         : "the mini map is hidden");
}

// The handbook (its tab and met count) and the detail pop-ups it opens (the
// soul master's also from the party screens).
struct ProgressScreensSeen {
    std::string handbook, soulMaster, soulBeast;
};
ProgressScreensSeen s_progress;

// A layer can exist without being on screen; it counts as shown only while it has a parent.
bool shown(engine::Node* layer) { return layer && layer->getParent(); }

// Handles three screens in the same way: build the text while the screen is shown, switch to a
// closing text if it was seen before, otherwise stay empty. noteScreenChange() then logs changes
// only.
void followProgressScreens() {
    std::string handbook;
    if (IllustratedUILayer::isInstance() && shown(IllustratedUILayer::getInstance()->getLayer())) {
        IllustratedUILayer* book = IllustratedUILayer::getInstance();
        // If the label is missing or of another type, the cast gives null and the met count is
        // left out.
        auto* count = dynamic_cast<engine::ui::TextBMFont*>(book->getLayer()->seekByName("progress_BitmapFontLabel"));
        handbook = "the handbook shows tab " + std::to_string(book->getCurrentTab()) +
                   (count ? ", " + count->getString() + " met" : std::string());
    } else if (!s_progress.handbook.empty()) {
        handbook = "the handbook is closed";
    }
    noteScreenChange(s_progress.handbook, handbook);
    std::string detail;
    if (HunShiInfoUILayer::isInstance() && shown(HunShiInfoUILayer::getInstance()->getLayer())) {
        HunShiInfoUILayer* info = HunShiInfoUILayer::getInstance();
        HunshiData* row = info->getHunShiData();
        // The data row may be null, in which case the line says "no row" but still names the shown
        // id.
        detail = "the soul master detail of " + (row ? row->getName() : std::string("no row")) + " (" +
                 std::to_string(info->getShownKid()) + ") is open";
    } else if (!s_progress.soulMaster.empty()) {
        detail = "the soul master detail is closed";
    }
    noteScreenChange(s_progress.soulMaster, detail);
    std::string beast;
    if (HunShouInfoUILayer::isInstance() && shown(HunShouInfoUILayer::getInstance()->getLayer())) {
        HunShouInfoUILayer* info = HunShouInfoUILayer::getInstance();
        HunshouData* row = info->getHunShouData();
        beast = "the soul beast detail of " + (row ? row->getName() : std::string("no row")) + " (" +
                std::to_string(info->getShownKid()) + ") is open";
    } else if (!s_progress.soulBeast.empty()) {
        beast = "the soul beast detail is closed";
    }
    noteScreenChange(s_progress.soulBeast, beast);
}

// Asked for anew at each use instead of being stored, since the field and its hero can go away
// between calls. Gives null without a field.
VillagePlayerControler* hero() {
    if (!VillageMapControler::isInstance()) return nullptr;
    return VillageMapControler::getInstance()->getVillagePlayerControler();
}

// Where the hero is on the field; a map that did not build has no tile for him.
void logPlace(const char* what) {
    VillageMapControler* field = VillageMapControler::isInstance() ? VillageMapControler::getInstance() : nullptr;
    auto* h = hero();
    // With no field the map prints as 0, and since hero() is null as well, the line for a missing
    // hero is used.
    const int map = field ? field->getMapId() : 0;
    if (field && !field->getTileMap()) {
        engine::log("road: %s map %d, which was not built", what, map);
        return;
    }
    if (!h) {
        engine::log("road: %s map %d, with no hero on it", what, map);
        return;
    }
    const engine::Vec2 tile = h->getTileCoord();
    engine::log("road: %s map %d at tile (%d, %d)", what, map, int(tile.x), int(tile.y));
}

// Where a save put the hero, as the player's record holds it: its map and, on that map built
// on the field, the tile; else the place in points (a map that did not build, say).
void logSavedPlace(const char* what) {
    // A missing DataManager and a missing record both end in the same line, with no place given.
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (!player) {
        engine::log("road: %s no player's record", what);
        return;
    }
    const int map = player->getCurMapId();
    const engine::Vec2 p = player->getCurPosition();
    VillageMapControler* field = VillageMapControler::isInstance() ? VillageMapControler::getInstance() : nullptr;
    // The conversion uses the tile map of the field now open, so the tile has meaning only if the
    // save is on that same map.
    if (field && field->getMapId() == map && field->getTileMap()) {
        const engine::Vec2 tile = field->tileCoordForPosition(p);
        engine::log("road: %s map %d at tile (%d, %d)", what, map, int(tile.x), int(tile.y));
        return;
    }
    engine::log("road: %s map %d at point (%g, %g)", what, map, double(p.x), double(p.y));
}

}  // namespace

void installFieldLog() {
    // Makes a repeated install start over; otherwise each event would be logged twice.
    removeFieldLog();
    GameEvent::addGameEventListener(typeid(VillageChangeMapEvent), &s_owner,
                                    [](engine::EventCustom*) { logPlace("on"); });
    GameEvent::addGameEventListener(typeid(ShowBattleStartEffectEvent), &s_owner,
                                    [](engine::EventCustom*) { logPlace("battle start on"); });
    GameEvent::addGameEventListener(typeid(SaveGameDoneEvent), &s_owner, [](engine::EventCustom* e) {
        // The cast relies on the listener being registered for just this event type.
        if (static_cast<SaveGameDoneEvent*>(e)->getIsWritten()) {
            ++s_writtenSaves;
            logSavedPlace("the game is saved on");
        } else {
            ++s_failedSaves;
            logSavedPlace("the save did not reach the disk, on");
        }
    });
    s_walking = false;
    s_failedSaves = 0;
    s_writtenSaves = 0;
    // With the remembered texts cleared, the first run logs the current state of whatever screens
    // are open.
    s_hud = HudSeen();
    s_maps = MapScreensSeen();
    s_progress = ProgressScreensSeen();
    // Interval 0 runs the function each frame. removeFieldLog() needs the same key and owner to
    // cancel it.
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            auto* h = hero();
            bool now = h && h->getActionState() == ActionState_Walk;
            // A line is written only when walking turns into not walking while the hero still
            // exists. If he vanishes with the field, the state is cleared silently.
            if (s_walking && !now && h) logPlace("the hero stands on");
            s_walking = now;
            followHud();
            followMapScreens();
            followProgressScreens();
        },
        &s_owner, 0, false, "fieldWalkLog");
}

// Both counts run from the last installFieldLog(); removing the log does not clear them, so they
// can still be read afterwards.
int failedFieldSaves() { return s_failedSaves; }
int writtenFieldSaves() { return s_writtenSaves; }

void removeFieldLog() {
    GameEvent::removeAllGameEventListener(&s_owner);
    // The badge listeners have their own owner, so the removal above does not reach them.
    listenAfterHud(nullptr);
    engine::Director::getInstance()->getScheduler()->unschedule("fieldWalkLog", &s_owner);
}

void logHeroPlace() {
    // Also taken when a field exists but has no hero, so logPlace() is only reached with a hero
    // present.
    if (!hero()) {
        engine::log("road: no field to walk in");
        return;
    }
    logPlace("the hero is on");
}

void setFieldControlType(int type) {
    // The setting is stored first and so holds even when no village is running; a running one is
    // told to switch at once.
    GameSetDataManager::getInstance()->setControlType(type);
    if (VillageControler::isInstance()) VillageControler::getInstance()->changeControlTypeProcess(type);
    engine::log("road: control type %d", type);
}

}  // namespace host
