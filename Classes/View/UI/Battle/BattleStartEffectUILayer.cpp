#include "View/UI/Battle/BattleStartEffectUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/MainThread.h"

engine::Node* BattleStartEffectUILayer::createUiLayer() {
    remove();
    auto* node = engine::Node::create();
    node->setName("BattleStartEffectUILayer");
    node->setContentSize(engine::Director::getInstance()->getVisibleSize());
    setLayer(node, false);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::CallFunc::create([] {
        // Not inside the node's own action: the node leaves from the queue step.
        engine::runOnMainThread([] { destroyInstance(); });
        postGameEvent<BattleOccurEvent>();
    })));
    return _layer;
}
