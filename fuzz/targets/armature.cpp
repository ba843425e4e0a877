// Armatures: every movement of the file played for a few frames.
#include "FuzzTarget.h"
#include "engine/Director.h"
#include "engine/DocumentNumber.h"
#include "engine/HostHooks.h"
#include "engine/Skeleton.h"

SM_FUZZ_TARGET(armature) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.ExportJson", data, size);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    auto* adm = engine::armature::ArmatureDataManager::getInstance();
    adm->addArmatureFileInfo("fuzz.ExportJson");
    // Create looks an armature up by name, so the name is taken from the input itself; "fuzz"
    // stays when the text does not parse or its name is missing, not a string or empty.
    std::string name = "fuzz";
    rapidjson::Document doc;
    if (engine::parseJson(doc, fuzz::text(data, size)) && doc.IsObject() && doc.HasMember("name") &&
        doc["name"].IsString() && doc["name"].GetStringLength() > 0)
        name = doc["name"].GetString();
    if (auto* a = engine::armature::Armature::create(name)) {
        scene->addChild(a);
        // At most the first eight movements play, three frames each, so one input costs 24 frames
        // here at most.
        for (int i = 0; i < a->getAnimation()->getMovementCount() && i < 8; ++i) {
            a->getAnimation()->playWithIndex(i);
            engine::host::stepFrames(3);
        }
    }
    // Reached even when no armature was created; the next input reuses the same file name.
    engine::armature::ArmatureDataManager::destroyInstance();
    return 0;
}
