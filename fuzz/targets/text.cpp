// The text table ("Text.json"), read through the JSON file reader.
#include "Base/Util/TextUtil.h"
#include "FuzzTarget.h"

SM_FUZZ_TARGET(text) {
    fuzz::freshRuntime();
    fuzz::writeInput("Text.json", data, size);
    TextUtil::destroyInstance();
    TextUtil::getInstance()->getText("leadName");
    TextUtil::destroyInstance();
    return 0;
}
