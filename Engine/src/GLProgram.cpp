/*
 * Keeps shader programs as plain text and answers questions about them without making any GL call.
 * Uniforms are recognised by looking for their names in the source, get locations in the order
 * they are asked for, and keep their values by name. GLProgramCache shares programs by key, holds
 * a reference to each, and builds the two stock ones when first asked.
 */
#include "engine/GLProgram.h"

#include "engine/DamagedFile.h"
#include "engine/Log.h"

namespace engine {

const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

// Never null: a missing shader file still gives a program, so init's result needs no check.
GLProgram* GLProgram::createWithFilenames(const std::string& vsh, const std::string& fsh) {
    auto* p = new GLProgram();
    p->initWithFilenames(vsh, fsh);
    p->autorelease();
    return p;
}

bool GLProgram::initWithFilenames(const std::string& vsh, const std::string& fsh) {
    _vsh = vsh;
    _fsh = fsh;
    // The list holds addresses, so the two sources are told apart even when both names are the
    // same text.
    for (const std::string* name : {&vsh, &fsh}) {
        std::string text;
        if (readNeededFile(*name, text, "shader")) checkUtf8(*name, text, "shader");
        (name == &vsh ? _vshSource : _fshSource) = text;
    }
    // The program stays usable whatever happened to the files.
    return true;
}

// The source only declares names, which is enough for getUniformLocation to find CC_Texture0.
GLProgram* GLProgram::createStock(const std::string& key) {
    auto* p = new GLProgram();
    p->_stockKey = key;
    p->_vshSource = "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color; uniform sampler2D CC_Texture0;";
    p->_linked = true;
    p->autorelease();
    return p;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    auto it = _attribs.find(name);
    return it == _attribs.end() ? -1 : it->second;
}

// A location is an index into _uniformNames: the first name found gets 0, the next 1, and asking
// again gives the same number. A name whose text is in neither source gives -1 and takes no index.
int GLProgram::getUniformLocation(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < _uniformNames.size(); ++i)
        if (_uniformNames[i] == name) return int(i);
    if (_vshSource.find(name) == std::string::npos && _fshSource.find(name) == std::string::npos) return -1;
    // The list grows inside a const method because asking is what hands out the location. Entries
    // must not be removed or reordered, or locations already given would name other uniforms.
    auto* self = const_cast<GLProgram*>(this);
    self->_uniformNames.push_back(name);
    return int(_uniformNames.size() - 1);
}

void GLProgram::setUniformLocationWith1f(int location, float v) {
    // Location -1, as given for an unknown name, is ignored, so callers needn't test for it.
    if (location < 0 || size_t(location) >= _uniformNames.size()) return;
    _values[_uniformNames[size_t(location)]] = v;
}

// out is left as it was when no value has been set.
bool GLProgram::uniformValue(const std::string& name, float& out) const {
    auto it = _values.find(name);
    if (it == _values.end()) return false;
    out = it->second;
    return true;
}

std::string GLProgram::getDescription() const {
    if (!_stockKey.empty()) return "stock:" + _stockKey;
    return "files:" + _vsh + "|" + _fsh;
}

namespace {
GLProgramCache* g_cache = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_cache) g_cache = new GLProgramCache();
    return g_cache;
}

// Pointers from getInstance are dead after this; the next call builds a new cache, empty but for
// what is then asked of it.
void GLProgramCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& kv : _programs) kv.second->release();
}

// The reference belongs to the cache, so a caller that keeps the program must retain it. Keys
// other than the two stock ones give null until added.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR || key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) {
        GLProgram* p = GLProgram::createStock(key);
        p->retain();
        _programs[key] = p;
        return p;
    }
    return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* p, const std::string& key) {
    if (!p) return;
    // Retained before the old entry is released, so adding the same program again under its key
    // can't destroy it in between.
    p->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) it->second->release();
    _programs[key] = p;
}

unsigned int glGetErrorStandIn() { return 0; }

}  // namespace engine
