/*
 * Keeps the record of a shader program: attribute bindings, uniform names and the values set for
 * them. Binding and linking only update members, while uniform values are stored by name and can
 * be read back. A singleton cache maps string keys to programs.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Shader bookkeeping: nothing is compiled; sources are read to answer uniform lookups.
class GLProgram : public Ref {
public:
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* ATTRIBUTE_NAME_POSITION;
    static const char* ATTRIBUTE_NAME_COLOR;
    static const char* ATTRIBUTE_NAME_TEX_COORD;
    enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

    static GLProgram* createWithFilenames(const std::string& vsh, const std::string& fsh);
    bool initWithFilenames(const std::string& vsh, const std::string& fsh);
    static GLProgram* createStock(const std::string& key);

    // Binding a name again replaces its index: 0 followed by 2 leaves 2. The link flag is not
    // consulted, so a later binding still changes the map.
    void bindAttribLocation(const std::string& name, int index) { _attribs[name] = index; }
    int getAttribLocation(const std::string& name) const;
    // Cannot fail, so the result says nothing about the sources.
    bool link() { _linked = true; return true; }
    void updateUniforms() { ++_updates; }
    void use() { ++_uses; }
    void setUniformsForBuiltins() {}
    int getUniformLocation(const std::string& name) const;
    int getUniformLocationForName(const std::string& name) const { return getUniformLocation(name); }
    void setUniformLocationWith1f(int location, float v);
    // Last value set for a uniform; false when never set.
    bool uniformValue(const std::string& name, float& out) const;

    // "stock:<key>" or "files:<vsh>|<fsh>".
    std::string getDescription() const;
    const std::map<std::string, int>& attributes() const { return _attribs; }
    bool isLinked() const { return _linked; }

private:
    std::string _stockKey, _vsh, _fsh, _vshSource, _fshSource;
    std::map<std::string, int> _attribs;
    // With two names stored, location 1 is the second; reordering or removing entries would make
    // locations already handed out point to other uniforms.
    std::vector<std::string> _uniformNames;  // index = location
    // A missing key means never set, which keeps that case distinct from a stored 0.
    std::map<std::string, float> _values;
    bool _linked = false;
    int _updates = 0, _uses = 0;
};

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();
    GLProgram* getGLProgram(const std::string& key);
    void addGLProgram(GLProgram* p, const std::string& key);

private:
    // Private, so outside code cannot delete the cache and has to go through destroyInstance.
    ~GLProgramCache();
    std::map<std::string, GLProgram*> _programs;
};

// Stand-in for the GL error query: always 0.
unsigned int glGetErrorStandIn();

}  // namespace engine
