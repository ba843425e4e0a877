/*
 * Reads a script file into a list of commands and walks through it one at a time. start loads the
 * file and schedules the first step; after that a command that is over asks for the next through
 * nextItem, and replies go to the command at the current index. Requests made during a step are
 * counted and taken by the outer loop, so commands that end at once do not nest. A skip walks the
 * same list through skip() until a command refuses or the script ends. Both walks stop at a step
 * limit, so a script that jumps in circles cannot hang the game.
 */
#include "Control/Plot/PlotEvent.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Base/Event/PlotEvents.h"
#include "Control/Plot/Commands/PlotEventItemSave.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotMapStage.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {
// Names the timer, so that runItemUpdate can remove the one start has scheduled.
const char* const kStepKey = "runItemUpdate";
}

PlotEvent* PlotEvent::create() {
    auto* p = new (std::nothrow) PlotEvent();
    if (p) p->autorelease();
    return p;
}

PlotEvent::PlotEvent() {
    GAME_EVENT_LISTEN(PlotEventProcessEvent, this, process);
    GAME_EVENT_LISTEN(PlotEventSkipEvent, this, skipProcess);
}

// The listeners and the timer refer to this object and must go with it. The Director is tested
// first, as it may be gone already.
PlotEvent::~PlotEvent() {
    GameEvent::removeAllGameEventListener(this);
    if (engine::Director::isInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

int PlotEvent::getEventId() const { return _eventId; }
void PlotEvent::setEventId(int id) { _eventId = id; }
bool PlotEvent::getIsEventRunning() const { return _isRunning; }
void PlotEvent::setIsEventRunning(bool running) { _isRunning = running; }
bool PlotEvent::getIsEventSave() const { return _isSave; }
void PlotEvent::setIsEventSave(bool save) { _isSave = save; }

bool PlotEvent::runEvent(int eventId) { return start(Kind::Event, eventId); }
bool PlotEvent::runTalkEvent(int npcUid) { return start(Kind::Talk, npcUid); }
bool PlotEvent::runBranchTaskEvent(int branchTaskKeyId) { return start(Kind::BranchTask, branchTaskKeyId); }

bool PlotEvent::start(Kind kind, int id) {
    // Indexed by Kind, so both tables must keep the order of that enum: a talk with id 12 reads
    // pEventTalk12.json.
    static const char* const patterns[] = {"pEvent%d.json", "pEventTalk%d.json", "pEventBTask%d.json"};
    static const char* const startLogs[] = {"事件执行：%s", "谈话事件执行：%s", "支线任务事件执行：%s"};
    setEventId(id);
    char file[64];
    snprintf(file, sizeof file, patterns[int(kind)], id);
    // A record's script and a talk the NPC's map entry names are needed files. An NPC that names no
    // talk may have one of its own or not, and a branch task a script or not: the quiet cases.
    if (kind != Kind::Event && !engine::FileUtils::getInstance()->isFileExist(file)) {
        PlotMapStage* stage = PlotMapStage::getStage();
        if (kind == Kind::BranchTask || !stage || !stage->npcNamesTalk(id)) return false;
    }
    initWithJsonFile(file);
    if (!isFileExsit()) return false;  // told by the reader
    const auto& root = getDocument();
    if (!root.IsArray()) {
        engine::tellDamagedFile(file, engine::formatLine("剧情脚本 %s 不是命令数组，不执行", file));
        clearJsonFile();
        return false;
    }
    engine::ReadingFile reading(file);
    for (const auto& element : root.GetArray()) {
        auto* data = PlotEventItemData::create();
        data->decode(element);
        // An unknown command is reported and left out; the rest of the script still runs.
        if (PlotEventItem* item = PlotEventItem::create(data)) _items.pushBack(item);
        else
            engine::tellDamagedFile(
                file, engine::formatLine("剧情脚本 %s：未知的事件项类型，已略过:%s", file, data->getDescription().c_str()));
    }
    clearJsonFile();
    engine::log(startLogs[int(kind)], file);
    // One before the first command, because stepOnce raises the index before using it.
    _currentIndex = -1;
    setIsEventSave(kind == Kind::Event);
    setIsEventRunning(true);
    pushEventRunningEvent(true);
    if (kind == Kind::Event && _items.size() > 1 && _items.at(0)->compareType("screenclose")) {
        engine::RefGuard keep(this);
        _currentIndex = 0;
        // The early cover never steps on; the scheduled step goes on with the second command.
        _stepping = true;
        _items.at(0)->begin();
        _stepping = false;
        _stepRequests = 0;
    }
    // The first step comes from the scheduler, so start returns before any command but the early
    // cover has begun.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { runItemUpdate(dt); }, this, 0.0f, 0,
                                                              0.0f, false, kStepKey);
    return true;
}

void PlotEvent::runItemUpdate(float) {
    // Only once, whatever the timer does.
    engine::Director::getInstance()->getScheduler()->unschedule(kStepKey, this);
    nextItem();
}

// A command that ends within its begin calls this again inside the loop; the call only raises the
// counter and returns. Three such commands in a row are thus taken as three rounds of one loop. A
// command that waits leaves the counter at 0, and the loop stops.
void PlotEvent::nextItem() {
    ++_stepRequests;
    if (_stepping) return;
    engine::RefGuard keep(this);
    _stepping = true;
    int steps = 0;
    while (_stepRequests > 0 && _isRunning) {
        --_stepRequests;
        // Counted per outer call, so only a chain without a wait can reach the limit, such as a
        // jump back to an earlier command.
        if (++steps > kMaxStepsWithoutWait) {
            engine::log("事件%d：%d 个事件项没有等待就结束，判定为死循环，强制结束", _eventId, kMaxStepsWithoutWait);
            _stepping = false;
            _stepRequests = 0;
            PlotEventManager::getInstance()->eventForceEnd(0);
            runAfterStep(_afterStep);
            return;
        }
        // What waited for this step runs once it is taken; what the step asks for waits for the next.
        std::vector<std::function<void()>> due;
        due.swap(_afterStep);
        stepOnce();
        runAfterStep(due);
    }
    _stepRequests = 0;
    _stepping = false;
    // Actions left by the last step have no further step to wait for and run now, with _stepping
    // off so that they can step themselves.
    runAfterStep(_afterStep);
}

// False means nothing was stored, because no step is under way or the action is empty; the caller
// must then act itself.
bool PlotEvent::afterNextStep(std::function<void()> action) {
    if (!_stepping || !action) return false;
    _afterStep.push_back(std::move(action));
    return true;
}

void PlotEvent::runAfterStep(std::vector<std::function<void()>>& actions) {
    std::vector<std::function<void()>> run;
    // Moved out first, since an action may add to the list that would otherwise be looped over.
    run.swap(actions);
    for (auto& action : run) action();
}

void PlotEvent::stepOnce() {
    ++_currentIndex;
    if (_currentIndex >= int(_items.size())) {
        // The flag is off and the change announced before the manager hears of the end.
        setIsEventRunning(false);
        pushEventRunningEvent(false);
        PlotEventManager::getInstance()->eventEnd();
        return;
    }
    PlotEventItem* item = _items.at(_currentIndex);
    // begin may end the script and drop the list, so the item is held until it returns.
    engine::RefGuard keepItem(item);
    item->begin();
}

// Puts the index just before the target: for position 4 it becomes 3, and the next step raises it
// to 4. An unknown id leaves the index alone, so the script goes on with the following command. In
// a skip no step is asked for, as skipProcess reads the index itself.
void PlotEvent::gotoEventItem(int itemId, bool skipping) {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items.at(i)->getItemId() == itemId) {
            _currentIndex = int(i) - 1;
            break;
        }
    }
    if (!skipping) nextItem();
}

