#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"

// A counted reference for delayed calls: the object outlives the wait, and
// is let go with the call (or with the action that never ran).
template <class T>
class BattleRef {
public:
    explicit BattleRef(T* p = nullptr) : _p(p) { if (_p) _p->retain(); }
    BattleRef(const BattleRef& o) : _p(o._p) { if (_p) _p->retain(); }
    BattleRef& operator=(const BattleRef& o) {
        if (o._p) o._p->retain();
        if (_p) _p->release();
        _p = o._p;
        return *this;
    }
    ~BattleRef() { if (_p) _p->release(); }
    T* operator->() const { return _p; }
    T* get() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }

private:
    T* _p;
};

namespace battle {
// A delay and a call on the battle scene; outside a battle the call is dropped.
void later(float seconds, const std::function<void()>& call);
// Whether what is new to this battle (always outside one): for lines said once a battle.
bool firstNotice(const std::string& what);
}  // namespace battle
