/*
 * Decides whether a trigger, given as a type string and a list of integers, satisfies one trigger
 * record. create() picks the subclass from a table by the record's type. The base
 * compareConditions() then checks the type, the story events and the two task lists, and the
 * subclasses add their own test on the integers. Task states come through a replaceable pair of
 * functions, story event history straight from PlotEventManager. No result is kept, so a
 * comparison sees the state at the moment of the call.
 */
#include "Control/Plot/PlotEventContent.h"

#include <new>

#include "Control/Plot/PlotEventManager.h"
#include "Control/Task/TaskManager.h"

namespace {

// isInstance() is asked before getInstance(), so with no TaskManager the answer is false and a
// record with a task pair does not match.
bool currentMainTaskIs(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareMainTaskId(id, state);
}

bool branchTaskIs(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareBranchTaskId(id, state);
}

// Pairs are alternatives: one passing pair is enough, fewer than two integers always hold.
bool anyPair(const std::vector<int>& list, const std::function<bool(int, int)>& test) {
    if (list.size() < 2) return true;
    // The list {5, 1, 7, 2} passes when task 5 is in state 1 or task 7 is in state 2. The bound i
    // + 1 leaves out an unpaired last integer, and an empty test function counts as no match.
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (test && test(list[i], list[i + 1])) return true;
    return false;
}

template <class T>
PlotEventContent* make() {
    return new (std::nothrow) T();
}

}  // namespace

// The reference leads to one shared static, so a function assigned through it serves all records
// until resetTaskQuery() is called.
PlotEventContent::TaskQuery& PlotEventContent::taskQuery() {
    static TaskQuery q{currentMainTaskIs, branchTaskIs};
    return q;
}

void PlotEventContent::resetTaskQuery() { taskQuery() = TaskQuery{currentMainTaskIs, branchTaskIs}; }

PlotEventContent* PlotEventContent::create(PlotEventContentData* data) {
    if (!data) return nullptr;
    static const struct {
        const char* type;
        PlotEventContent* (*make)();
    } kinds[] = {
        {"talk", make<PlotEventContentTalk>},           {"toarea", make<PlotEventContentToArea>},
        {"tomap", make<PlotEventContentToMap>},         {"toexit", make<PlotEventContentToExit>},
        {"fight", make<PlotEventContentFight>},         {"fightover", make<PlotEventContentFightOver>},
        {"useitem", make<PlotEventContentUseItem>},     {"destroyobs", make<PlotEventContentDestroyObs>},
        {"changetaskstate", make<PlotEventContentChangeTaskState>},
    };
    const std::string type = data->getType();
    for (const auto& k : kinds) {
        if (type != k.type) continue;
        PlotEventContent* p = k.make();
        if (p && p->init(data)) {
            p->autorelease();
            return p;
        }
        // The object was not autoreleased on this path, so it is deleted directly; after a failed
        // allocation p is null and delete does nothing.
        delete p;
        return nullptr;
    }
    return nullptr;
}

PlotEventContent::~PlotEventContent() { engine::safeRelease(_data); }

bool PlotEventContent::init(PlotEventContentData* data) {
    if (!data) return false;
    // Retaining comes before releasing, because a second init() with the same data could otherwise
    // drop its last reference.
    data->retain();
    engine::safeRelease(_data);
    _data = data;
    return true;
}

// A name the record lacks reads as 0, the same as a stored 0. Needs a successful init() first, as
// _data is used unchecked.
int PlotEventContent::getAdditionCondition(const std::string& name) const {
    auto conditions = _data->getAdditionConditions();
    auto it = conditions.find(name);
    return it == conditions.end() ? 0 : it->second;
}

bool PlotEventContent::compareEventConditions() const {
    auto list = _data->getEventConditions();
    // An unpaired last integer has no required value and is left out.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        // Unlike the task pairs, all of these must hold: {12, 1, 15, 0} wants event 12 to have
        // happened and event 15 not.
        int happened = PlotEventManager::getInstance()->isEventHappened(list[i]) ? 1 : 0;
        if (happened != list[i + 1]) return false;
    }
    return true;
}

bool PlotEventContent::compareMainTaskConditions() const {
    return anyPair(_data->getMainTaskConditions(), taskQuery().mainTask);
}

bool PlotEventContent::compareBranchTaskConditions() const {
    return anyPair(_data->getBranchTaskConditions(), taskQuery().branchTask);
}

// The type is compared first and && stops at the first failure, so a trigger of another type never
// reaches the managers.
bool PlotEventContent::compareConditions(const std::string& type, std::vector<int>) {
    return type == _data->getType() && compareEventConditions() && compareMainTaskConditions() &&
           compareBranchTaskConditions();
}

bool PlotEventContent::compareFirst(const std::vector<int>& params, const char* name) const {
    return !params.empty() && params[0] == getAdditionCondition(name);
}

// The common checks run before the first integer is compared. As an absent condition reads 0, a
// "talk" record without "npcid" matches a trigger whose first integer is 0.
#define PLOT_EVENT_CONTENT_FIRST(Class, name)                                           \
    bool Class::compareConditions(const std::string& type, std::vector<int> params) {   \
        return PlotEventContent::compareConditions(type, params) && compareFirst(params, name); \
    }

PLOT_EVENT_CONTENT_FIRST(PlotEventContentTalk, "npcid")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentToArea, "area")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentToMap, "map")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentToExit, "exit")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentFight, "type")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentUseItem, "itemid")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentDestroyObs, "type")
PLOT_EVENT_CONTENT_FIRST(PlotEventContentChangeTaskState, "type")

bool PlotEventContentFightOver::compareConditions(const std::string& type, std::vector<int> params) {
    if (!PlotEventContent::compareConditions(type, params)) return false;
    static const char* const names[] = {"type", "result", "fightid", "mapid", "sltid"};
    // A shorter trigger matches nothing: no value is read past its list.
    if (params.size() < 5) return false;
    for (size_t i = 0; i < 5; ++i) {
        // Only -1 accepts any value; a name left out reads 0 and so demands 0. With "result" at -1
        // a trigger's second integer may be anything, with "result" absent it must be 0.
        int want = getAdditionCondition(names[i]);
        if (want != -1 && want != params[i]) return false;
    }
    return true;
}
