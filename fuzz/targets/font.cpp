// Bitmap fonts, as a layout's label names them: the label built in a running scene.
#include "FuzzTarget.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"

SM_FUZZ_TARGET(font) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.fnt", data, size);
    static const char kLayout[] =
        R"({"root":{"kind":"Node","name":"fuzz","children":[)"
        R"({"kind":"BitmapFontLabel","name":"number","fnt":"fuzz.fnt","text":"123"}]}})";
    fuzz::writeInput("fuzz.csb", reinterpret_cast<const uint8_t*>(kLayout), sizeof kLayout - 1);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    if (engine::Node* root = engine::CSLoader::createNode("fuzz.csb")) scene->addChild(root);
    engine::host::stepFrames(1);
    return 0;
}
