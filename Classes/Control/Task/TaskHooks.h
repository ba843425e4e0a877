#pragma once
#include <string>

#include "Base/Event/TaskEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "engine/Vector.h"

// The outward services tasks and achievements use (hooks of
// Base/Event/GameEventHooks.h); without an installed hook they log what they
// would have shown.
namespace taskhooks {

void taskTips(const std::string& text);
void storyRewardTips(const engine::Vector<DropItemDataManager*>& drops, int kind);
void tips(const std::string& text, float seconds);
void sideTips(const std::string& text, float seconds);
// Once-only events go out at most once per installation.
void sendAnalytics(const std::string& eventId, const std::string& label, bool onceOnly);

}  // namespace taskhooks

// An actor of the field map by its kind (SpriteType_Npc, _Exit, _Area) and id.
struct TaskActor {
    int spriteType = 0;
    int actorId = 0;
    bool operator==(const TaskActor& o) const { return spriteType == o.spriteType && actorId == o.actorId; }
    bool operator<(const TaskActor& o) const {
        return spriteType != o.spriteType ? spriteType < o.spriteType : actorId < o.actorId;
    }
};

// The field map as the tasks see it. The map controller installs itself while
// a map exists (setCurrent(this), setCurrent(nullptr) before it goes); the
// main and branch tasks then mark and unmark its actors on every state change
// and on VillageCreateTaskIconEvent. Icon kind 1 is a giver or hand-in icon,
// 2 a target icon; the icon id is the picture number ("taskIcon%d.png").
// Without pushing, the map may pull: TaskManager::getActorTaskIcons, and on
// VillageCreateMainTaskGuideIcon TaskManager::getMainTaskGuideTarget.
class TaskFieldMap {
public:
    virtual ~TaskFieldMap() = default;
    virtual int getMapId() const = 0;
    virtual bool hasActor(const TaskActor& actor) const = 0;
    // Replaces the entry of the same task and kind on that actor.
    virtual void addTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind, int iconId) = 0;
    virtual void removeTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind) = 0;

    static TaskFieldMap* current();
    static void setCurrent(TaskFieldMap* map);
};
