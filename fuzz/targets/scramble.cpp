// Scrambled text: the descrambler and the save reader's check of a file's one word.
#include <cstdlib>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveDataJson.h"
#include "FuzzTarget.h"
#include "engine/Log.h"

SM_FUZZ_TARGET(scramble) {
    engine::logSink().clear();
    std::string in = fuzz::text(data, size);
    bool ok = false;
    std::string plain = descrambleText(in, &ok);
    // Whatever decodes must come back the same through our own scrambling.
    bool again = false;
    if (ok && descrambleText(scrambleText(plain), &again) != plain) abort();
    if (ok && !again) abort();
    std::string json;
    rapidjson::Document doc;
    SaveDataJson::readFileText(in, true, &json, &doc);
    return 0;
}
