#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Base/Event/TaskEvents.h"
#include "engine/Vector.h"

#include "Data/Manager/DropItemDataManager.h"

// What tasks and achievements reach above their layer: the toasts and panels of
// the screens, the analytics bridge and the field map. The screens and the map
// install these; an empty hook logs what it would have shown.
namespace taskhooks {

// A task progress line ("#%d%s %d/%d#0") as a task toast.
extern std::function<void(const std::string& text)> showTaskTips;
// Rewards (kind 2) or costs (kind 3) on the story layer, which then answers the story.
extern std::function<void(const engine::Vector<DropItemDataManager*>& drops, int kind)> showStoryRewardTips;
// The shared toast.
extern std::function<void(const std::string& text, float seconds)> showTips;
// The side toast of a reached achievement (small icon on).
extern std::function<void(const std::string& text, float seconds)> showSideTips;
// A counted analytics event with a label; once-only events go out at most once per installation.
extern std::function<void(const std::string& eventId, const std::string& label)> analytics;

void reset();

void taskTips(const std::string& text);
void storyRewardTips(const engine::Vector<DropItemDataManager*>& drops, int kind);
void tips(const std::string& text, float seconds);
void sideTips(const std::string& text, float seconds);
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
