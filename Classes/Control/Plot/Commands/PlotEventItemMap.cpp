/*
 * Turns script commands into calls on the map stage, its effects and the story interface. The
 * counting base drives the commands with one call per entry: begin calls callEntry for the
 * entries, process counts the replies and the last one ends the command. Single-call commands such
 * as the camera move wait for one reply, while visibility, map change and skin end at once. Skips
 * that must leave a result on the map repeat the call with the immediate flag, whereas icons and
 * speech bubbles are just hidden. A missing map or stage is handled by ending, logging or passing
 * over the call, so the script does not hang.
 */
#include "Control/Plot/Commands/PlotEventItemMap.h"

#include "Base/Event/PartyEvents.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Control/Plot/PlotMapStage.h"
#include "engine/Log.h"

namespace {
PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
PlotMapStage* stage() { return PlotMapStage::getStage(); }
PlotMapEffects* effects() { return PlotMapEffects::getCurrent(); }
// A stage can be installed while no map is shown; then nothing on it answers.
bool mapShown() { return stage() && effects() && stage()->getStageNode(); }

// Tells a missing parameter from a zero one: without "speedscale" a fallback of 1 applies, while
// an explicit 0 stays 0.
int paramOr(const PlotEventItemData* d, size_t i, const char* name, int fallback) {
    return d->hasParameter(i, name) ? d->getParameter(i, name) : fallback;
}

// The actor of entry i on the shown map, or null.
PlotMapActor* actorOf(const PlotEventItemData* d, size_t i) {
    if (!mapShown()) return nullptr;
    return stage()->getVillageSprite(d->getParameter(i, "spritetype"), d->getParameter(i, "spriteid"));
}
}  // namespace

void PlotEventItemCounting::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    size_t n = _data->getParametersArraySize();
    if (n == 0) return endWithLog("没有参数");
    // A reply can arrive inside callEntry and end the command, which may release it; the guard
    // keeps it alive until the loop has finished.
    engine::RefGuard keep(this);
    // The full count is set before the first call, so an early reply cannot end the command too
    // soon. With three entries, one replying inside its call leaves 2, one that can get no reply
    // leaves 1, and the last one's later reply gives 0 and ends it.
    _pending = int(n);
    // The state test stops further calls once the command has ended.
    for (size_t i = 0; i < n && _state == EventState_Running; ++i) {
        if (callEntry(i, false)) continue;
        engine::log("事件项第%d组参数得不到回复，不等待:%s", int(i), getDescription().c_str());
        countDown();
    }
}

// Replies are counted, not matched to entries, so their order does not matter; those arriving
// after the end are ignored.
void PlotEventItemCounting::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) countDown();
}

void PlotEventItemCounting::countDown() {
    if (--_pending < 1) end();
}

// Calls all entries again, including those that have replied already, and ignores the results
// since nothing is waited for. Resetting the count matters for a running command: with one of
// three replies left, a reply from the first immediate call would otherwise end it before the
// other two calls.
void PlotEventItemCounting::callAllImmediately() {
    _pending = int(_data->getParametersArraySize());
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i) callEntry(i, true);
}

bool PlotEventItemToPlace::callEntry(size_t i, bool immediately) {
    // Without the actor nobody would arrive and reply, so begin has to count this entry itself.
    if (!actorOf(_data, i)) return false;
    effects()->spriteMoveToPosition(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"),
                                    _data->getParameter(i, "x"), _data->getParameter(i, "y"),
                                    float(paramOr(_data, i, "speedscale", 1)), _data->getParameter(i, "face"),
                                    _data->getParameter(i, "pspace"), _data->getParameter(i, "facereverse") != 0,
                                    immediately);
    return true;
}

bool PlotEventItemToPlace::skip() {
    // A walk under way is unfinished too, so running commands are included and the actors are sent
    // to their targets immediately.
    if (_state != EventState_Done) callAllImmediately();
    return PlotEventItem::skip();
}

