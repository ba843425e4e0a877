#include "engine/Particle.h"

#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    if (file.empty()) return nullptr;
    if (findNeededFile(file, "particle").empty()) return nullptr;
    auto* p = new ParticleSystemQuad();
    p->_file = file;
    p->autorelease();
    return p;
}

Node* ParticleSystemQuad::cloneNode() const {
    auto* p = new ParticleSystemQuad();
    p->autorelease();
    p->copyNodeProperties(this);
    p->_file = _file;
    p->_active = _active;
    p->_positionType = _positionType;
    p->_duration = _duration;
    p->_autoRemove = _autoRemove;
    p->cloneChildrenFrom(this);
    return p;
}

std::string ParticleSystem::dumpExtra() const {
    return " img=" + _file + (_active ? "" : " stopped");
}

}  // namespace engine
