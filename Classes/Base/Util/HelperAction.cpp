/*
 * Bobs a node by the given distance, 0.2 seconds out and 0.2 back, practically without end until
 * stopAction() removes it by the same tag.
 */
#include "Base/Util/HelperFunc.h"

#include "engine/Action.h"
#include "engine/Node.h"

void runAction(engine::Node* node, int kind, float distance, int tag) {
    if (!node || kind != 1) return;
    auto* move = engine::MoveBy::create(0.2f, engine::Vec2(0, distance));
    auto* bob = engine::Repeat::create(engine::Sequence::create(move, move->reverse()), 4294967295u);
    bob->setTag(tag);
    node->runAction(bob);
}

void stopAction(engine::Node* node, int tag) {
    if (node) node->stopActionByTag(tag);
}
