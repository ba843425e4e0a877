#pragma once
#include <new>
#include <string>

#include "View/Sprite/ShaderLook.h"
#include "engine/Sprite.h"

// A sprite that can switch its own look, a brightness look among them.
class ShaderSprite : public ShaderLooks<engine::Sprite> {
public:
    static ShaderSprite* create(const std::string& file);
    virtual void draw() {}

protected:
    ShaderSprite() : ShaderLooks("GrayScalingShader2") {}
};