void PlotEventItemSpriteVisible::apply() {
    if (!effects()) {
        engine::log("没有地图，显示未改:%s", getDescription().c_str());
        return;
    }
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
        effects()->setSpriteVisible(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"),
                                    _data->getParameter(i, "visible"), _state != EventState_Running);
}

void PlotEventItemSpriteVisible::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemSpriteVisible::skip() {
    // A begun command has already made its changes, so they are not repeated.
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

bool PlotEventItemTempNpc::callEntry(size_t i, bool immediately) {
    if (!stage()) return false;
    const PlotEventItemData* d = _data;
    // The stage decides whether a reply will come, and its answer is passed on. There is no actor
    // test as in the walk, since this call may be the one that brings the figure in. The speed
    // scale is read from entry 0 and serves all entries.
    return stage()->showTempNpc(d->getParameter(i, "npcid"), d->getParameter(i, "spriteid"),
                                d->getParameter(i, "visible") != 0, d->getParameter(i, "x"), d->getParameter(i, "y"),
                                d->getParameter(i, "face"), d->getParameter(i, "pspace"),
                                float(paramOr(d, 0, "speedscale", 1)), immediately);
}

bool PlotEventItemTempNpc::skip() {
    // Running commands are repeated as well, so that figures still on their way reach their final
    // state at once.
    if (_state != EventState_Done) callAllImmediately();
    return PlotEventItem::skip();
}

bool PlotEventItemTempEffect::callEntry(size_t i, bool immediately) {
    if (!stage()) return false;
    const PlotEventItemData* d = _data;
    // As with temporary figures, the stage's answer tells begin whether to wait for this entry.
    return stage()->showTempEffect(d->getParameter(i, "effectid"), d->getParameter(i, "spriteid"),
                                   d->getParameter(i, "visible") != 0, d->getParameter(i, "x"), d->getParameter(i, "y"),
                                   d->getParameter(i, "face"), d->getParameter(i, "pspace"),
                                   float(d->getParameter("speedscale")), d->getParameter("loop"), immediately);
}

bool PlotEventItemTempEffect::skip() {
    if (_state != EventState_Done) callAllImmediately();
    return PlotEventItem::skip();
}

bool PlotEventItemFace::callEntry(size_t i, bool) {
    if (!actorOf(_data, i)) return false;
    effects()->showSpriteFace(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"),
                              _data->getParameter(i, "face"));
    return true;
}

// An icon leaves nothing lasting behind, so a command not begun shows none and a running one has
// its icons removed.
bool PlotEventItemFace::skip() {
    if (_state == EventState_Running && effects())
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            effects()->hideSpriteFace(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"));
    return PlotEventItem::skip();
}

bool PlotEventItemAirTalk::callEntry(size_t i, bool) {
    int index = _data->getParameter(i, "index");
    // With two texts, indexes 0 and 1 pass, while -1 and 2 are refused and counted by begin as
    // entries without a reply.
    if (!ui() || index < 0 || size_t(index) >= _data->getTextCount()) return false;
    ui()->showAirTalk(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"), _data->getText(index));
    return true;
}

bool PlotEventItemAirTalk::skip() {
    // Clears bubbles of a running command; one not begun has nothing to hide.
    if (_state == EventState_Running && ui()) ui()->hideAirTalk();
    return PlotEventItem::skip();
}

bool PlotEventItemToFace::callEntry(size_t i, bool immediately) {
    if (!actorOf(_data, i)) return false;
    effects()->setSpriteFace(_data->getParameter(i, "spritetype"), _data->getParameter(i, "spriteid"),
                             _data->getParameter(i, "face"), immediately);
    return true;
}

bool PlotEventItemToFace::skip() {
    // Later scenes may rely on where the actors look, so the turn is completed immediately even if
    // it has begun.
    if (_state != EventState_Done) callAllImmediately();
    return PlotEventItem::skip();
}

namespace {
// False means that no stage is present or that the stage refused; begin then ends the command,
// while skip goes on regardless.
bool moveCamera(const PlotEventItemData* d, bool immediately) {
    engine::Vec2 tile(float(d->getParameter("x")), float(d->getParameter("y")));
    return stage() && stage()->setViewpoint(tile, d->getParameter("stop") == 1, float(paramOr(d, 0, "speedscale", 1)),
                                            immediately);
}
}  // namespace

void PlotEventItemScreenMove::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    if (!moveCamera(_data, false)) endWithLog("没有地图移动镜头");
}

void PlotEventItemScreenMove::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemScreenMove::skip() {
    // A camera still moving is sent to its target as well, not just one whose command has not
    // begun.
    if (_state != EventState_Done) moveCamera(_data, true);
    return PlotEventItem::skip();
}

void PlotEventItemScreenShake::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    int state = paramOr(_data, 0, "state", 1), type = paramOr(_data, 0, "type", 1);
    // One shake replies when over, the endless one at once; no other kind replies.
    if (state == 1 && type != 1 && type != 2) return endWithLog("震屏类型无效");
    // An installed stage is not enough here: without a shown map no reply would come and the
    // command would wait forever.
    if (!mapShown()) return endWithLog("没有地图震屏");
    effects()->showScreenShake(state, type);
}

void PlotEventItemScreenShake::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

// Brings the shake to the state the command would have left. A single shake is over by then, so
// type 1 is stopped whether or not it had begun, but an endless one outlasts its command.
bool PlotEventItemScreenShake::skip() {
    int state = paramOr(_data, 0, "state", 1), type = paramOr(_data, 0, "type", 1);
    if (_state != EventState_Done && effects()) {
        if (_state == EventState_NotBegun) {
            // Not begun: type 1 is hidden, type 2 with "state" 1 is started because the scene
            // after the skip still expects it, and type 2 with another state is stopped.
            if (type == 1) effects()->hideScreenShake(1);
            else if (type == 2 && state == 1) effects()->showScreenShake(1, 2);
            else if (type == 2) effects()->hideScreenShake(2);
        } else if (type == 1 || (type == 2 && state != 1)) {
            // Already running: stops are repeated, but an endless shake that begin has started is
            // left alone.
            effects()->hideScreenShake(type);
        }
    }
    return PlotEventItem::skip();
}

void PlotEventItemToMap::begin() {
    PlotEventItem::begin();
    int exit = _data->getParameter("exit");
    if (exit <= 0) return endWithLog("没有出口");
    // A missing stage is logged but does not hold up the script: the command ends either way.
    if (stage()) stage()->changeMap(exit);
    else engine::log("没有地图，不换地图:%s", getDescription().c_str());
    end();
}

void PlotEventItemAreaMapMove::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    // A missing stage and a refused scroll are treated alike, as neither would bring the reply
    // that process waits for.
    if (!stage() || !stage()->moveAreaMapToCenter(_data->getParameter("map"), false)) endWithLog("没有区域地图");
}

void PlotEventItemAreaMapMove::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemAreaMapMove::skip() {
    // Moves the area map straight to its target, also when the scroll has begun; the stage's
    // answer is not needed because no reply is awaited.
    if (_state != EventState_Done && stage()) stage()->moveAreaMapToCenter(_data->getParameter("map"), true);
    return PlotEventItem::skip();
}

// Both texts are required, file name first and skin name second; with fewer nothing is posted, so
// no half-filled change goes out.
bool PlotEventItemSkin::apply() {
    if (_data->getTextCount() < 2) return false;
    postGameEvent<ChangeSkinEvent>([this](ChangeSkinEvent* e) {
        e->setSpriteId(_data->getParameter("spriteid"));
        e->setFileName(_data->getText(0));
        e->setSkinName(_data->getText(1));
    });
    return true;
}

void PlotEventItemSkin::begin() {
    PlotEventItem::begin();
    if (!apply()) return endWithLog("没有动画文件名和皮肤名");
    end();
}

bool PlotEventItemSkin::skip() {
    // Missing texts are passed over silently here, whereas begin logs them.
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}
