#include "Control/Village/VillageMapValues.h"

#include <cstdlib>

#include "Control/Village/VillageMapControler.h"
#include "engine/Log.h"

using engine::Value;
using engine::ValueMap;

namespace villagemap {

bool has(const ValueMap& m, const char* key) { return m.find(key) != m.end(); }
int intOr(const ValueMap& m, const char* key, int fallback) {
    auto it = m.find(key);
    if (it == m.end()) return fallback;
    if (it->second.getType() == Value::Type::STRING) {
        const std::string& text = it->second.asString();
        char* end = nullptr;
        double v = strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') {
            auto* map = VillageMapControler::current();
            auto id = m.find("id"), name = m.find("name");
            engine::log("map %d: object %d \"%s\": property \"%s\" is \"%s\", not a number; %d used",
                        map ? map->getMapId() : 0, id == m.end() ? 0 : id->second.asInt(),
                        name == m.end() ? "" : name->second.asString().c_str(), key, text.c_str(), fallback);
            return fallback;
        }
        return int(v);
    }
    return it->second.asInt();
}
float floatOf(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.f : it->second.asFloat();
}
std::string stringOr(const ValueMap& m, const char* key, const std::string& fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asString();
}
int nameId(const ValueMap& m) { return atoi(stringOr(m, "name", "").c_str()); }

}  // namespace villagemap
