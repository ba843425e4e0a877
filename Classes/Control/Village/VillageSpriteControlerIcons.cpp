// The icons above a map actor: task marks, emotion icons and the default face.
#include <algorithm>

#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMiniMapSprite.h"
#include "Control/Village/VillageSpriteControler.h"
#include "Control/Village/VillageWorldFlags.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

// Moves 4 down and 4 back up in 0.4 s, so the net offset is zero and the icon never drifts from
// where it was placed.
engine::Action* bobbing() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.2f, Vec2(0, -4)), engine::MoveBy::create(0.2f, Vec2(0, 4))));
}

// With no current map this is false, so icons put up then start out visible.
bool storyRunning() {
    auto* map = VillageMapControler::current();
    return map && map->getIsEventRunning();
}

BranchTaskItem* branchTask(int taskId) {
    return TaskManager::isInstance() ? TaskManager::getInstance()->getBranchTaskItem(taskId) : nullptr;
}

// A branch task's state: its item's when the task manager holds it, else what a giver icon tells.
int branchState(int taskId, int iconId) {
    if (BranchTaskItem* item = branchTask(taskId)) return item->getTaskState();
    // Giver icons are stored as 20 plus the state, so icon 23 gives state 3. Anything outside 21
    // to 28, such as the target mark 29, counts as state 0.
    return iconId > 20 && iconId < 29 ? iconId - 20 : 0;
}

}  // namespace

// Any type other than main falls to the branch lists, and any kind other than 1 to the target
// lists. The reference lets callers edit the member list itself.
VillageSpriteControler::IconList& VillageSpriteControler::iconList(int taskType, int kind) {
    if (taskType == TaskType_Main) return kind == 1 ? _mainTaskIcons : _mainTargetIcons;
    return kind == 1 ? _branchTaskIcons : _branchTargetIcons;
}

// Each list holds one entry per task id. Adding a task again only swaps its icon id and keeps its
// place, so an update does not change which main task is at the front.
void VillageSpriteControler::addTaskIcon(int taskType, int taskId, int kind, int iconId) {
    IconList& list = iconList(taskType, kind);
    auto it = std::find_if(list.begin(), list.end(), [taskId](const TaskIconEntry& e) { return e.taskId == taskId; });
    if (it != list.end()) it->iconId = iconId;
    else list.push_back({taskId, iconId});
    showTaskIcon();
}

// The type and kind must be those the icon was added with, since only that one list is searched.
// An id that is not in it changes nothing, though the icon is still rebuilt.
void VillageSpriteControler::removeTaskIcon(int taskType, int taskId, int kind) {
    IconList& list = iconList(taskType, kind);
    list.erase(std::remove_if(list.begin(), list.end(), [taskId](const TaskIconEntry& e) { return e.taskId == taskId; }),
               list.end());
    showTaskIcon();
}

void VillageSpriteControler::addMainTaskIcon(MainTaskItem* item, int kind) {
    // A main task in state 2 gives icon 12 as a giver; as a target it is 19 whatever the state.
    if (item) addTaskIcon(TaskType_Main, item->getTaskId(), kind, kind == 1 ? 10 + item->getTaskState() : 19);
}

void VillageSpriteControler::addBranchTaskIcon(BranchTaskItem* item, int kind) {
    // The giver range starting at 20 must match the decoding in branchState, which takes 20 off
    // again.
    if (item) addTaskIcon(TaskType_Branch, item->getTaskId(), kind, kind == 1 ? 20 + item->getTaskState() : 29);
}

void VillageSpriteControler::removeMainTaskIcon(MainTaskItem* item, int kind) {
    if (item) removeTaskIcon(TaskType_Main, item->getTaskId(), kind);
}

void VillageSpriteControler::removeBranchTaskIcon(BranchTaskItem* item, int kind) {
    if (item) removeTaskIcon(TaskType_Branch, item->getTaskId(), kind);
}

namespace {
// Higher state first, then the smaller task id.
const VillageSpriteControler::TaskIconEntry* firstBranch(const std::vector<VillageSpriteControler::TaskIconEntry>& list) {
    // Stays null for an empty list, which both callers test for. With no items held, entries (task
    // 7, icon 22), (task 3, icon 22) and (task 5, icon 21) give task 3: states 2, 2 and 1, and the
    // tie goes to the smaller id.
    const VillageSpriteControler::TaskIconEntry* best = nullptr;
    for (const auto& e : list) {
        int s = branchState(e.taskId, e.iconId);
        int bs = best ? branchState(best->taskId, best->iconId) : 0;
        if (!best || s > bs || (s == bs && e.taskId < best->taskId)) best = &e;
    }
    return best;
}
}  // namespace

BranchTaskItem* VillageSpriteControler::getCurrentBranchTaskItem() const {
    // Any main icon covers the branch ones, so no branch task is current while one is up.
    if (!_mainTaskIcons.empty() || !_mainTargetIcons.empty()) return nullptr;
    const auto* e = !_branchTargetIcons.empty() ? firstBranch(_branchTargetIcons) : firstBranch(_branchTaskIcons);
    // The result is also null when an entry exists but the task manager does not.
    return e ? branchTask(e->taskId) : nullptr;
}

