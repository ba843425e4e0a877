#include "Control/Plot/PlotEventManager.h"

#include <algorithm>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotMapStage.h"
#include "Control/Plot/PlotVillageStage.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Save/SaveManager.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"

void PlotEventManager::registerSaveTable() { SaveTargetRegistry::registerClass<PlotEventManager>("PlotEvent"); }

PlotEventManager::PlotEventManager() { GAME_EVENT_LISTEN(PlotEventTriggerEvent, this, process); }

PlotEventManager::~PlotEventManager() {
    GameEvent::removeAllGameEventListener(this);
    engine::safeRelease(_plotEvent);
    // The story layer goes with the manager.
    PlotEventUIDelegate::setDelegate(nullptr);
    PlotVillageStage::uninstall();
}

bool PlotEventManager::init() {
    if (!engine::Layer::init()) return false;
    loadContents();
    TeachManager::getInstance();
    // A stage set already (a test's) stays.
    if (!PlotMapStage::getStage()) PlotVillageStage::install();
    if (!PlotEventUIDelegate::getDelegate()) PlotEventUIDelegate::setDelegate(PlotEventUIDelegate::makeLayer());
    return true;
}

void PlotEventManager::loadContents() {
    _contents.clear();
    static const char* const kFile = "pEventContents.json";
    initWithJsonFile(kFile);
    if (!isFileExsit()) return;  // told by the reader
    const auto& root = getDocument();
    if (!root.IsArray()) {
        engine::tellDamagedFile(kFile, "pEventContents.json 不是记录数组，没有剧情触发记录");
    } else {
        engine::ReadingFile reading(kFile);
        for (const auto& element : root.GetArray()) {
            auto* data = PlotEventContentData::create();
            data->decode(element);
            if (PlotEventContent* content = PlotEventContent::create(data)) _contents.pushBack(content);
            else
                engine::tellDamagedReading(engine::formatLine("剧情触发记录 %d 的类型 \"%s\" 无效，已略过", data->getId(),
                                                              data->getType().c_str()));
        }
    }
    clearJsonFile();
}

PlotEvent* PlotEventManager::getPlotEvent() const { return _plotEvent; }

void PlotEventManager::setPlotEvent(PlotEvent* event) {
    if (event == _plotEvent) return;
    if (event) event->retain();
    if (_plotEvent) _plotEvent->release();
    _plotEvent = event;
}

bool PlotEventManager::getIsEventRunning() const { return _isEventRunning; }
void PlotEventManager::setIsEventRunning(bool running) { _isEventRunning = running; }
int PlotEventManager::getEventSkip() const { return _skip; }
void PlotEventManager::setEventSkip(int skip) { _skip = skip; }

const std::vector<SaveField<PlotEventManager>>& PlotEventManager::saveFields() {
    static const std::vector<SaveField<PlotEventManager>> fields = {
        saveField("eventHappened", &PlotEventManager::_eventHappened, SaveNeed::Optional),
    };
    return fields;
}

void PlotEventManager::decode(const rapidjson::Value& row) {
    _eventHappened.clear();
    readSaveFields(*this, saveFields(), row, "PlotEvent");
}

void PlotEventManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    writeSaveFields(*this, saveFields(), row, document);
}

bool PlotEventManager::encodeText(SaveRowText& row) {
    return writeSaveFieldsText(*this, saveFields(), row);
}

void PlotEventManager::process(PlotEventTriggerEvent* event) {
    // A row the save store made but nobody adopted must not start a second script.
    if (_isEventRunning || instance != this) return;
    engine::RefGuard keep(this);
    const std::string type = event->getType();
    const std::vector<int> params = event->getParameters();
    for (size_t i = 0; i < _contents.size() && !_isEventRunning; ++i) {
        PlotEventContent* content = _contents.at(i);
        engine::RefGuard keepContent(content);
        if (content->getEventContentRepeat() == 0 && isEventHappened(content->getEventContentId())) continue;
        if (!content->compareConditions(type, params)) continue;
        runEvent(content->getEventContentId(), content->getEventContentEnding(), content->getEventContentSkip());
    }
    if (_isEventRunning || type != "talk" || params.empty()) return;

    int npcUid = params[0];
    PlotMapStage* stage = PlotMapStage::getStage();
    int branchTask = stage ? stage->getNpcBranchTaskKeyId(npcUid) : 0;
    _triggerNpcId = npcUid;
    if (branchTask) runBranchTaskEvent(branchTask);
    else runTalkEvent(npcUid);
    if (_isEventRunning && stage) {
        int sound = stage->getNpcTalkSound(npcUid);
        if (sound) SoundPlayer::getInstance()->playEffectMusic(sound);
    }
}

