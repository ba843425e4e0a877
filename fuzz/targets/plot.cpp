// The story files: an index ("pEventContents.json") and a script, read by the story manager of a new
// game and run for a bounded number of frames against the story layer that answers itself and a map of doubles.
// Input: the index text, a line "%%", the script text (no such line: all of it is the index and
// the script is empty). The script is written under the name of every record the index holds.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Util/Scramble.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotEventUIAutoReply.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Control/Plot/PlotMapStage.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "FuzzTarget.h"
#include "Platform/PaymentManager.h"
#include "QuietMapStage.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

const int kFrames = 40;
// Records whose names the script is written under, and triggers posted; more adds nothing new.
const size_t kMaxRecords = 8;
// Actors a map holds at most, so a script cannot grow it without end.
const size_t kMaxActors = 16;

// An actor that arrives at once and answers its face icon at once.
class ActorDouble : public PlotMapActor {
public:
    ActorDouble(int type, int uid, engine::Node* parent) : _type(type), _uid(uid) {
        _node = engine::Node::create();
        _node->retain();
        parent->addChild(_node);
    }
    ~ActorDouble() override {
        _node->removeFromParent();
        _node->release();
    }
    engine::Node* getActorNode() override { return _node; }
    void moveToPosition(const engine::Vec2& target, float, int, bool) override {
        _node->setPosition(target);
        postPlotEventProcess("toplace", {_type, _uid});
    }
    void setActorVisible(bool visible) override { _node->setVisible(visible); }
    int faceToPosition(const engine::Vec2&) override { return 1; }
    void setActionState(int, int) override {}
    void showFaceIcon(int) override { postPlotEventProcess("face", {_type, _uid}); }
    void hideFaceIcon() override {}
    engine::Vec2 getBubbleDialogNodePosition() override { return _node->getPosition(); }
    void playAnimation(const std::string&) override {}

private:
    int _type;
    int _uid;
    engine::Node* _node;
};

// A map of one screen that has every actor asked for, up to a few, and takes every effect; the
// effects' replies come from the frames' replies.
class StageDouble : public QuietMapStage {
public:
    StageDouble() {
        _node = engine::Node::create();
        _node->retain();
        engine::Director::getInstance()->getRunningScene()->addChild(_node);
    }
    ~StageDouble() override {
        _actors.clear();
        _node->stopAllActions();
        _node->removeFromParent();
        _node->release();
    }
    PlotMapActor* getVillageSprite(int spriteType, int id) override {
        static const std::set<int> types = {1, 2, 5, 7, 8};
        if (!types.count(spriteType)) return nullptr;
        std::pair<int, int> key{spriteType, spriteType == 1 ? 0 : id};
        auto it = _actors.find(key);
        if (it != _actors.end()) return it->second.get();
        if (_actors.size() >= kMaxActors) return nullptr;
        auto& a = _actors[key];
        a.reset(new ActorDouble(spriteType, id, _node));
        return a.get();
    }
    engine::Vec2 getPlayerTileCoord() override { return {5, 5}; }
    int getPlayerFace() override { return 1; }
    engine::Vec2 positionForTileCoord(const engine::Vec2& t) override { return {t.x * 32, t.y * 32}; }
    engine::Node* getStageNode() override { return _node; }
    int getMapId() override { return 20002; }
    int getNpcBranchTaskKeyId(int npcUid) override { return npcUid == 2 ? 2 : 0; }
    bool showTempNpc(int, int, bool, int, int, int, int, float, bool) override { return true; }
    bool showTempEffect(int, int, bool, int, int, int, int, float, int, bool) override { return true; }
    bool setViewpoint(const engine::Vec2&, bool, float, bool) override { return true; }
    bool moveAreaMapToCenter(int, bool) override { return true; }
    bool teachJoystickBegin(const engine::Vec2&) override { return true; }
    bool addTeachNode(int, const std::string&, int, int) override { return true; }

private:
    engine::Node* _node;
    std::map<std::pair<int, int>, std::unique_ptr<ActorDouble>> _actors;
};

// Scripts started per input, and the parameter maps and text lines a script may hold to be run.
const int kMaxStarts = 2;
const size_t kMaxEntries = 16;

size_t entries(const PlotEvent* script) {
    size_t n = 0;
    if (script)
        for (PlotEventItem* item : script->getItems())
            n += item->getData()->getParametersArraySize() + item->getData()->getTextCount();
    return n;
}

