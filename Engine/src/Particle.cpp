/*
 * Creates particle nodes that remember their file and settings without emitting anything, and
 * checks the file while creating one.
 */
#include "engine/Particle.h"

#include "PropertyList.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    if (file.empty()) return nullptr;
    // Nothing is emitted, but the file is read whole: one cut short or without its duration is told.
    ValueMap m;
    // An unreadable file gives null, whereas a missing duration is only reported and the node is
    // still made.
    if (!readPropertyDict(file, "particle", m)) return nullptr;
    auto duration = m.find("duration");
    // A duration held as text does not count, even if it reads as a number.
    const bool timed = duration != m.end() && (duration->second.getType() == Value::Type::DOUBLE ||
                                               duration->second.getType() == Value::Type::FLOAT ||
                                               duration->second.getType() == Value::Type::INTEGER);
    if (!timed) tellDamagedFile(file, formatLine("particle: %s holds no \"duration\" number", file.c_str()));
    auto* p = new ParticleSystemQuad();
    p->_file = file;
    p->autorelease();
    return p;
}

Node* ParticleSystemQuad::cloneNode() const {
    // Built directly instead of through create(), so the file is not read or reported again.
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
