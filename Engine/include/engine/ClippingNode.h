#pragma once
#include "engine/Node.h"

namespace engine {

// Nothing is drawn, so clipping is bookkeeping: the stencil is kept (retained,
// not a child) and the children behave as in any node, touches included.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    std::string getKind() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float t) { _alphaThreshold = t; }
    float getAlphaThreshold() const { return _alphaThreshold; }

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.f;
};

}  // namespace engine
