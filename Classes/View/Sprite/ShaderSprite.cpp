/*
 * Builds an autoreleased sprite from an image file; on failure it logs, deletes the object and
 * returns null.
 */
#include "View/Sprite/ShaderSprite.h"

#include "engine/Log.h"

ShaderSprite* ShaderSprite::create(const std::string& file) {
    auto* s = new (std::nothrow) ShaderSprite();
    if (s && s->initWithFile(file)) {
        s->autorelease();
        return s;
    }
    engine::log("ShaderSprite: cannot show \"%s\"", file.c_str());
    delete s;
    return nullptr;
}
