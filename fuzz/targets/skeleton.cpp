// Skeletons: every animation of the file, looped for a few frames, then once fast.
#include "FuzzTarget.h"
#include "engine/Director.h"
#include "engine/DocumentNumber.h"
#include "engine/HostHooks.h"
#include "engine/Skeleton.h"

// The atlas text is fixed and only the skeleton JSON comes from the input, so a name taken from
// the input is the only one that can reach setAnimation.
SM_FUZZ_TARGET(skeleton) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.json", data, size);
    // The size passed on leaves out the literal's closing zero byte.
    static const char kAtlas[] = "fuzz.png\nsize: 64,64\n";
    fuzz::writeInput("fuzz.atlas", reinterpret_cast<const uint8_t*>(kAtlas), sizeof kAtlas - 1);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    auto* sk = engine::SkeletonAnimation::createWithJsonFile("fuzz.json", "fuzz.atlas");
    if (!sk) return 0;
    scene->addChild(sk);
    std::vector<std::string> names;
    rapidjson::Document doc;
    // The input is parsed a second time just to learn the animation names. The cap of eight bounds
    // a run at 8 * 2 + 2 = 18 frames.
    if (engine::parseJson(doc, fuzz::text(data, size)) && doc.IsObject() && doc.HasMember("animations") &&
        doc["animations"].IsObject())
        for (auto it = doc["animations"].MemberBegin(); it != doc["animations"].MemberEnd() && names.size() < 8; ++it)
            names.emplace_back(it->name.GetString(), it->name.GetStringLength());
    for (const auto& n : names) {
        // Both tracks play the same animation, looped on 0 and once on 1.
        sk->setAnimation(0, n, true);
        sk->setAnimation(1, n, false);
        engine::host::stepFrames(2);
    }
    sk->setTimeScale(1e6f);
    engine::host::stepFrames(2);
    return 0;
}
