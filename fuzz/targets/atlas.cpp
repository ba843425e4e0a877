// A skeleton's atlas: the sample skeleton built over the input as its atlas and played a few frames.
#include "FuzzTarget.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Skeleton.h"

SM_FUZZ_TARGET(atlas) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.atlas", data, size);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    auto* sk = engine::SkeletonAnimation::createWithJsonFile("engine_sample/hero.json", "fuzz.atlas");
    if (!sk) return 0;
    scene->addChild(sk);
    engine::host::stepFrames(2);
    return 0;
}
