// Layouts: the node tree and its timeline, played for a few frames in a running scene.
#include "FuzzTarget.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"

SM_FUZZ_TARGET(layout) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.csb", data, size);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Node* root = engine::CSLoader::createNode("fuzz.csb");
    auto* timeline = engine::CSLoader::createTimeline("fuzz.csb");
    if (root) {
        scene->addChild(root);
        if (timeline) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    engine::host::stepFrames(3);
    return 0;
}
