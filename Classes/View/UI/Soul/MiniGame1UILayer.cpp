#include "View/UI/Soul/MiniGame1UILayer.h"

#include "View/Scene/MiniGameScene.h"
#include "engine/Director.h"

void MiniGame1UILayer::begin(int forgingId, int miniGameId) {
    engine::Director::getInstance()->pushScene(MiniGameScene::getInstance());
    MiniGameScene::getInstance()->showMiniGame1UILayer(forgingId, miniGameId);
}

engine::Node* MiniGame1UILayer::createUiLayer(int, int) {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [] { getInstance()->end(); });
    pushOpenUiEvent();
    pushWaitEvent(2);
    return _layer;
}

void MiniGame1UILayer::end() {
    destroyInstance();
    auto* director = engine::Director::getInstance();
    if (MiniGameScene::isInstance() && director->getRunningScene() == MiniGameScene::getInstance()) director->popScene();
    MiniGameScene::destroyInstance();
    pushCloseUiEvent(0);
}
