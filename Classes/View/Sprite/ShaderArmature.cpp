/*
 * Builds an autoreleased skeleton from a JSON and an atlas of one name; on failure it logs,
 * deletes the object and returns null.
 */
#include "View/Sprite/ShaderArmature.h"

#include "engine/Log.h"

ShaderArmature* ShaderArmature::create(const std::string& name) {
    auto* s = new (std::nothrow) ShaderArmature();
    if (s && s->initWithJsonFile(name + ".json", name + ".atlas", 1.0f) && s->init()) {
        s->autorelease();
        return s;
    }
    engine::log("ShaderArmature: no skeleton \"%s\"", name.c_str());
    delete s;
    return nullptr;
}