void PlotEvent::process(PlotEventProcessEvent* event) {
    if (!_isRunning) return;
    if (_skipping) {
        engine::log("=====isSkiping=======");
        return;
    }
    // The index is -1 until the first step, when no command can take a reply.
    if (_currentIndex < 0 || _currentIndex >= int(_items.size())) return;
    engine::RefGuard keep(this);
    PlotEventItem* item = _items.at(_currentIndex);
    engine::RefGuard keepItem(item);
    item->process(event->getType(), event->getParameters());
}

void PlotEvent::skipProcess(PlotEventSkipEvent*) {
    if (!_isRunning || _skipping) return;
    engine::RefGuard keep(this);
    engine::log("=====================skipProcess===============");
    _skipping = true;
    bool ended = false;
    int passed = 0;
    // Starts with the current command, which may be running, or with the first if no step has been
    // taken.
    for (int position = std::max(_currentIndex, 0); position < int(_items.size()) && _isRunning;) {
        if (++passed > kMaxStepsWithoutWait) {
            engine::log("事件%d：跳过时 %d 个事件项仍未走完，判定为死循环，强制结束", _eventId, kMaxStepsWithoutWait);
            _skipping = false;
            PlotEventManager::getInstance()->eventForceEnd(0);
            return;
        }
        _currentIndex = position;
        PlotEventItem* item = _items.at(position);
        engine::RefGuard keepItem(item);
        if (!item->skip()) {
            // Cleared before begin, because process drops replies while the skip is on.
            _skipping = false;
            item->begin();
            return;
        }
        if (!_isRunning) break;  // the skip itself ended the script
        // A goto's skip has moved the index to just before its target.
        bool save = item->compareType("save");
        // With five commands the script is over once the index is 4; a jump to the last one leaves
        // 3 and goes on.
        if (_currentIndex >= int(_items.size()) - 1) {
            setIsEventRunning(false);
            pushEventRunningEvent(false);
            PlotEventManager::getInstance()->eventEnd();
            ended = true;
        }
        // Saved only after the end has been handled, so a save in last place comes after the
        // script is over.
        if (save) PlotEventItemSave::save();
        if (ended) break;
        // Taken from the index and not from position, so that a jump is followed.
        position = _currentIndex + 1;
    }
    _skipping = false;
}

void PlotEvent::pushEventRunningEvent(bool running) {
    postGameEvent<PlotEventRunningEvent>([running](PlotEventRunningEvent* e) { e->setIsRunning(running); });
}
