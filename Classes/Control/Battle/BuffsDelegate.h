#pragma once
#include "engine/Ref.h"
#include "engine/Sprite.h"

class RoleController;

// The icon strip over a combatant: one buff icon at a time, the next every 1.5 s.
class BuffsDelegate : public engine::Ref {
public:
    static BuffsDelegate* create();
    ~BuffsDelegate() override;
    virtual RoleController* getRoleController() const { return _roleController; }
    virtual void setRoleController(RoleController* role) { _roleController = role; }
    virtual engine::Sprite* getBackground() const { return _background; }
    virtual void setBackground(engine::Sprite* background) { _background = background; }

    void start(RoleController* role);
    void change();
    void end();
    int getIndex() const { return _index; }

private:
    BuffsDelegate() = default;
    RoleController* _roleController = nullptr;  // not retained: the combatant owns the strip
    engine::Sprite* _background = nullptr;
    int _index = 0;
};
