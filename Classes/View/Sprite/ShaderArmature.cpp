#include "View/Sprite/ShaderArmature.h"

#include "View/Sprite/ShaderLook.h"
#include "engine/GLProgram.h"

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

float ShaderArmature::getBright() const { return _bright; }
void ShaderArmature::setBright(float bright) { _bright = bright; }

void ShaderArmature::setPair(const std::string& name) {
    _fragmentShaderFile = name + ".fsh";
    _vertexShaderFile = name + ".vsh";
}

void ShaderArmature::initShader(bool usePair, int withBright) {
    if (!usePair) {
        shaderlook::useStock(this, engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        return;
    }
    engine::GLProgram* p = shaderlook::applyPair(this, _vertexShaderFile, _fragmentShaderFile, "initShader");
    if (withBright == 1) shaderlook::setBrightness(p, _bright, "initShader");
}

void ShaderArmature::setUsuaState() { initShader(false, 0); }
void ShaderArmature::setIceState() {
    setPair("IceShader");
    initShader(true, 0);
}
void ShaderArmature::setBlurState() {
    setPair("Blur");
    initShader(true, 0);
}
void ShaderArmature::setBanishState() {
    setPair("BanishShader");
    initShader(true, 0);
}
void ShaderArmature::setFrozenState() {
    setPair("FrozenShader");
    initShader(true, 0);
}
void ShaderArmature::setInvisState() {
    setPair("InvisibleShader");
    initShader(true, 0);
}
void ShaderArmature::setMirrorState() {
    setPair("MirrorShader");
    initShader(true, 0);
}
void ShaderArmature::setPoisonState() {
    setPair("PoisonShader");
    initShader(true, 0);
}
void ShaderArmature::setStoneState() {
    setPair("StoneShader");
    initShader(true, 0);
}
void ShaderArmature::setGrayState() {
    setPair("GrayScalingShader");
    initShader(true, 0);
}
void ShaderArmature::setBrightState() {
    setPair("BrightShader");
    initShader(true, 1);
}

// The stored brightness stays, so the next bright look goes back to it.
void ShaderArmature::setBrightValue(float value) { shaderlook::relinkWithBrightness(this, value, "setBrightValue"); }
