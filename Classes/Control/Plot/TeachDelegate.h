#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Node;
}

// What the widget gate's broker forwards to; the tutorial guide implements it.
class TeachDelegate : public engine::Ref {
public:
    ~TeachDelegate() override = default;
    virtual void addTeachNode(const std::string& name, engine::Node* node) = 0;
    virtual void removeTeachNode(engine::Node* node) = 0;
    virtual engine::Node* getTeachNode(const std::string& name) = 0;
    virtual engine::Node* setCurrentTeachNode(const std::string& name) = 0;
    // 0 refused, 1 free, 2 the widget pointed at.
    virtual int isTeachNodeTouchEnable(const std::string& name) = 0;
    virtual void teachNodeTouchEnd() = 0;
};
