#include "View/Sprite/ShaderSprite.h"

#include "View/Sprite/ShaderLook.h"
#include "engine/GLProgram.h"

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

float ShaderSprite::getBright() const { return _bright; }
void ShaderSprite::setBright(float bright) { _bright = bright; }

void ShaderSprite::setPair(const std::string& name) {
    _fragmentShaderFile = name + ".fsh";
    _vertexShaderFile = name + ".vsh";
}

void ShaderSprite::initShader(bool usePair, int withBright) {
    if (!usePair) {
        shaderlook::useStock(this, engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        return;
    }
    engine::GLProgram* p = shaderlook::applyPair(this, _vertexShaderFile, _fragmentShaderFile, "initShader");
    if (withBright == 1) shaderlook::setBrightness(p, _bright, "initShader");
}

void ShaderSprite::setUsuaState() { initShader(false, 0); }
void ShaderSprite::setIceState() {
    setPair("IceShader");
    initShader(true, 0);
}
void ShaderSprite::setBlurState() {
    setPair("Blur");
    initShader(true, 0);
}
void ShaderSprite::setBanishState() {
    setPair("BanishShader");
    initShader(true, 0);
}
void ShaderSprite::setFrozenState() {
    setPair("FrozenShader");
    initShader(true, 0);
}
void ShaderSprite::setInvisState() {
    setPair("InvisibleShader");
    initShader(true, 0);
}
void ShaderSprite::setMirrorState() {
    setPair("MirrorShader");
    initShader(true, 0);
}
void ShaderSprite::setPoisonState() {
    setPair("PoisonShader");
    initShader(true, 0);
}
void ShaderSprite::setStoneState() {
    setPair("StoneShader");
    initShader(true, 0);
}
void ShaderSprite::setGrayState() {
    setPair("GrayScalingShader2");
    initShader(true, 0);
}
void ShaderSprite::setBrightState() {
    setPair("BrightShader");
    initShader(true, 1);
}

// The stored brightness stays, so the next bright look goes back to it.
void ShaderSprite::setBrightValue(float value) { shaderlook::relinkWithBrightness(this, value, "setBrightValue"); }
