/*
 * Changes how a picture is drawn by giving its sprite a shader pair or a stock program, or by
 * switching its nine-slice state. The named looks only choose two file names and hand them to the
 * sprite form of setState, which passes them on to shaderlook. Null pictures are ignored.
 */
#include "View/Sprite/ColorUtil.h"

#include "View/Sprite/ShaderLook.h"
#include "engine/GLProgram.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

void ColorUtil::setState(const std::string& vsh, const std::string& fsh, engine::Sprite* sprite) {
    if (sprite) shaderlook::applyPair(sprite, vsh, fsh, "setState");
}

void ColorUtil::setState(const std::string& vsh, const std::string& fsh, engine::ui::ImageView* image) {
    // Both the view and its renderer are tested before the inner sprite is taken; a null sprite is
    // then stopped by the other overload.
    if (!image || !image->getVirtualRenderer()) return;
    setState(vsh, fsh, image->getVirtualRenderer()->getSprite());
}

// Replaces whatever shader pair was set with the engine's stock program.
void ColorUtil::setUsuaState(engine::Sprite* sprite) {
    if (sprite) shaderlook::useStock(sprite, engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

// Undoes the image form of setGrayState through the renderer's state, without naming a program.
void ColorUtil::setUsuaState(engine::ui::ImageView* image) {
    if (image && image->getVirtualRenderer())
        image->getVirtualRenderer()->setState(engine::Scale9Sprite::State::NORMAL);
}

void ColorUtil::setGrayState(engine::ui::ImageView* image) {
    if (image && image->getVirtualRenderer())
        image->getVirtualRenderer()->setState(engine::Scale9Sprite::State::GRAY);
}

void ColorUtil::setIceState(engine::Sprite* s) { setState("IceShader.vsh", "IceShader.fsh", s); }
void ColorUtil::setBlurState(engine::Sprite* s) { setState("Blur.vsh", "Blur.fsh", s); }
void ColorUtil::setBanishState(engine::Sprite* s) { setState("BanishShader.vsh", "BanishShader.fsh", s); }
void ColorUtil::setFrozenState(engine::Sprite* s) { setState("FrozenShader.vsh", "FrozenShader.fsh", s); }
void ColorUtil::setGrayState(engine::Sprite* s) { setState("GrayScalingShader2.vsh", "GrayScalingShader2.fsh", s); }
void ColorUtil::setInvisState(engine::Sprite* s) { setState("InvisibleShader.vsh", "InvisibleShader.fsh", s); }
void ColorUtil::setMirrorState(engine::Sprite* s) { setState("MirrorShader.vsh", "MirrorShader.fsh", s); }
void ColorUtil::setPoisonState(engine::Sprite* s) { setState("PoisonShader.vsh", "PoisonShader.fsh", s); }
void ColorUtil::setStoneState(engine::Sprite* s) { setState("StoneShader.vsh", "StoneShader.fsh", s); }
