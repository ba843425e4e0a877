#include "Control/Plot/PlotEventItem.h"

#include <map>
#include <new>

#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/Commands/PlotEventItemEnd.h"
#include "Control/Plot/Commands/PlotEventItemSave.h"
#include "Control/Plot/Commands/PlotEventItemTalk.h"
#include "Control/Plot/PlotEventManager.h"
#include "engine/Log.h"

namespace {

template <class T>
PlotEventItem* make() {
    return new (std::nothrow) T();
}

// The factory table, in the order of comparison. A null maker: kind not built yet.
struct Kind {
    const char* type;
    PlotEventItem* (*make)();
};
const Kind kKinds[] = {
    {"talk", make<PlotEventItemTalk>}, {"toplace", nullptr},       {"screen", nullptr},
    {"spritevisible", nullptr},        {"giveitem", nullptr},      {"screenflash", nullptr},
    {"eventstate", nullptr},           {"tempnpc", nullptr},       {"tempeffect", nullptr},
    {"face", nullptr},                 {"airtalk", nullptr},       {"fight", nullptr},
    {"fightover", nullptr},            {"goto", nullptr},          {"accepttask", nullptr},
    {"costtaskitem", nullptr},         {"submittask", nullptr},    {"end", make<PlotEventItemEnd>},
    {"taskstate", nullptr},            {"openui", nullptr},        {"closeui", nullptr},
    {"aside", nullptr},                {"screenmove", nullptr},    {"screenclose", nullptr},
    {"toface", nullptr},               {"tomap", nullptr},         {"function", nullptr},
    {"init", nullptr},                 {"areamapmove", nullptr},   {"wait", nullptr},
    {"save", make<PlotEventItemSave>},                 {"screenshake", nullptr},   {"lockfightrole", nullptr},
    {"team", nullptr},                 {"skin", nullptr},          {"level", nullptr},
    {"skill", nullptr},                {"fullstate", nullptr},     {"npcfightstate", nullptr},
    {"iarenastate", nullptr},          {"iarenaexit", nullptr},    {"button", nullptr},
    {"tapscreen", nullptr},            {"joystick", nullptr},      {"mainuivisible", nullptr},
    {"addteachnode", nullptr},         {"addteachkeyid", nullptr},
};

std::map<std::string, PlotEventItem::Maker>& overrides() {
    static std::map<std::string, PlotEventItem::Maker> m;
    return m;
}

}  // namespace

const std::vector<std::string>& PlotEventItem::kindTypes() {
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
        if (o != overrides().end() && o->second) p = o->second();
        else if (k.make) p = k.make();
        else p = new (std::nothrow) PlotEventItemUnbuilt();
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
    _state = EventState_NotBegun;
    data->retain();
    engine::safeRelease(_data);
    _data = data;
    return true;
}

void PlotEventItem::setEventState(EventState state) { _state = state; }

bool PlotEventItem::skip() {
    if (_state != EventState_Done) setEventState(EventState_Done);
    return true;
}

void PlotEventItem::begin() {
    setEventState(EventState_Running);
    engine::log("事件项开始:id=%d,type=%s", _data->getId(), _data->getType().c_str());
    auto sound = _data->getSoundParameters();
    if (!sound.empty()) SoundPlayer::getInstance()->playSound(sound);
}

void PlotEventItem::end() {
    auto sound = _data->getSoundParameters();
    if (!sound.empty()) SoundPlayer::getInstance()->stopSound(sound);
    setEventState(EventState_Done);
    engine::log("事件项结束:id=%d", _data->getId());
    PlotEventManager::getInstance()->eventNextItem();
}

void PlotEventItem::eventForceEnd(int state) {
    setEventState(EventState_Done);
    PlotEventManager::getInstance()->eventForceEnd(state);
}

int PlotEventItem::getItemId() const { return _data->getId(); }

bool PlotEventItem::compareType(std::string type) const { return _data->getType() == type; }

void PlotEventItem::process(std::string, std::vector<int>) {}

std::string PlotEventItem::getDescription() const { return _data->getDescription(); }

void PlotEventItemUnbuilt::begin() {
    PlotEventItem::begin();
    engine::log("事件项类型尚未实现，直接结束:%s", getDescription().c_str());
    end();
}
