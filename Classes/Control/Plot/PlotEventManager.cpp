#include "Control/Plot/PlotEventManager.h"

#include <algorithm>

#include "Data/Manager/Save/SaveManager.h"
#include "Data/Manager/Save/SaveTargetRegistry.h"

PlotEventManager* PlotEventManager::instance = nullptr;

namespace {
const int kPlotKeyId = 10001;
}

PlotEventManager* PlotEventManager::getInstance() {
    if (!instance) {
        auto* store = SaveManager::getInstance();
        auto* loaded = dynamic_cast<PlotEventManager*>(store->getSaveDataTarget("PlotEvent", kPlotKeyId));
        if (loaded) {
            loaded->retain();
            instance = loaded;
        } else {
            instance = new PlotEventManager();
            store->addSaveDataTarget("PlotEvent", kPlotKeyId, instance);
        }
        instance->init();
    }
    return instance;
}

bool PlotEventManager::isInstance() { return instance != nullptr; }

void PlotEventManager::destroyInstance() {
    if (!instance) return;
    auto* p = instance;
    instance = nullptr;
    p->release();
}

void PlotEventManager::decode(const rapidjson::Value& row) { _eventHappened = getJsonMember_ValueVector(row, "eventHappened"); }

void PlotEventManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "eventHappened", _eventHappened, document);
}

bool PlotEventManager::isEventHappened(int eventId) const {
    return std::find(_eventHappened.begin(), _eventHappened.end(), eventId) != _eventHappened.end();
}

void PlotEventManager::setEventHappened(int eventId) {
    if (!isEventHappened(eventId)) _eventHappened.push_back(eventId);
}

void PlotEventManager::registerSaveTable() { SaveTargetRegistry::registerClass<PlotEventManager>("PlotEvent"); }
