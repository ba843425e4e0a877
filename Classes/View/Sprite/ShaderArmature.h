#pragma once
#include <new>
#include <string>

#include "View/Sprite/ShaderLook.h"
#include "engine/Skeleton.h"

// A skeleton node that can switch its own look; the battle shows fighters through it.
class ShaderArmature : public ShaderLooks<engine::SkeletonAnimation> {
public:
    // name.json with name.atlas, at scale 1.
    static ShaderArmature* create(const std::string& name);
    bool init() override { return true; }
    void draw() override {}

protected:
    ShaderArmature() : ShaderLooks("GrayScalingShader") {}
};
