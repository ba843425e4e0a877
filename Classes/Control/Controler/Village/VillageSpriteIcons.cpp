// The icons above a map actor: task marks, emotion icons and the default face.
#include <algorithm>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "Control/Controler/Village/VillageSpriteControler.h"
#include "Control/Task/TaskItem.h"
#include "Data/Manager/Player/PlayerDataManager.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

// Keeps one entry per task. A repeated add replaces the icon id in place, so the entry keeps its
// position, which matters because showTaskIcon takes the front entry of the main lists.
void putIcon(std::vector<std::pair<TaskItem*, int>>& list, TaskItem* item, int id) {
    for (auto& e : list)
        if (e.first == item) {
            e.second = id;
            return;
        }
    list.emplace_back(item, id);
}

// Compares pointers only, so an item that is not in the list changes nothing.
void dropIcon(std::vector<std::pair<TaskItem*, int>>& list, TaskItem* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& e) { return e.first == item; }), list.end());
}

// Higher state first, then the smaller task id.
const std::pair<TaskItem*, int>* firstBranch(const std::vector<std::pair<TaskItem*, int>>& list) {
    // The result points into the list and holds only until the list changes; an empty list gives
    // null. For (state 1, id 7), (state 2, id 9) and (state 2, id 4) the pick is id 4.
    const std::pair<TaskItem*, int>* best = nullptr;
    for (const auto& e : list) {
        if (!best || e.first->getTaskState() > best->first->getTaskState() ||
            (e.first->getTaskState() == best->first->getTaskState() && e.first->getTaskId() < best->first->getTaskId()))
            best = &e;
    }
    return best;
}

engine::Action* bobbing() {
    // The two moves cancel out, so the icon returns to its start every 0.4 seconds and never
    // drifts.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.2f, Vec2(0, -4)), engine::MoveBy::create(0.2f, Vec2(0, 4))));
}

bool storyRunning() {
    auto* map = VillageMapControler::current();
    return map && map->getIsEventRunning();
}

}  // namespace

void VillageSpriteControler::addMainTaskIcon(MainTaskItem* item, int kind) {
    if (!item) return;
    // Kind 1 is numbered by task state, so state 2 gives 12 and the picture "taskIcon12.png". Any
    // other kind marks a target with the fixed id 19.
    if (kind == 1) putIcon(_mainTaskIcons, item, 10 + item->getTaskState());
    else putIcon(_mainTargetIcons, item, 19);
    showTaskIcon();
}

void VillageSpriteControler::addBranchTaskIcon(BranchTaskItem* item, int kind) {
    if (!item) return;
    // The id is worked out now, while firstBranch reads the state live, so a task whose state
    // changes has to be added again to get the right picture.
    if (kind == 1) putIcon(_branchTaskIcons, item, 20 + item->getTaskState());
    else putIcon(_branchTargetIcons, item, 29);
    showTaskIcon();
}

// The kind must match the one used when adding, as it selects the list. The lists hold plain
// pointers that firstBranch reads through, so a task has to be removed here before it is
// destroyed.
void VillageSpriteControler::removeMainTaskIcon(MainTaskItem* item, int kind) {
    dropIcon(kind == 1 ? _mainTaskIcons : _mainTargetIcons, item);
    showTaskIcon();
}

void VillageSpriteControler::removeBranchTaskIcon(BranchTaskItem* item, int kind) {
    dropIcon(kind == 1 ? _branchTaskIcons : _branchTargetIcons, item);
    showTaskIcon();
}

BranchTaskItem* VillageSpriteControler::getCurrentBranchTaskItem() const {
    // Any main task icon hides the branch tasks, so no branch task is current while one exists.
    // Among branch tasks, targets go before task marks.
    if (!_mainTaskIcons.empty() || !_mainTargetIcons.empty()) return nullptr;
    const auto* e = !_branchTargetIcons.empty() ? firstBranch(_branchTargetIcons) : firstBranch(_branchTaskIcons);
    return e ? static_cast<BranchTaskItem*>(e->first) : nullptr;
}

