#pragma once
#include "engine/Ref.h"

namespace engine {

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;
    // Pass step 1: advance every running action of every active target.
    void update(float dt);
};

}  // namespace engine