bool PlotEventManager::runEvent(int eventId, int ending, int skip) {
    engine::RefGuard keep(this);
    setPlotEvent(PlotEvent::create());
    setEventSkip(skip);
    if (_plotEvent->runEvent(eventId)) {
        setIsEventRunning(true);
        _ending = ending;
        return true;
    }
    setPlotEvent(nullptr);
    return false;
}

bool PlotEventManager::runTalkEvent(int npcUid) {
    engine::RefGuard keep(this);
    setPlotEvent(PlotEvent::create());
    setEventSkip(1);
    if (_plotEvent->runTalkEvent(npcUid)) {
        setIsEventRunning(true);
        _ending = 0;
        return true;
    }
    setPlotEvent(nullptr);
    return false;
}

bool PlotEventManager::runBranchTaskEvent(int branchTaskKeyId) {
    engine::RefGuard keep(this);
    setPlotEvent(PlotEvent::create());
    setEventSkip(1);
    if (_plotEvent->runBranchTaskEvent(branchTaskKeyId)) {
        setIsEventRunning(true);
        _ending = 0;
        return true;
    }
    setPlotEvent(nullptr);
    return false;
}

void PlotEventManager::eventNextItem() {
    if (_plotEvent) _plotEvent->nextItem();
}

void PlotEventManager::gotoEventItem(int itemId, bool skipping) {
    if (_plotEvent) _plotEvent->gotoEventItem(itemId, skipping);
}

void PlotEventManager::eventEnd() {
    if (!_plotEvent) return;
    engine::log("事件结束%d", _plotEvent->getEventId());
    finishScript(_plotEvent->getIsEventSave());
}

void PlotEventManager::eventForceEnd(int state) {
    if (!_plotEvent) return;
    engine::RefGuard keepScript(_plotEvent);
    engine::log("事件强制结束====eventId=%d", _plotEvent->getEventId());
    // Recorded before the running notice: its listeners see the event happened.
    if (state == 1 && _plotEvent->getIsEventSave()) setEventHappened(_plotEvent->getEventId());
    // Later steps and replies find the script stopped, not half-run.
    _plotEvent->setIsEventRunning(false);
    _plotEvent->pushEventRunningEvent(false);
    finishScript(false);
}

void PlotEventManager::finishScript(bool record) {
    PlotEvent* script = _plotEvent;
    if (!script) return;
    // The script, or one of its commands, may be the caller: it is freed at the
    // end of the frame, never on its own stack.
    script->retain();
    script->autorelease();
    int id = script->getEventId();
    if (record) setEventHappened(id);
    setIsEventRunning(false);
    _triggerNpcId = 0;
    pushEndingEvent();
    umeng(id);
    setPlotEvent(nullptr);
}

bool PlotEventManager::isEventHappened(int eventId) const {
    return std::find(_eventHappened.begin(), _eventHappened.end(), eventId) != _eventHappened.end();
}

void PlotEventManager::setEventHappened(int eventId, bool happened) {
    auto it = std::find(_eventHappened.begin(), _eventHappened.end(), eventId);
    if (happened && it == _eventHappened.end()) _eventHappened.push_back(eventId);
    if (!happened && it != _eventHappened.end()) _eventHappened.erase(it);
}

bool PlotEventManager::compareTriggerNpcId(int npcUid) const { return npcUid == _triggerNpcId; }

void PlotEventManager::pushEndingEvent() {
    if (_ending != 1) return;
    postGameEvent<AchievementProcessEvent>(
        [](AchievementProcessEvent* e) { e->setAchievementConditionType(AchievementConditionType_LevelClear); });
}

void PlotEventManager::umeng(int scriptId) {
    static const struct {
        int id;
        const char* label;
    } steps[] = {
        {101003, "招募魂师教学"},  {101013, "收服教学"},       {10001003, "使用道具教学"},
        {10001008, "融合魂灵教学\t"}, {10007002, "锻造教学"},   {10018001, "购买魂灵教学"},
        {10121001, "保存教学"},    {20002001, "选技能教学"},
    };
    for (const auto& s : steps)
        if (s.id == scriptId && eventhooks::labelledEvent) eventhooks::labelledEvent("教学", s.label);
}
