#include "Control/Plot/TeachManager.h"

TeachManager* TeachManager::instance = nullptr;

TeachManager* TeachManager::getInstance() {
    if (!instance) instance = new TeachManager();
    return instance;
}

bool TeachManager::isInstance() { return instance != nullptr; }

void TeachManager::destroyInstance() {
    if (!instance) return;
    auto* p = instance;
    instance = nullptr;
    // The bridge must not keep a torn-down tutorial alive.
    if (TeachMedium::getInstance()->getTeachManager() == p) TeachMedium::getInstance()->setTeachManager(nullptr);
    p->release();
}

TeachMedium* TeachMedium::getInstance() {
    static TeachMedium medium;
    return &medium;
}

void TeachMedium::setTeachManager(TeachManager* manager) {
    if (manager == _manager) return;
    if (manager) manager->retain();
    if (_manager) _manager->release();
    _manager = manager;
}

int TeachMedium::isTeachNodeTouchEnable(const std::string& widgetName) const {
    if (!_manager || !_manager->isRestricting()) return 1;
    if (widgetName.empty()) return 0;
    return widgetName == _manager->getRestrictedWidget() ? 2 : 0;
}
