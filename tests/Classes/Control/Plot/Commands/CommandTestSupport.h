/*
 * Runs one story command at a time and turns its effects into text that a test can compare. run()
 * writes a script file, triggers it and steps a frame; the command then calls CommandUI and, after
 * useMap(), CommandStage, which append a line for most calls. The test reads those lines through
 * calls() and mapLog(), sends answers with feed(), and uses at() to see which command the script
 * moved on to. The stage is optional, but useMap() must come before run() for a command that needs
 * the map.
 */
#pragma once
// The command tests' bench: a story layer and a map stage that note every call
// and answer nothing (the tests feed the replies), and a runner that puts one
// command before a waiting tail with jump targets 10 and 20.
#include <string>
#include <utility>
#include <vector>

#include "../PlotTestSupport.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Data/Player/DropItemDataManager.h"
#include "QuietMapStage.h"

namespace commandtest {

// Puts a semicolon between lines and none at the ends: "flash" and "hide flash" become "flash;hide
// flash". An empty list gives an empty string.
inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : ";") + l;
    return s;
}

// Writes each drop as id, "x", count: item 5 twice and item 7 once give "5x2,7x1".
inline std::string dropsText(const engine::Vector<DropItemDataManager*>& drops) {
    std::string s;
    for (auto* d : drops) s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
    return s;
}

class CommandUI : public plottest::QuietUI {
public:
    // The result is autoreleased, so a caller that keeps it beyond the current pool must retain
    // it, as SetUp() does.
    static CommandUI* create() {
        auto* p = new CommandUI();
        p->autorelease();
        return p;
    }
    void note(const std::string& s) { calls.push_back(s); }
    void refreshSkipButton(bool v) override { note(v ? "skip on" : "skip off"); }
    void showDialogPanel(PlotEventItemData*) override { note("dialog"); }
    void hideDialogPanel() override { note("hide dialog"); }
    void showAsidePanel(PlotEventItemData*) override { note("aside"); }
    bool isAsideTextActionOver() override { return textOver; }
    // Also marks the text as finished, so the next isAsideTextActionOver() returns true, as it
    // would after the text had run out.
    void stopAsideTextAction() override { textOver = true; note("stop aside"); }
    void hideAsidePanel() override { note("hide aside"); }
    void showScreenSwitch(int t) override { note("switch " + std::to_string(t)); }
    void hideScreenSwitch() override { note("hide switch"); }
    void showScreenFlash() override { note("flash"); }
    void hideScreenFlash() override { note("hide flash"); }
    void showScreenClose() override { note("cover"); }
    void hideScreenClose() override { note("hide cover"); }
    void showAirTalk(int t, int id, const std::string& text) override {
        note("airtalk " + std::to_string(t) + "/" + std::to_string(id) + " " + text);
    }
    void hideAirTalk() override { note("hide airtalk"); }
    void showAcceptBTaskPanel(int id) override { note("offer " + std::to_string(id)); }
    void showFightConfirmUi() override { note("confirm fight"); }
    void showTeachButtonUi(PlotEventItemData* r) override {
        note("point " + r->getNodeKey());
        // The reply is posted from inside the call that shows the pointer, before control returns
        // to the command. This covers a button pressed with no delay at all.
        if (answerButtonAtOnce) postPlotEventProcess("button");
    }
    void hideTeachButtonUi() override { note("hide point"); }
    void setTouchEnable(bool v) override { note(v ? "touch on" : "touch off"); }
    void showTeachTapScreenUi(PlotEventItemData*) override { note("tap overlay"); }
    void hideTeachTapScreenUi() override { note("hide tap overlay"); }
    void showTeachJoystickUi(PlotEventItemData*) override { note("joystick panel"); }
    void hideTeachJoystickUi() override { note("hide joystick panel"); }
    void setMiniGamePaused(bool p) override { note(p ? "minigame pause" : "minigame resume"); }
    void setMainUILayerVisible(bool v) override { note(v ? "hud on" : "hud off"); }
    void showRewardItemTips(const engine::Vector<DropItemDataManager*>& d, int kind) override {
        note("tips " + std::to_string(kind) + " " + dropsText(d));
    }
    void hideRewardItemTips() override { note("hide tips"); }
    void showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>& d) override { note("choose " + dropsText(d)); }
    // The map is walked in ascending key order, so the text does not depend on insertion order:
    // 2=0 and 1=3 are noted as "team tips 1=3,2=0".
    void showTeamChangeTips(const std::map<int, int>& m) override {
        std::string s;
        for (auto& kv : m) s += (s.empty() ? "" : ",") + std::to_string(kv.first) + "=" + std::to_string(kv.second);
        note("team tips " + s);
    }
    void hideTeamChangeTips() override { note("hide team tips"); }
    // Only the number of texts is noted; their wording does not show up in the log.
    void showSkillLearnTips(const std::vector<std::string>& t) override { note("skill tips " + std::to_string(t.size())); }
    void hideSkillLearnTips() override { note("hide skill tips"); }
    void showChangeFunctionTips(const std::map<int, int>& m) override {
        std::string s;
        for (auto& kv : m) s += (s.empty() ? "" : ",") + std::to_string(kv.first) + "=" + std::to_string(kv.second);
        note("function tips " + s);
    }
    std::vector<std::string> calls;
    bool answerButtonAtOnce = false;
};

