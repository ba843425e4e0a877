#pragma once
#include <new>
#include <string>

#include "engine/Skeleton.h"

// A skeleton node that can switch its own look; the battle shows fighters through it.
class ShaderArmature : public engine::SkeletonAnimation {
public:
    // name.json with name.atlas, at scale 1.
    static ShaderArmature* create(const std::string& name);
    bool init() override { return true; }
    void draw() override {}
    virtual float getBright() const;
    virtual void setBright(float bright);
    // usePair false: the stock program; withBright 1 also sets "u_color".
    virtual void initShader(bool usePair, int withBright);

    void setUsuaState();
    void setIceState();
    void setBlurState();
    void setBanishState();
    void setFrozenState();
    void setInvisState();
    void setMirrorState();
    void setPoisonState();
    void setStoneState();
    void setGrayState();
    void setBrightState();
    void setBrightValue(float value);

    const std::string& getVertexShaderFile() const { return _vertexShaderFile; }
    const std::string& getFragmentShaderFile() const { return _fragmentShaderFile; }

protected:
    ShaderArmature() = default;
    void setPair(const std::string& name);

    float _bright = 1.0f;
    std::string _fragmentShaderFile;
    std::string _vertexShaderFile;
};
