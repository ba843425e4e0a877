/*
 * Gives a node its shader program: either the cached stock one or a new one built from a vertex
 * and fragment file. A new program is set on the node, gets its attributes bound, is linked and
 * has its uniforms looked up, in that order; the brightness follows only when asked for. A later
 * brightness change goes through a relink of the program the node already has.
 */
#include "View/Sprite/ShaderLook.h"

#include "engine/GLProgram.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {
void checkGlError(const char* caller, int line) {
    unsigned int err = engine::glGetErrorStandIn();
    if (err) engine::log("OpenGL error 0x%04X in %s %s %d\n", err, __FILE__, caller, line);
}

// Attribute locations take effect at the next link, so both callers bind before they call link().
void bindAttributes(engine::GLProgram* p) {
    p->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    p->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    p->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD, engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
}
}  // namespace

namespace shaderlook {

engine::GLProgram* applyPair(engine::Node* node, const std::string& vsh, const std::string& fsh, const char* caller) {
    // A missing or broken file still leaves the node with the new program.
    engine::GLProgram* p = engine::GLProgram::createWithFilenames(vsh, fsh);
    checkGlError(caller, __LINE__);
    node->setGLProgram(p);
    bindAttributes(p);
    checkGlError(caller, __LINE__);
    p->link();
    checkGlError(caller, __LINE__);
    p->updateUniforms();
    return p;
}

// The value goes to the program in use, so use() has to come before the upload.
void setBrightness(engine::GLProgram* p, float value, const char* caller) {
    int location = p->getUniformLocation("u_color");
    checkGlError(caller, __LINE__);
    p->use();
    p->setUniformsForBuiltins();
    p->setUniformLocationWith1f(location, value);
    checkGlError(caller, __LINE__);
}

// Linking resets a program's uniforms, so the brightness is written last, after updateUniforms().
// A node without a program is left alone.
void relinkWithBrightness(engine::Node* node, float value, const char* caller) {
    engine::GLProgram* p = node->getGLProgram();
    if (!p) return;
    bindAttributes(p);
    p->link();
    checkGlError(caller, __LINE__);
    p->updateUniforms();
    setBrightness(p, value, caller);
}

void useStock(engine::Node* node, const char* key) {
    node->setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(key));
}

void initShader(engine::Node* node, bool usePair, int withBright, const std::string& vsh, const std::string& fsh,
                float bright) {
    if (!usePair) {
        useStock(node, engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        return;
    }
    engine::GLProgram* p = applyPair(node, vsh, fsh, "initShader");
    if (withBright == 1) setBrightness(p, bright, "initShader");
}

}  // namespace shaderlook
