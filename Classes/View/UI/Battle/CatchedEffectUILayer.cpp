#include "View/UI/Battle/CatchedEffectUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "Data/Role/HunshiDataManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

CatchedEffectUILayer::~CatchedEffectUILayer() {
    if (_member) _member->release();
}

void CatchedEffectUILayer::onDestroyInstance() {
    if (!_root) return;
    _root->removeFromParent();
    _root->release();
    _root = nullptr;
}

engine::Node* CatchedEffectUILayer::createUiLayer(HunshiDataManager* member) {
    onDestroyInstance();
    if (member) member->retain();
    if (_member) _member->release();
    _member = member;
    _root = engine::Node::create();
    _root->retain();
    _root->setName(kRootName);
    engine::log("CatchedEffectUILayer: the reveal of %s has no screen yet", member ? member->getName().c_str() : "nobody");
    engine::runOnMainThread([root = _root] {
        if (!isInstance() || getInstance()->_root != root) return;
        destroyInstance();
        postGameEvent<CatchEffectDoneEvent>();
    });
    return _root;
}

void CatchedEffectUILayer::show(HunshiDataManager* member) {
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}
