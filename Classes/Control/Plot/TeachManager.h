#pragma once
#include <map>
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "Control/Plot/TeachDelegate.h"
#include "Control/Plot/TeachMedium.h"
#include "engine/Vector.h"

class ItemDataManager;
class RoleDataManager;

// The tutorial guide: named widgets, the one a step points at, and the key id
// that list screens put first.
class TeachManager : public TeachDelegate {
    GAME_SINGLETON_INIT(TeachManager);
    // Installs the guide as the gate's delegate.
    bool init();
    void onDestroyInstance();

    void addTeachNode(const std::string& name, engine::Node* node) override;
    // Every entry of the widget goes, whatever name it bears now.
    void removeTeachNode(engine::Node* node) override;
    engine::Node* getTeachNode(const std::string& name) override;
    engine::Node* setCurrentTeachNode(const std::string& name) override;
    int isTeachNodeTouchEnable(const std::string& name) override;
    void teachNodeTouchEnd() override;
    virtual int getTeachKeyId() const;
    virtual void setTeachKeyId(int keyId);

    void sortItemDataByTeachKeyId(std::vector<ItemDataManager*>& items);
    void sortRoleDataByTeachKeyId(engine::Vector<RoleDataManager*>& roles);

    const std::string& getCurrentTeachName() const { return _currentName; }
    bool isPointing() const { return _pointing; }

private:
    TeachManager() = default;
    std::map<std::string, engine::Node*> _registry;  // not retained
    std::string _currentName;
    bool _pointing = false;
    int _teachKeyId = 0;
};
