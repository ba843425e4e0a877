#pragma once
#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

// Container for grid effects; its children behave as in any node.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    std::string getKind() const override { return "NodeGrid"; }
};

// Wave distortion of a grid. Nothing is drawn: it runs its time and keeps its parameters.
class Waves : public ActionInterval {
public:
    static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                         bool vertical);
    Waves* clone() const override {
        return create(_duration, _gridSize, _waves, _amplitude, _horizontal, _vertical);
    }
    const char* getKind() const override { return "Waves"; }
    const Size& getGridSize() const { return _gridSize; }
    unsigned int getWaves() const { return _waves; }
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float a) { _amplitude = a; }
    bool isHorizontal() const { return _horizontal; }
    bool isVertical() const { return _vertical; }

private:
    Size _gridSize;
    unsigned int _waves = 0;
    float _amplitude = 0;
    bool _horizontal = false, _vertical = false;
};

}  // namespace engine
