#pragma once
#include <string>

namespace engine {
class Node;
class GLProgram;
}

// Shared steps of the looks: a program from a shader pair given to a node,
// and the brightness uniform.
namespace shaderlook {
engine::GLProgram* applyPair(engine::Node* node, const std::string& vsh, const std::string& fsh, const char* caller);
void setBrightness(engine::GLProgram* program, float value, const char* caller);
void relinkWithBrightness(engine::Node* node, float value, const char* caller);
void useStock(engine::Node* node, const char* key);
// usePair false: the stock program; withBright 1 also sets "u_color" to bright.
void initShader(engine::Node* node, bool usePair, int withBright, const std::string& vsh, const std::string& fsh,
                float bright);
}  // namespace shaderlook

// The looks a node switches between, each a shader pair by name ("IceShader":
// IceShader.vsh with IceShader.fsh); the sprite and the skeleton share them
// and differ only in their grey pair.
template <class NodeType>
class ShaderLooks : public NodeType {
public:
    virtual float getBright() const { return _bright; }
    virtual void setBright(float bright) { _bright = bright; }
    // usePair false: the stock program; withBright 1 also sets "u_color".
    virtual void initShader(bool usePair, int withBright) {
        shaderlook::initShader(this, usePair, withBright, _vertexShaderFile, _fragmentShaderFile, _bright);
    }

    void setUsuaState() { initShader(false, 0); }
    void setIceState() { setLook("IceShader"); }
    void setBlurState() { setLook("Blur"); }
    void setBanishState() { setLook("BanishShader"); }
    void setFrozenState() { setLook("FrozenShader"); }
    void setInvisState() { setLook("InvisibleShader"); }
    void setMirrorState() { setLook("MirrorShader"); }
    void setPoisonState() { setLook("PoisonShader"); }
    void setStoneState() { setLook("StoneShader"); }
    void setGrayState() { setLook(_grayPair); }
    void setBrightState() { setLook("BrightShader", 1); }
    // The stored brightness stays, so the next bright look goes back to it.
    void setBrightValue(float value) { shaderlook::relinkWithBrightness(this, value, "setBrightValue"); }

    const std::string& getVertexShaderFile() const { return _vertexShaderFile; }
    const std::string& getFragmentShaderFile() const { return _fragmentShaderFile; }

protected:
    explicit ShaderLooks(const char* grayPair) : _grayPair(grayPair) {}
    void setPair(const std::string& name) {
        _fragmentShaderFile = name + ".fsh";
        _vertexShaderFile = name + ".vsh";
    }

    float _bright = 1.0f;
    std::string _fragmentShaderFile;
    std::string _vertexShaderFile;

private:
    void setLook(const char* pair, int withBright = 0) {
        setPair(pair);
        initShader(true, withBright);
    }

    const char* _grayPair;
};
