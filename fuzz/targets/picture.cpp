// Pictures: the PNG checks (signature, header, every chunk to the closing one) behind a sprite.
#include "FuzzTarget.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Sprite.h"

SM_FUZZ_TARGET(picture) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.png", data, size);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    if (auto* sprite = engine::Sprite::create("fuzz.png")) scene->addChild(sprite);
    engine::host::stepFrames(1);
    return 0;
}
