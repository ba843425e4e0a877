/*
 * Starts as an empty scene; showMiniGame1UILayer then adds the game's panel, passing both
 * arguments on.
 */
#include "View/Scene/MiniGameScene.h"

#include "View/UI/Soul/MiniGame1UILayer.h"

bool MiniGameScene::init() {
    if (!engine::Scene::init()) return false;
    setName("MiniGameScene");
    return true;
}

void MiniGameScene::showMiniGame1UILayer(int duanzaoKid, int teach) {
    addChild(MiniGame1UILayer::getInstance()->createUiLayer(duanzaoKid, teach), kMiniGameZOrder);
}
