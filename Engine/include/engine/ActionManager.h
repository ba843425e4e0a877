#pragma once
#include <map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

// Targets are retained while they have actions and advanced in the order they
// first got one; a target's actions run in the order they were started.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;
    // Pass step 1: advance every running action of every active target.
    void update(float dt);

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::vector<Action*> actionsFor(const Node* target) const;
    size_t totalActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
        bool dead = false;
    };
    Element* find(const Node* target) const;
    void stopAndMark(Element* e, size_t index);
    void sweep();

    Element* newElement();

    std::vector<Element*> _elements;
    std::map<const Node*, Element*> _byTarget;
    // Emptied entries kept for the next target, and the sweep's lists, so a
    // frame that ends actions allocates nothing for the bookkeeping.
    std::vector<Element*> _spare;
    std::vector<Action*> _releasingActions;
    std::vector<Node*> _releasingTargets;
    int _updating = 0;
    bool _marked = false;  // an action is marked removed since the last sweep
    bool _sweeping = false;
};

}  // namespace engine
