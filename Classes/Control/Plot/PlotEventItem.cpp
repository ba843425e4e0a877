/*
 * Turns command records into command objects and supplies the life they share: not begun, running,
 * done. create() looks the type up in a fixed table, where a maker set from outside can take the
 * place of the built-in one. begin() marks the command as running and starts its sound; end()
 * stops the sound, marks it as done and asks PlotEventManager for the next command. A script
 * therefore moves on because its commands end, and one that never reaches an end holds it up.
 */
#include "Control/Plot/PlotEventItem.h"

#include <map>
#include <new>

#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/Commands/PlotEventItemEnd.h"
#include "Control/Plot/Commands/PlotEventItemFight.h"
#include "Control/Plot/Commands/PlotEventItemFlow.h"
#include "Control/Plot/Commands/PlotEventItemMap.h"
#include "Control/Plot/Commands/PlotEventItemSave.h"
#include "Control/Plot/Commands/PlotEventItemScreen.h"
#include "Control/Plot/Commands/PlotEventItemTalk.h"
#include "Control/Plot/Commands/PlotEventItemTask.h"
#include "Control/Plot/Commands/PlotEventItemTeach.h"
#include "Control/Plot/PlotEventManager.h"
#include "engine/Log.h"

namespace {

// One instance per class gives all makers the same plain function type, so the table can hold
// them. A failed allocation yields null, which create() handles.
template <class T>
PlotEventItem* make() {
    return new (std::nothrow) T();
}

// The factory table, in the order of comparison.
struct Kind {
    const char* type;
    PlotEventItem* (*make)();
};
// Searched from the top by exact type. A new command class needs a row here, or create() returns
// null for its type and setKindMaker() refuses it.
const Kind kKinds[] = {
    {"talk", make<PlotEventItemTalk>},
    {"toplace", make<PlotEventItemToPlace>},
    {"screen", make<PlotEventItemScreen>},
    {"spritevisible", make<PlotEventItemSpriteVisible>},
    {"giveitem", make<PlotEventItemGiveItem>},
    {"screenflash", make<PlotEventItemScreenFlash>},
    {"eventstate", make<PlotEventItemEventState>},
    {"tempnpc", make<PlotEventItemTempNpc>},
    {"tempeffect", make<PlotEventItemTempEffect>},
    {"face", make<PlotEventItemFace>},
    {"airtalk", make<PlotEventItemAirTalk>},
    {"fight", make<PlotEventItemFight>},
    {"fightover", make<PlotEventItemFightOver>},
    {"goto", make<PlotEventItemGoto>},
    {"accepttask", make<PlotEventItemAcceptTask>},
    {"costtaskitem", make<PlotEventItemCostTaskItem>},
    {"submittask", make<PlotEventItemSubmitTask>},
    {"end", make<PlotEventItemEnd>},
    {"taskstate", make<PlotEventItemTaskState>},
    {"openui", make<PlotEventItemOpenUi>},
    {"closeui", make<PlotEventItemCloseUi>},
    {"aside", make<PlotEventItemAside>},
    {"screenmove", make<PlotEventItemScreenMove>},
    {"screenclose", make<PlotEventItemScreenClose>},
    {"toface", make<PlotEventItemToFace>},
    {"tomap", make<PlotEventItemToMap>},
    {"function", make<PlotEventItemFunction>},
    {"init", make<PlotEventItemInit>},
    {"areamapmove", make<PlotEventItemAreaMapMove>},
    {"wait", make<PlotEventItemWait>},
    {"save", make<PlotEventItemSave>},
    {"screenshake", make<PlotEventItemScreenShake>},
    {"lockfightrole", make<PlotEventItemLockFightRole>},
    {"team", make<PlotEventItemTeam>},
    {"skin", make<PlotEventItemSkin>},
    {"level", make<PlotEventItemLevel>},
    {"skill", make<PlotEventItemSkill>},
    {"fullstate", make<PlotEventItemFullState>},
    {"npcfightstate", make<PlotEventItemNpcFightState>},
    {"iarenastate", make<PlotEventItemIarenaState>},
    {"iarenaexit", make<PlotEventItemIarenaExit>},
    {"button", make<PlotEventItemTeachButton>},
    {"tapscreen", make<PlotEventItemTeachTapScreen>},
    {"joystick", make<PlotEventItemTeachJoystick>},
    {"mainuivisible", make<PlotEventItemTeachMainUiVisible>},
    {"addteachnode", make<PlotEventItemTeachAddTeachNode>},
    {"addteachkeyid", make<PlotEventItemTeachAddTeachKeyId>},
};

// Built on first use, so a maker can be set during the static initialisation of another source
// file.
std::map<std::string, PlotEventItem::Maker>& overrides() {
    static std::map<std::string, PlotEventItem::Maker> m;
    return m;
}

}  // namespace

