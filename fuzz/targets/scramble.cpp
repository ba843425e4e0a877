// Scrambled text: the descrambler, the save reader's check of a file's one word
// and the table file's check value.
#include <cstdlib>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Save/SaveCheck.h"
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
    // What the data tool packs (never an empty text) always passes the table reader's check.
    PrototypeDataJson::checkOf(reinterpret_cast<const unsigned char*>(in.data()), in.size());
    if (ok && !plain.empty()) {
        const std::string packed = savecheck::sealedText(plain.data(), plain.size(), true);
        if (PrototypeDataJson::checkOf(reinterpret_cast<const unsigned char*>(packed.data()), packed.size()) !=
            PrototypeDataJson::Check::Holds)
            abort();
    }
    return 0;
}