// The trigger that a record of the index answers, from its own conditions.
std::vector<int> triggerFor(const PlotEventContentData* data) {
    auto add = data->getAdditionConditions();
    auto value = [&](const char* name) {
        auto it = add.find(name);
        return it == add.end() ? 0 : it->second;
    };
    const std::string type = data->getType();
    if (type == "fightover") {
        std::vector<int> params;
        for (const char* name : {"type", "result", "fightid", "mapid", "sltid"}) params.push_back(value(name));
        return params;
    }
    static const std::map<std::string, const char*> first = {
        {"talk", "npcid"}, {"toarea", "area"}, {"tomap", "map"}, {"toexit", "exit"}, {"fight", "type"},
        {"useitem", "itemid"}, {"destroyobs", "type"}, {"changetaskstate", "type"}};
    auto it = first.find(type);
    return {it == first.end() ? 0 : value(it->second)};
}

// Replies of every kind, one a frame, for commands that layer does not answer.
void postSomeReply(int frame) {
    static const char* const kinds[] = {"wait",       "toplace", "tempnpc",     "tempeffect",  "face",
                                        "toface",     "airtalk", "screenmove",  "screenshake", "areamapmove",
                                        "openui",     "closeui", "fightover",   "fight",       "accepttask",
                                        "costtaskitem", "button", "tapscreen",  "joystick",    "talk",
                                        "aside"};
    const size_t n = sizeof kinds / sizeof kinds[0];
    postPlotEventProcess(kinds[size_t(frame) % n], {frame % 3, 1});
}

}  // namespace

SM_FUZZ_TARGET(plot) {
    fuzz::freshRuntime();
    static const bool tables = [] {
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        return true;
    }();
    (void)tables;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::host::step();

    std::string input = fuzz::text(data, size);
    std::string index = input, script;
    size_t cut = input.find("\n%%\n");
    if (cut != std::string::npos) {
        index = input.substr(0, cut);
        script = input.substr(cut + 4);
    }
    std::string scrambledIndex = scrambleText(index), scrambledScript = scrambleText(script);
    auto write = [](const std::string& name, const std::string& text) {
        fuzz::writeInput(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    write("pEventContents.json", scrambledIndex);
    // The talk fallbacks: NPC 1's own script, NPC 2's branch task 2.
    write("pEventTalk1.json", scrambledScript);
    write("pEventBTask2.json", scrambledScript);

    // Battles and map changes stay requests: nothing past the story layer is there to act on them.
    auto* stage = new StageDouble();
    PlotMapStage::setStage(stage);
    auto* effects = new PlotMapEffects(stage);
    PlotEventUIDelegate::setDelegate(PlotEventUIAutoReply::create());

    PaymentManager::getInstance()->setUserName("fuzz");
    auto* hub = DataManager::getInstance();
    hub->onPrototypeDataLoaded();
    GameSession::getInstance()->startGame();
    GameSession::getInstance()->enterGame();

    auto* manager = PlotEventManager::getInstance();
    std::vector<std::pair<std::string, std::vector<int>>> triggers;
    std::set<int> written;
    for (PlotEventContent* content : manager->getContents()) {
        if (triggers.size() >= kMaxRecords) break;
        PlotEventContentData* record = content->getData();
        if (written.insert(record->getId()).second)
            write("pEvent" + std::to_string(record->getId()) + ".json", scrambledScript);
        triggers.emplace_back(record->getType(), triggerFor(record));
    }
    triggers.push_back({"talk", {1}});
    triggers.push_back({"talk", {2}});
    triggers.push_back({"talk", {}});

    // Each trigger in turn once the last script is over, until two have started; a skip on a frame
    // the input's length picks.
    size_t next = 0;
    int started = 0;
    const int skipFrame = 2 + int(size % size_t(kFrames - 4));
    for (int frame = 0; frame < kFrames; ++frame) {
        if (!manager->getIsEventRunning() && next < triggers.size() && started < kMaxStarts) {
            postPlotEventTrigger(triggers[next].first, triggers[next].second);
            ++next;
            if (manager->getIsEventRunning()) {
                ++started;
                // A script in a tight loop costs the step guard's steps times its entries: past the
                // fuzzer's time limit for a heavy one, though bounded.
                if (entries(manager->getPlotEvent()) > kMaxEntries) manager->eventForceEnd(0);
            }
        }
        if (frame == skipFrame && manager->getIsEventRunning()) postGameEvent<PlotEventSkipEvent>();
        else postSomeReply(frame);
        engine::host::step();
        // The log keeps every line; a looping script's lines are of no use here.
        engine::logSink().clear();
    }
    if (manager->getIsEventRunning()) manager->eventForceEnd(0);
    engine::host::step();

    SaveManager::getInstance()->saveAllTargets();
    SaveManager::destroyInstance();
    GameSession::end();
    PlotEventUIDelegate::setDelegate(nullptr);
    delete effects;
    PlotMapStage::setStage(nullptr);
    delete stage;
    engine::host::step();
    PaymentManager::destroyInstance();
    return 0;
}