const std::vector<std::string>& PlotEventItem::kindTypes() {
    // Copied from the table once, on the first call, so there is no second list of types to keep
    // in step.
    static const std::vector<std::string> types = [] {
        std::vector<std::string> v;
        for (const auto& k : kKinds) v.push_back(k.type);
        return v;
    }();
    return types;
}

bool PlotEventItem::setKindMaker(const std::string& type, Maker maker) {
    for (const auto& k : kKinds) {
        if (type != k.type) continue;
        // A later maker replaces an earlier one. An empty maker is accepted too, and create() then
        // falls back to the table.
        overrides()[type] = std::move(maker);
        return true;
    }
    return false;
}

void PlotEventItem::resetKindMakers() { overrides().clear(); }

PlotEventItem* PlotEventItem::create(PlotEventItemData* data) {
    if (!data) return nullptr;
    const std::string type = data->getType();
    for (const auto& k : kKinds) {
        if (type != k.type) continue;
        PlotEventItem* p = nullptr;
        auto o = overrides().find(type);
        // The second test matters because calling an empty std::function throws.
        if (o != overrides().end() && o->second) p = o->second();
        else p = k.make();
        // A maker must hand over a plain new object that is not yet autoreleased, since create()
        // either autoreleases it here or deletes it below.
        if (p && p->init(data)) {
            p->autorelease();
            return p;
        }
        delete p;
        return nullptr;
    }
    return nullptr;
}

PlotEventItem::~PlotEventItem() { engine::safeRelease(_data); }

bool PlotEventItem::init(PlotEventItemData* data) {
    if (!data) return false;
    // Going back to NotBegun lets an object be initialised again with another record.
    _state = EventState_NotBegun;
    // Retain first: if data is the record already held, releasing it first could destroy it.
    data->retain();
    engine::safeRelease(_data);
    _data = data;
    return true;
}

void PlotEventItem::setEventState(EventState state) { _state = state; }

// Neither begin() nor end() runs here, so no sound is touched and no next command is requested;
// moving on is left to the caller. The state test keeps an overridden setEventState() from being
// called for a command already done.
bool PlotEventItem::skip() {
    if (_state != EventState_Done) setEventState(EventState_Done);
    return true;
}

void PlotEventItem::begin() {
    setEventState(EventState_Running);
    engine::log("事件项开始:id=%d,type=%s", _data->getId(), _data->getType().c_str());
    auto sound = _data->getSoundParameters();
    // An empty map means that the command has no sound.
    if (!sound.empty()) SoundPlayer::getInstance()->playSound(sound);
}

void PlotEventItem::end() {
    auto sound = _data->getSoundParameters();
    // The record's own parameters identify the sound, so they must not change between begin() and
    // end().
    if (!sound.empty()) SoundPlayer::getInstance()->stopSound(sound);
    setEventState(EventState_Done);
    engine::log("事件项结束:id=%d", _data->getId());
    // Must stay last. The call passes control on, and by then the sound has to be stopped and the
    // state has to be Done.
    PlotEventManager::getInstance()->eventNextItem();
}

// Hands state to the manager instead of asking for the next command as end() does.
void PlotEventItem::eventForceEnd(int state) {
    setEventState(EventState_Done);
    PlotEventManager::getInstance()->eventForceEnd(state);
}

int PlotEventItem::getItemId() const { return _data->getId(); }

bool PlotEventItem::compareType(std::string type) const { return _data->getType() == type; }

// Replies are ignored by default; a command that waits for one has to override this.
void PlotEventItem::process(std::string, std::vector<int>) {}

std::string PlotEventItem::getDescription() const { return _data->getDescription(); }

void PlotEventItem::endWithLog(const char* reason) {
    engine::log("事件项无法进行，直接结束（%s）:%s", reason, getDescription().c_str());
    // A virtual call, so a subclass that overrides end() gets its own version run here.
    end();
}
