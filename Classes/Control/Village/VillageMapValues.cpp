/*
 * Reads numbers and texts out of a map object's properties and puts a default in place of what is
 * absent or unreadable. Damaged values are reported through tellDamaged and reading goes on, so
 * one bad property does not stop a map from being built. Names that serve as ids get a stricter
 * check than other numbers. A separate pass compares the property names of objects and tiles with
 * a fixed list.
 */
#include "Control/Village/VillageMapValues.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "Control/Village/VillageMapControler.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"

using engine::Value;
using engine::ValueMap;

namespace villagemap {

bool has(const ValueMap& m, const char* key) { return m.find(key) != m.end(); }
// Only values stored as text are checked here; other types go straight to asInt.
int intOr(const ValueMap& m, const char* key, int fallback) {
    auto it = m.find(key);
    if (it == m.end()) return fallback;
    if (it->second.getType() == Value::Type::STRING) {
        const std::string& text = it->second.asString();
        char* end = nullptr;
        double v = strtod(text.c_str(), &end);
        auto* map = VillageMapControler::current();
        auto id = m.find("id"), name = m.find("name");
        // Names the place for both the damage line and narrowToInt; a missing id shows as 0 and a
        // missing name as empty.
        const std::string where = "map " + std::to_string(map ? map->getMapId() : 0) + ": object " +
                                  std::to_string(id == m.end() ? 0 : id->second.asInt()) + " \"" +
                                  (name == m.end() ? "" : name->second.asString()) + "\": property \"" + key + "\"";
        // The whole text must be used up: "12a" stops at the "a" and gives the fallback. Empty
        // text needs its own test, since there the end is already reached.
        if (text.empty() || *end != '\0') {
            tellDamaged(engine::formatLine("%s is \"%s\", not a number; %d used", where.c_str(), text.c_str(), fallback));
            return fallback;
        }
        // "1e20", "nan" and "inf" read as numbers: clamped, with a line, never converted out of range.
        return engine::narrowToInt(v, where.c_str());
    }
    return it->second.asInt();
}
// Unlike intOr, this neither checks text nor reports it.
float floatOf(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.f : it->second.asFloat();
}
std::string stringOr(const ValueMap& m, const char* key, const std::string& fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asString();
}
// "12ab" gives 12, "ab" gives 0 and "3000000000" gives 2147483647.
int leadingInt(const std::string& text) {
    // strtoll saturates where atoi's overflow is undefined; the int range clamps the rest.
    long long v = strtoll(text.c_str(), nullptr, 10);
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
bool plainId(const std::string& text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    // Catches both empty text and a lone "-", which have no digit left to test.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int nameId(const ValueMap& m) {
    const std::string name = stringOr(m, "name", "");
    // Objects are named by their id, digits alone: any other name is one changed, and names nothing.
    if (!name.empty() && !plainId(name)) {
        auto* map = VillageMapControler::current();
        auto id = m.find("id");
        tellDamaged(engine::formatLine("map %d: object %d \"%s\": its name is no id number; 0 used",
                                       map ? map->getMapId() : 0, id == m.end() ? 0 : id->second.asInt(), name.c_str()));
        return 0;
    }
    // Only empty text or a plain id gets here, so "-3" gives -3, while "12a" has already become 0
    // instead of 12.
    return leadingInt(name);
}

void checkPropertyNames(const engine::TMXTiledMap& map, int mapId) {
    // A property that the build starts to read has to be added here too, or good maps would be
    // reported as damaged.
    static const std::set<std::string> known = {
        // What the reader gives every object.
        "name", "type", "id", "x", "y", "width", "height", "gid",
        // The build's own.
        "aniName", "aniSpriteId", "appear", "collideTile", "defaultFace", "face", "master", "move", "npcId",
        "obsType", "parentId", "sound", "spriteId", "state", "talk", "toExit", "toExits", "waveId", "waveType"};
    // Shared by objects and tiles but new for each call: a name told for an object is not told
    // again for a tile, yet is told again for the next map checked.
    std::set<std::string> told;
    auto check = [&](const ValueMap& m, const char* owner) {
        // The known list is asked first, so only unknown names enter told; insert reports true
        // just the first time.
        for (const auto& kv : m)
            if (!known.count(kv.first) && told.insert(kv.first).second)
                tellDamaged(engine::formatLine("map %d: %s property \"%s\" is none a field map has", mapId, owner,
                                               kv.first.c_str()));
    };
    for (auto* group : map.getObjectGroups())
        for (const Value& o : group->getObjects())
            if (o.getType() == Value::Type::MAP) check(o.asValueMap(), "an object's");
    for (const auto& kv : map.getTileProperties()) check(kv.second, "a tile's");
}

void tellDamaged(const std::string& line) { engine::tellDamagedReading(line); }

}  // namespace villagemap
