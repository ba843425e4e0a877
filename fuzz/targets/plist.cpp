// Property lists, read as a dictionary and as an array.
#include "FuzzTarget.h"
#include "engine/FileUtils.h"

SM_FUZZ_TARGET(plist) {
    fuzz::freshRuntime();
    std::string path = fuzz::writeInput("fuzz.plist", data, size);
    auto* fu = engine::FileUtils::getInstance();
    engine::Value(fu->getValueMapFromFile(path)).getDescription();
    engine::Value(fu->getValueVectorFromFile(path)).getDescription();
    return 0;
}
