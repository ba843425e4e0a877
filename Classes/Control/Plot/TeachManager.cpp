/*
 * Keeps the named widgets a tutorial can point at and decides which of them may take a touch.
 * Widgets enter and leave the registry through TeachMedium, a step selects one by name, and the
 * end of its touch clears the selection and posts "button". Separately, a one-shot key id moves
 * the matching item or role to the front of a list.
 */
#include "Control/Plot/TeachManager.h"

#include <algorithm>

#include "Base/Event/PlotEvents.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Role/RoleDataManager.h"

bool TeachManager::init() {
    TeachMedium::getInstance()->setTeachDelegate(this);
    return true;
}

void TeachManager::onDestroyInstance() {
    if (TeachMedium::getInstance()->getTeachDelegate() == this) TeachMedium::getInstance()->setTeachDelegate(nullptr);
}

// The first widget to take a name keeps it; a replacement is ignored until the old one is removed.
void TeachManager::addTeachNode(const std::string& name, engine::Node* node) {
    if (!node || _registry.count(name)) return;
    _registry[name] = node;
}

void TeachManager::removeTeachNode(engine::Node* node) {
    for (auto it = _registry.begin(); it != _registry.end();) {
        if (it->second == node) it = _registry.erase(it);
        else ++it;
    }
}

engine::Node* TeachManager::getTeachNode(const std::string& name) {
    auto it = _registry.find(name);
    return it == _registry.end() ? nullptr : it->second;
}

// An unknown name clears the selection, which opens the gate for all widgets again.
engine::Node* TeachManager::setCurrentTeachNode(const std::string& name) {
    engine::Node* node = getTeachNode(name);
    _currentName = node ? name : std::string();
    _pointing = node != nullptr;
    return node;
}

// While the guide points at "bag", "bag" gets 2, and "shop" or an unnamed widget gets 0.
int TeachManager::isTeachNodeTouchEnable(const std::string& name) {
    if (!_pointing) return 1;
    if (name.empty()) return 0;
    return name == _currentName ? 2 : 0;
}

// The state is cleared before posting, so a handler that selects the next widget does not have its
// choice wiped.
void TeachManager::teachNodeTouchEnd() {
    _currentName.clear();
    _pointing = false;
    postPlotEventProcess("button");
}

int TeachManager::getTeachKeyId() const { return _teachKeyId; }
void TeachManager::setTeachKeyId(int keyId) { _teachKeyId = keyId; }

void TeachManager::sortItemDataByTeachKeyId(std::vector<ItemDataManager*>& items) {
    if (_teachKeyId == 0) return;
    auto it = std::find_if(items.begin(), items.end(), [this](ItemDataManager* item) {
        return item && item->getItemData() && item->getItemData()->getKeyId() == _teachKeyId;
    });
    // Keeps the order of the rest: A, B, C with C matching becomes C, A, B. The key id is spent
    // even without a match.
    if (it != items.end()) std::rotate(items.begin(), it, it + 1);
    _teachKeyId = 0;
}

void TeachManager::sortRoleDataByTeachKeyId(engine::Vector<RoleDataManager*>& roles) {
    if (_teachKeyId == 0) return;
    for (size_t i = 0; i < roles.size(); ++i) {
        RoleDataManager* role = roles.at(i);
        if (role && role->getKeyId() == _teachKeyId) {
            // Our own reference keeps the role alive between leaving the vector and going back in.
            role->retain();
            roles.erase(i);
            roles.insert(0, role);
            role->release();
            break;
        }
    }
    _teachKeyId = 0;
}
