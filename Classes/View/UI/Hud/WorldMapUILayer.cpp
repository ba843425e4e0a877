#include "View/UI/Hud/WorldMapUILayer.h"

#include "View/Scene/VillageScene.h"

engine::Node* WorldMapUILayer::createUiLayer() {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [] {
        if (VillageScene::isInstance()) VillageScene::getInstance()->showWorldMapUILayer(0);
    });
    return _layer;
}