// A map figure that writes down its orders instead of carrying them out. It shares the stage's log
// by reference, so lines from both actors and the stage stay in one true sequence, and that log
// must outlive the actor.
class CommandActor : public PlotMapActor {
public:
    CommandActor(int type, int uid, std::vector<std::string>& log) : type(type), uid(uid), log(log) {
        node = engine::Node::create();
        // The actor keeps its own reference, released in the destructor, so the node stays valid
        // whether or not a scene holds it.
        node->retain();
    }
    ~CommandActor() override { node->release(); }
    engine::Node* getActorNode() override { return node; }
    // The node does not move; only the request is logged. Coordinates are cut to whole numbers,
    // and a speed of 0 adds " at once": actor 4 sent to (3.7, 5) at speed 0 gives "move 4 to 3,5
    // at once".
    void moveToPosition(const engine::Vec2& t, float speed, int face, bool) override {
        log.push_back("move " + std::to_string(uid) + " to " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) +
                      (speed == 0 ? " at once" : ""));
    }
    void setActorVisible(bool v) override { log.push_back((v ? "show " : "hide ") + std::to_string(uid)); }
    // The fixed answer 3 gives tests a known direction: if a command passes it on to
    // setActionState(), the log reads "turn 4 3" for actor 4.
    int faceToPosition(const engine::Vec2&) override { return 3; }
    void setActionState(int, int face) override { log.push_back("turn " + std::to_string(uid) + " " + std::to_string(face)); }
    void showFaceIcon(int id) override { log.push_back("icon " + std::to_string(uid) + " " + std::to_string(id)); }
    void hideFaceIcon() override { log.push_back("icon off " + std::to_string(uid)); }
    engine::Vec2 getBubbleDialogNodePosition() override { return engine::Vec2(0, 0); }
    void playAnimation(const std::string&) override {}
    int type, uid;
    engine::Node* node;
    std::vector<std::string>& log;
};