// Makes the same choice as getCurrentBranchTaskItem but returns the stored icon id, so it works
// without a task item. The two must keep the same order, or the icon shown would belong to another
// task than the one returned.
int VillageSpriteControler::getCurrentBranchTaskIconId() const {
    if (!_mainTaskIcons.empty() || !_mainTargetIcons.empty()) return 0;
    const auto* e = !_branchTargetIcons.empty() ? firstBranch(_branchTargetIcons) : firstBranch(_branchTaskIcons);
    return e ? e->iconId : 0;
}

// Rebuilds the icon from the four lists; the add and remove methods call it after each change, so
// the lists are the only source of what is shown.
void VillageSpriteControler::showTaskIcon() {
    if (_taskIconNode) {
        _taskIconNode->removeFromParent();
        _taskIconNode = nullptr;
    }
    // Order of choice: main target, main giver, branch target, branch giver. Main lists show their
    // oldest entry, while branch lists are ranked by firstBranch.
    int id = !_mainTargetIcons.empty()  ? _mainTargetIcons.front().iconId
             : !_mainTaskIcons.empty() ? _mainTaskIcons.front().iconId
                                       : getCurrentBranchTaskIconId();
    _taskIconId = id;
    // Comes before the early return so that the mini map marker is also told about id 0 when the
    // last icon goes.
    if (_miniSprite) _miniSprite->showTaskIcon(id);
    if (id == 0) return;
    std::string picture = "taskIcon" + std::to_string(id) + ".png";
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (!icon) {
        engine::log("no picture \"%s\", an empty task icon is shown", picture.c_str());
        icon = engine::Sprite::create();
    }
    icon->setPosition(Vec2(0, getContentSize().height));
    icon->runAction(bobbing());
    addChild(icon, 10);
    _taskIconNode = icon;
    // An icon rebuilt during a running story event must start hidden, as the new node is visible
    // by default.
    setTaskIconVisible(!storyRunning());
}

void VillageSpriteControler::setTaskIconVisible(bool visible) {
    if (_taskIconNode) _taskIconNode->setVisible(visible);
}

void VillageSpriteControler::showFaceIcon(int face) {
    engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("face.ExportJson");
    auto* icon = engine::armature::Armature::create("face");
    if (!icon) {
        engine::log("no armature \"face\", the emotion icon %d replies at once", face);
        // The reply is posted even without a picture, so whatever waits for "face" is not left
        // waiting.
        postPlotEventProcess("face", {_spriteType, _spriteUId});
        return;
    }
    icon->setPositionY(getContentSize().height - 27);
    addChild(icon, 20, kFaceIconTag);
    // The movement is named by the face number itself, and the last argument 0 plays it without
    // looping.
    icon->getAnimation()->play(std::to_string(face), -1, 0);
    // Each face has its own sound: face 3 plays effect 6023.
    SoundPlayer::getInstance()->playEffectMusic(6020 + face);
    // One end step: removing the icon ends its actions.
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this, icon] {
        // Holds the actor until the reply has been posted, in case removing the icon or handling
        // the reply drops its last other reference.
        retain();
        icon->removeFromParent();
        postPlotEventProcess("face", {_spriteType, _spriteUId});
        release();
    })));
}

// Taking the icon away before its 2 s are over also ends its pending step, so that icon posts no
// "face" reply.
void VillageSpriteControler::hideFaceIcon() { removeChildByTag(kFaceIconTag); }

void VillageSpriteControler::showDefaultFaceIcon(int face) {
    // Face -1 leaves the current icon as it is. An id already stored is not drawn again, even if
    // it came from setDefaultFaceIconId, and a new actor starts at 0, so face 0 does nothing on
    // it.
    if (face == -1 || face == _defaultFaceIconId) return;
    _defaultFaceIconId = face;
    if (_defaultFaceIconNode) _defaultFaceIconNode->removeFromParent();
    std::string picture = "face1_" + std::to_string(face) + ".png";
    engine::Sprite* icon = engine::Sprite::create(picture);
    // An empty sprite stands in for a missing picture, so the node exists and the visibility calls
    // below still work.
    if (!icon) icon = engine::Sprite::create();
    icon->setPosition(Vec2(0, getContentSize().height + 20));
    icon->runAction(bobbing());
    addChild(icon, 10);
    _defaultFaceIconNode = icon;
    if (_miniSprite && face >= 1) _miniSprite->showDefaultFaceIcon(face);
    setDefaultFaceIconVisible(!storyRunning());
}

void VillageSpriteControler::setDefaultFaceIconVisible(bool visible) {
    if (!_defaultFaceIconNode) return;
    // The wish is applied first and may be taken back for face 8. The flag key is the unique id
    // times 10 plus 1, so actor 305 looks up 3051.
    _defaultFaceIconNode->setVisible(visible);
    // Face 8 marks an NPC whose fight is still to be won.
    if (visible && _defaultFaceIconId == 8 &&
        villageflags::getNpcFightState(VillageMapControler::playerRecord(), _spriteUId * 10 + 1))
        _defaultFaceIconNode->setVisible(false);
    // Passes on the node's final state rather than the argument, so the marker also hides when the
    // face 8 rule has overruled the caller.
    if (_miniSprite) _miniSprite->setDefaultFaceIconVisible(_defaultFaceIconNode->isVisible());
}
