/*
 * Holds one counted reference to a clipping node's stencil, which may be null.
 */
#include "engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new (std::nothrow) ClippingNode();
    if (!c || !c->init()) {
        delete c;
        return nullptr;
    }
    c->setStencil(stencil);
    c->autorelease();
    return c;
}

ClippingNode::~ClippingNode() { safeRelease(_stencil); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // Retain comes first: releasing the old stencil could otherwise free the new one.
    safeRetain(stencil);
    safeRelease(_stencil);
    _stencil = stencil;
}

}  // namespace engine
