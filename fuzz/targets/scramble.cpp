// Scrambled text: the descrambler, the save reader's check of a file's one word
// and the table file's check value.
#include <cstdlib>
#include <vector>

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
    // On any bytes the table reader's check and the loader's one pass, which takes the check
    // while it decodes, come to the same verdict.
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    std::vector<char> decoded(in.size() / 4 * 3 + 64);
    size_t written = 0;
    bool decodes = false;
    if (PrototypeDataJson::checkOf(bytes, in.size()) !=
        PrototypeDataJson::decodeChecked(bytes, in.size(), decoded.data(), &written, &decodes))
        abort();
    // What the data tool packs (never an empty text) always passes the table reader's check.
    if (ok && !plain.empty()) {
        const std::string packed = savecheck::sealedText(plain.data(), plain.size(), true);
        if (PrototypeDataJson::checkOf(reinterpret_cast<const unsigned char*>(packed.data()), packed.size()) !=
            PrototypeDataJson::Check::Holds)
            abort();
    }
    return 0;
}