// The player (type 1) and NPC 4 (type 2) on tiles of one point each.
class CommandStage : public QuietMapStage {
public:
    CommandStage() : player(1, 0, log), npc(2, 4, log) {
        layer = engine::Node::create();
        layer->retain();
        // A scene must already be running when the stage is built, because the result is used
        // without a check.
        auto* scene = engine::Director::getInstance()->getRunningScene();
        scene->addChild(layer);
        scene->addChild(npc.node);
        scene->addChild(player.node);
    }
    ~CommandStage() override {
        // The scene can hold the layer longer than this object does, so actions still running on
        // it are stopped before our reference is dropped.
        layer->stopAllActions();
        layer->release();
    }
    // The id is ignored for type 1, while type 2 knows only id 4. Any other pair returns null,
    // which lets a test name a figure that is not on the map.
    PlotMapActor* getVillageSprite(int type, int id) override {
        if (type == 1) return &player;
        if (type == 2 && id == 4) return &npc;
        return nullptr;
    }
    engine::Vec2 getPlayerTileCoord() override { return engine::Vec2(10, 10); }
    int getPlayerFace() override { return 1; }
    void viewpointUpdate() override { log.push_back("camera"); }
    engine::Node* getStageNode() override { return layer; }
    void storeSpriteState(int t, int id, bool v) override {
        // The flag prints as 1 or 0, so hiding NPC 4 in the store reads "store 2/4=0".
        log.push_back("store " + std::to_string(t) + "/" + std::to_string(id) + "=" + std::to_string(v));
    }
    int getMapId() override { return 20002; }
    void changeMap(int exit) override { log.push_back("change map " + std::to_string(exit)); }
    bool showTempNpc(int id, int sprite, bool v, int x, int y, int, int, float speed, bool now) override {
        // The speed is cut to an integer, so 1.5 is logged as 1. The sprite and the two unnamed
        // numbers are left out of the line, so a test cannot check them here.
        log.push_back("tempnpc " + std::to_string(id) + (v ? " on " : " off ") + std::to_string(x) + "," +
                      std::to_string(y) + " speed " + std::to_string(int(speed)) + (now ? " at once" : ""));
        // True reports the request as accepted; the end of the action has to come from a reply the
        // test feeds.
        return true;
    }
    bool showTempEffect(int id, int, bool v, int, int, int, int, float speed, int loop, bool now) override {
        log.push_back("tempeffect " + std::to_string(id) + (v ? " on" : " off") + " speed " +
                      std::to_string(int(speed)) + " loop " + std::to_string(loop) + (now ? " at once" : ""));
        return true;
    }
    bool setViewpoint(const engine::Vec2& t, bool stop, float, bool now) override {
        // The speed is not logged; a stop at tile (3, 4) done immediately reads "view 3,4 stop at
        // once".
        log.push_back("view " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + (stop ? " stop" : "") +
                      (now ? " at once" : ""));
        return true;
    }
    bool moveAreaMapToCenter(int map, bool now) override {
        log.push_back("area map " + std::to_string(map) + (now ? " at once" : ""));
        return true;
    }
    bool teachJoystickBegin(const engine::Vec2& t) override {
        log.push_back("lesson " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)));
        return true;
    }
    void teachJoystickEnd() override { log.push_back("lesson over"); }
    bool addTeachNode(int state, const std::string& name, int x, int y) override {
        log.push_back("marker " + std::to_string(state) + " " + name + " " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool iArenaExit(IArenaDataManager*) override {
        log.push_back("arena exit");
        return true;
    }
    // Must stay declared before the actors. Members are built in this order and destroyed in
    // reverse, so the log exists for as long as the actors refer to it.
    std::vector<std::string> log;
    CommandActor player, npc;
    engine::Node* layer;
};

// One answer for feed(): the type a waiting command listens for, and its numbers.
struct Reply {
    std::string type;
    std::vector<int> params;
};

// One command (id 1) followed by "wait" 1 commands with ids 2, 10 and 20.
class CommandTest : public plottest::StoryTest {
protected:
    void SetUp() override {
        plottest::StoryTest::SetUp();
        PlotEventItem::resetKindMakers();  // the real kinds
        cui = CommandUI::create();
        cui->retain();  // the manager uninstalls its layer when it goes
        PlotEventUIDelegate::setDelegate(cui);
        // Written before any manager looks for them.
        writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","repeat":1,"conditions_add":{"map":1}}])");
        // Event 11 begins with an empty script; run() overwrites this file with the command under
        // test.
        writeStory("pEvent11.json", "[]");
    }
    void TearDown() override {
        engine::safeRelease(first);
        // The stage goes before the base fixture is torn down, while the UI layer is released
        // after it, since the layer stays installed until then.
        stopMap();
        plottest::StoryTest::TearDown();
        engine::safeRelease(cui);
    }
    // Call once per test, before run(). The effects object is given the stage's pointer, so the
    // stage has to exist first.
    void useMap() {
        stage = new CommandStage();
        PlotMapStage::setStage(stage);
        effects = new PlotMapEffects(stage);
    }
    void stopMap() {
        // Undoes useMap() in reverse: the effects go while their stage is alive, and the global
        // stage is cleared before the object is deleted. With no map in use the pointers are null
        // and the deletes do nothing.
        delete effects;
        effects = nullptr;
        PlotMapStage::setStage(nullptr);
        delete stage;
        stage = nullptr;
    }
    // Starts the script and lets its first step run. skipFirst: a running
    // "talk" comes first and is skipped, so the skip reaches the command unbegun.
    void run(const std::string& command, bool skipFirst = false) {
        // The manager (and its happened list) stays from one run to the next.
        if (PlotEventManager::isInstance() && manager()->getPlotEvent()) manager()->eventForceEnd(0);
        // Clears the map lines left by the previous run and its forced end, so mapLog() starts
        // with this script.
        if (stage) stage->log.clear();
        // The lead takes index 0 and pushes the tested command to index 1, which is why the item
        // lookup below depends on skipFirst.
        std::string lead = skipFirst ? R"({"id":100,"type":"talk","text":"甲:前"},)" : "";
        writeStory("pEvent11.json", "[" + lead + command + R"(,{"id":2,"type":"wait","parameters":{"type":1}},
            {"id":10,"type":"wait","parameters":{"type":1}},{"id":20,"type":"wait","parameters":{"type":1}}])");
        trigger("tomap", {1});
        // A failed ASSERT leaves run() only; the calling test goes on, with first still as it was.
        ASSERT_TRUE(script()) << command;
        engine::safeRelease(first);
        first = script()->getItems().at(skipFirst ? 1 : 0);
        // Our own reference keeps the command readable after the script has ended and dropped its
        // items.
        first->retain();
        // Cleared right before the step, so calls() shows what the command did from its first
        // frame on.
        cui->calls.clear();
        engine::host::step();
        if (!skipFirst) return;
        // Removes what the lead did when it started, so that only the effects of the skip remain
        // in both logs.
        cui->calls.clear();
        if (stage) stage->log.clear();
        postGameEvent<PlotEventSkipEvent>();
        // The lead's own part of the skip.
        if (!cui->calls.empty() && cui->calls.front() == "hide dialog") cui->calls.erase(cui->calls.begin());
    }
    void feed(const std::vector<Reply>& replies) {
        // Replies are posted back to back with no frame between them; a test that needs time to
        // pass must step between two feed() calls.
        for (const auto& r : replies) postPlotEventProcess(r.type, r.params);
    }
    // The id of the command now running; 0 once the script is over.
    int at() {
        PlotEvent* s = script();
        // The index can be negative or past the last item, and both count as no running command.
        // After a plain finish at() gives 2, after a jump 10 or 20; 0 cannot be mistaken for a
        // command, as no id in the script tail is 0.
        if (!s || s->getCurrentIndex() < 0 || s->getCurrentIndex() >= int(s->getItems().size())) return 0;
        return s->getItems().at(s->getCurrentIndex())->getItemId();
    }
    // The command under test, kept past the script's end.
    EventState commandState() { return first ? first->getEventState() : EventState_NotBegun; }
    std::string calls() const { return joinedLines(cui->calls); }
    // Without useMap() there is no stage, and the result is an empty string rather than a null
    // access.
    std::string mapLog() const { return stage ? joinedLines(stage->log) : std::string(); }

    CommandUI* cui = nullptr;
    CommandStage* stage = nullptr;
    PlotMapEffects* effects = nullptr;
    PlotEventItem* first = nullptr;  // retained
};

}  // namespace commandtest
