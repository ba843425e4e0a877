#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

// Particle systems only need their file to exist; nothing is emitted and no
// random numbers are drawn.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float DURATION_INFINITY = -1;
    std::string getKind() const override { return "Particle"; }
    void resetSystem() { _active = true; ++_restarts; }
    void stopSystem() { _active = false; }
    bool isActive() const { return _active; }
    int getRestartCount() const { return _restarts; }
    void setPositionType(PositionType t) { _positionType = t; }
    PositionType getPositionType() const { return _positionType; }
    void setDuration(float d) { _duration = d; }
    float getDuration() const { return _duration; }
    void setAutoRemoveOnFinish(bool r) { _autoRemove = r; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    const std::string& getFileName() const { return _file; }
    std::string dumpExtra() const override;

protected:
    std::string _file;
    bool _active = true;
    int _restarts = 0;
    PositionType _positionType = PositionType::FREE;
    float _duration = DURATION_INFINITY;
    bool _autoRemove = false;
};

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null when the name is empty or the file cannot be found.
    static ParticleSystemQuad* create(const std::string& file);
    Node* cloneNode() const override;
};

}  // namespace engine