int VillageSpriteControler::getCurrentBranchTaskIconId() const {
    // Must choose exactly as getCurrentBranchTaskItem does, or the picture shown would belong to a
    // different task than the one returned.
    if (!_mainTaskIcons.empty() || !_mainTargetIcons.empty()) return 0;
    const auto* e = !_branchTargetIcons.empty() ? firstBranch(_branchTargetIcons) : firstBranch(_branchTaskIcons);
    return e ? e->second : 0;
}

void VillageSpriteControler::showTaskIcon() {
    // The old icon is dropped and its pointer cleared before the early return for id 0, so
    // setTaskIconVisible never meets a removed node.
    if (_taskIconNode) {
        _taskIconNode->removeFromParent();
        _taskIconNode = nullptr;
    }
    // Main targets win over main tasks, and both over branch tasks: with 12 and 19 both present,
    // 19 is shown.
    int id = !_mainTargetIcons.empty()  ? _mainTargetIcons.front().second
             : !_mainTaskIcons.empty() ? _mainTaskIcons.front().second
                                       : getCurrentBranchTaskIconId();
    _taskIconId = id;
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
    // An icon made while a plot event runs starts hidden and needs a later
    // setTaskIconVisible(true) to appear.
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
        // Without the armature there is no timer to end, so the "face" reply is posted here and
        // whoever waits for it can go on.
        postPlotEventProcess("face", {_spriteType, _spriteUId});
        return;
    }
    icon->setPositionY(getContentSize().height - 27);
    addChild(icon, 20, kFaceIconTag);
    // The face number names both the animation and the sound: face 3 plays "3" and effect 6023.
    icon->getAnimation()->play(std::to_string(face), -1, 0);
    SoundPlayer::getInstance()->playEffectMusic(6020 + face);
    // One end step: removing the icon ends its actions.
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this, icon] {
        // A handler of the event may remove this actor, so an extra reference keeps it alive until
        // release(), after which nothing of it is used.
        retain();
        icon->removeFromParent();
        postPlotEventProcess("face", {_spriteType, _spriteUId});
        release();
    })));
}

// Removing the icon early also ends its delayed step, so no "face" reply comes from it.
void VillageSpriteControler::hideFaceIcon() { removeChildByTag(kFaceIconTag); }

void VillageSpriteControler::showDefaultFaceIcon(int face) {
    // A face of -1 means no change and leaves the present icon up. The same face again does not
    // restart its movement.
    if (face == -1 || face == _defaultFaceIconId) return;
    _defaultFaceIconId = face;
    if (_defaultFaceIconNode) _defaultFaceIconNode->removeFromParent();
    std::string picture = "face1_" + std::to_string(face) + ".png";
    engine::Sprite* icon = engine::Sprite::create(picture);
    // An empty sprite stands in for a missing picture, so _defaultFaceIconNode always points to a
    // live child after this method has replaced the old one.
    if (!icon) icon = engine::Sprite::create();
    icon->setPosition(Vec2(0, getContentSize().height + 20));
    icon->runAction(bobbing());
    addChild(icon, 10);
    _defaultFaceIconNode = icon;
    setDefaultFaceIconVisible(!storyRunning());
}

void VillageSpriteControler::setDefaultFaceIconVisible(bool visible) {
    if (!_defaultFaceIconNode) return;
    _defaultFaceIconNode->setVisible(visible);
    // Only face 8 being shown needs the look at the player's record; all other cases are settled
    // by the line above.
    if (!visible || _defaultFaceIconId != 8) return;
    // Face 8 marks an NPC whose fight is still to be won.
    PlayerDataManager* player = VillageMapControler::playerRecord();
    if (!player) return;
    // The fight id is built from the actor's id, so NPC 42 looks for 421. If that fight is in the
    // won list, the icon just made visible is hidden again.
    int fightId = _spriteUId * 10 + 1;
    for (const auto& won : player->npcFightWin())
        if (won.get() == fightId) {
            _defaultFaceIconNode->setVisible(false);
            return;
        }
}
