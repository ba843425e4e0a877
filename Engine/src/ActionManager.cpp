/*
 * Keeps running actions grouped by target node, steps them in the order they were added and lets
 * go of them once they finish or are removed. Each Element holds one target with its actions;
 * _elements gives the order and _byTarget the lookup. Removal only stops and marks an action. The
 * lists shrink in sweep(), which waits for the outermost update() to end, so positions stay valid
 * while actions add or remove others. Targets and actions stay retained until that sweep.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
    // sweep() has moved the emptied elements to _spare, so they are deleted from there.
    for (Element* e : _spare) delete e;
}

ActionManager::Element* ActionManager::newElement() {
    // Reused elements come back from sweep() with no actions and with target and flags reset, so
    // both paths yield a blank one.
    if (_spare.empty()) return new Element;
    Element* e = _spare.back();
    _spare.pop_back();
    return e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e || e->dead) {
        if (e) {
            // A target emptied during this pass gets a fresh entry at the end.
            _byTarget.erase(target);
        }
        e = newElement();
        e->target = target;
        target->retain();
        // paused counts only when the target gets a new entry; an existing entry keeps its own
        // state.
        e->paused = paused;
        _elements.push_back(e);
        _byTarget[target] = e;
    }
    action->retain();
    action->_removed = false;
    // update() skips actions added in the current pass, so one added by another action's callback
    // takes its first step in the next pass.
    action->_addedPass = Director::getInstance()->currentPass();
    e->actions.push_back(action);
    // Started last, when the action is already listed and can be found or removed from inside its
    // own start.
    action->startWithTarget(target);
}

void ActionManager::stopAndMark(Element* e, size_t i) {
    Action* a = e->actions[i];
    if (a->_removed) return;
    // Set before stop(), so a removal triggered from inside stop() returns at the check above. The
    // entry stays in the list, and the indices of loops in progress still hold.
    a->_removed = true;
    _marked = true;
    RefGuard keep(a);
    a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->_removed) return;
    for (auto* e : _elements) {
        if (e->dead) continue;
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] == action) {
                stopAndMark(e, i);
                if (_updating == 0) sweep();
                return;
            }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e || e->dead) return;
    // The sweep below can release the manager's reference to the target, so one is held until this
    // method returns.
    RefGuard keep(target);
    for (size_t i = 0; i < e->actions.size(); ++i) stopAndMark(e, i);
    if (_updating == 0) sweep();
}

void ActionManager::removeAllActions() {
    // Iterates over a copy because stop() can run code that adds targets and so grows _elements.
    std::vector<Element*> all = _elements;
    for (auto* e : all) {
        if (e->dead) continue;
        for (size_t i = 0; i < e->actions.size(); ++i) stopAndMark(e, i);
    }
    if (_updating == 0) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (!e->actions[i]->_removed && e->actions[i]->getTag() == tag) {
            stopAndMark(e, i);
            // Only the first match in the order of adding is removed; removeAllActionsByTag()
            // takes them all.
            break;
        }
    if (_updating == 0) sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (!e->actions[i]->_removed && e->actions[i]->getTag() == tag) stopAndMark(e, i);
    if (_updating == 0) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto* a : e->actions)
        if (!a->_removed && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (auto* a : e->actions)
        if (!a->_removed) ++n;
    return n;
}

// The returned pointers are not retained, so a caller that keeps them past a removal needs its own
// references.
std::vector<Action*> ActionManager::actionsFor(const Node* target) const {
    std::vector<Action*> r;
    if (Element* e = find(target))
        for (auto* a : e->actions)
            if (!a->_removed) r.push_back(a);
    return r;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto* e : _elements)
        for (auto* a : e->actions)
            if (!a->_removed) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    const uint64_t pass = Director::getInstance()->currentPass();
    // A counter rather than a flag, so that a nested update() leaves the sweep to the outermost
    // one.
    ++_updating;
    // The size is read again each time, as a step may append elements. Actions in them were added
    // in this pass, so the test on _addedPass leaves them for the next.
    for (size_t ei = 0; ei < _elements.size(); ++ei) {
        Element* e = _elements[ei];
        if (e->dead || e->paused) continue;
        RefGuard keepTarget(e->target);
        for (size_t i = 0; i < e->actions.size(); ++i) {
            Action* a = e->actions[i];
            if (a->_removed || a->_addedPass >= pass) continue;
            // The step may remove the action and drop other references to it, yet it is still
            // examined afterwards.
            RefGuard keep(a);
            a->step(dt);
            // An action removed during its own step has already been stopped.
            if (!a->_removed && a->isDone()) stopAndMark(e, i);
            if (e->paused) break;  // paused from inside a step
        }
    }
    --_updating;
    if (_updating == 0) sweep();
}

void ActionManager::sweep() {
    // Every frame ends with a sweep: one with nothing removed costs nothing, and
    // one that removes compacts the lists in place.
    // Releasing may destroy actions and nodes whose cleanup removes more
    // actions: those are marked and taken by the next round here.
    if (!_marked || _sweeping) return;
    _sweeping = true;
    while (_marked) {
        _marked = false;
        _releasingActions.clear();
        _releasingTargets.clear();
        size_t live = 0;
        for (Element* e : _elements) {
            // Moves the kept actions forward in order: for a, b, c with b removed, c takes slot 1
            // and the list shrinks to two.
            size_t kept = 0;
            for (Action* a : e->actions) {
                if (a->_removed) _releasingActions.push_back(a);
                else e->actions[kept++] = a;
            }
            e->actions.resize(kept);
            if (e->actions.empty()) e->dead = true;
            if (e->dead) {
                auto it = _byTarget.find(e->target);
                // The target may have received a newer entry in the meantime; only a lookup that
                // still leads to this element is erased.
                if (it != _byTarget.end() && it->second == e) _byTarget.erase(it);
                _releasingTargets.push_back(e->target);
                e->target = nullptr;
                e->paused = false;
                e->dead = false;
                _spare.push_back(e);
            } else {
                _elements[live++] = e;
            }
        }
        _elements.resize(live);
        // Releases wait until the lists are consistent, because destructors may call back into the
        // manager. A nested sweep() returns at once while _sweeping is set, so the list walked
        // here is not altered.
        for (auto* a : _releasingActions) a->release();
        for (auto* n : _releasingTargets) n->release();
    }
    _releasingActions.clear();
    _releasingTargets.clear();
    _sweeping = false;
}

}  // namespace engine
