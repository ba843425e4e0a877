/*
 * Loads the obstacle-tile table into records looked up by number, and turns one record into its
 * map form and back. For each id the loader gathers the columns into a map, decode checks and
 * converts them, and a record that passes is retained in the table. Damage is reported and
 * contained: a far number is clamped, an unknown column ignored, a broken record dropped, and the
 * loading goes on.
 */
#include "Control/Village/VillageSpriteTileData.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "Control/Village/VillageMapValues.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"

namespace {

const char* kTableFile = "spriteTile.json";

// A look's offsets and box are a few tiles; past this no map reaches, and the grid treats the tile
// points the same way. A number beyond it (1e39 reads as infinity in a float) is clamped with a
// line, so the record's written form reads back.
constexpr double kFar = 1 << 24;

// Holds a reference to the record's name, used in its messages, so a Reader must not outlive that
// string.
struct Reader {
    const std::string& record;
    float number(double v, const char* key) const {
        // Within 16777216 either way a float holds whole numbers exactly, so the conversion does
        // not shift an offset. A NaN fails both comparisons and comes out as the negative limit.
        if (v >= -kFar && v <= kFar) return float(v);
        const double used = v > 0 ? kFar : -kFar;
        engine::tellDamagedFile(kTableFile, engine::formatLine("%s: record %s: \"%s\" %g lies past %g, %g used",
                                                               kTableFile, record.c_str(), key, v, kFar, used));
        return float(used);
    }
    // A JSON text of number arrays; false when it does not parse as one.
    bool lists(const std::string& text, const char* key, std::vector<std::vector<float>>& out, bool nested) const {
        rapidjson::Document d;
        d.Parse(text.c_str());
        if (d.HasParseError() || !d.IsArray()) return false;
        // The flat form makes the whole array one row: [0,0,64,32] gives a single row of four
        // numbers, and [] gives a single empty row, which decode then refuses as a box.
        if (!nested) {
            std::vector<float> row;
            for (auto& v : d.GetArray()) {
                if (!v.IsNumber()) return false;
                row.push_back(number(v.GetDouble(), key));
            }
            out.push_back(row);
            return true;
        }
        for (auto& e : d.GetArray()) {
            // Elements past the second are ignored, so [1,2,9] reads as the pair 1,2. On a false
            // return, out may already hold the pairs read before the bad one.
            if (!e.IsArray() || e.Size() < 2 || !e[0].IsNumber() || !e[1].IsNumber()) return false;
            out.push_back({number(e[0].GetDouble(), key), number(e[1].GetDouble(), key)});
        }
        return true;
    }
};

// A number written as a string does not count, so decode refuses "x": "5" instead of converting
// it.
bool isNumber(const engine::Value& v) {
    auto t = v.getType();
    return t == engine::Value::Type::INTEGER || t == engine::Value::Type::UNSIGNED ||
           t == engine::Value::Type::FLOAT || t == engine::Value::Type::DOUBLE;
}

// Writes the nested form that lists reads back: (1,-2) and (0,3) become [[1,-2],[0,3]], and an
// empty list becomes []. Fractions are rounded away.
std::string offsetsText(const std::vector<engine::Vec2>& list) {
    std::string s = "[";
    char buf[64];
    for (size_t i = 0; i < list.size(); ++i) {
        snprintf(buf, sizeof buf, "[%.0f,%.0f]", list[i].x, list[i].y);
        if (i) s += ",";
        s += buf;
    }
    return s + "]";
}

}  // namespace

// Toggling (1,0) on (1,0),(2,0) leaves (2,0); toggling it again appends it at the end, so the
// order can change. The return follows the erase at once because the iterator is no longer valid.
void VillageSpriteTileData::toggle(std::vector<engine::Vec2>& list, const engine::Vec2& v) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == v) {
            list.erase(it);
            return;
        }
    }
    list.push_back(v);
}

// Members are written after the last check has passed, so a refused record keeps what it had. The
// lists are appended to, not replaced, so decode expects a freshly created record.
bool VillageSpriteTileData::decode(const engine::ValueMap& map, std::string* why, const std::string& record) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    auto x = map.find("x"), y = map.find("y");
    if (x == map.end() || y == map.end() || !isNumber(x->second) || !isNumber(y->second))
        return fail("no \"x\" or \"y\"");
    const Reader read{record};
    std::vector<std::vector<float>> collide, area, box;
    auto readList = [&](const char* key, std::vector<std::vector<float>>& out, bool nested) {
        auto it = map.find(key);
        // A missing list is no error: a record with just "x" and "y" decodes, covers no tile and
        // keeps its default box.
        if (it == map.end()) return true;
        return read.lists(it->second.asString(), key, out, nested);
    };
    if (!readList("collideInfo", collide, true)) return fail("\"collideInfo\" is not a list of pairs");
    if (!readList("areaInfo", area, true)) return fail("\"areaInfo\" is not a list of pairs");
    if (!readList("box", box, false)) return fail("\"box\" is not a list of numbers");
    if (!box.empty() && box[0].size() < 4) return fail("\"box\" has fewer than four numbers");
    _positionOffset = engine::Vec2(read.number(x->second.asDouble(), "x"), read.number(y->second.asDouble(), "y"));
    for (auto& p : collide) _collideList.emplace_back(p[0], p[1]);
    for (auto& p : area) _areaList.emplace_back(p[0], p[1]);
    if (!box.empty()) _boundingBox = engine::Rect(box[0][0], box[0][1], box[0][2], box[0][3]);
    return true;
}

// emplace leaves an existing key alone, so the map should come without these five names. The
// position is stored as numbers, the lists and the box as text, which is the form decode expects.
void VillageSpriteTileData::encode(engine::ValueMap& map) const {
    char buf[128];
    map.emplace("x", engine::Value(_positionOffset.x));
    map.emplace("y", engine::Value(_positionOffset.y));
    map.emplace("collideInfo", engine::Value(offsetsText(_collideList)));
    map.emplace("areaInfo", engine::Value(offsetsText(_areaList)));
    snprintf(buf, sizeof buf, "[%.0f,%.0f,%.0f,%.0f]", _boundingBox.origin.x, _boundingBox.origin.y,
             _boundingBox.size.width, _boundingBox.size.height);
    map.emplace("box", engine::Value(std::string(buf)));
}

VillageSpriteTileDataControler::~VillageSpriteTileDataControler() {
    // Gives back the reference the loader took on each record.
    for (auto& kv : _records) kv.second->release();
}

void VillageSpriteTileDataControler::doLoadData() {
    // Set before the file is opened, as it decides how the content is read.
    setEncoded(false);
    initWithJsonFile(kTableFile);
    if (!isFileExsit()) {
        engine::log("%s: cannot be read, no obstacle-tile records", kTableFile);
        return;
    }
    if (!getDocument().IsObject()) {
        engine::tellDamagedFile(kTableFile,
                                engine::formatLine("%s: not an object of records, no obstacle-tile records", kTableFile));
    }
    std::vector<std::string> ids;
    getTableNames(ids);
    for (const auto& id : ids) {
        std::vector<std::string> columns;
        getTableColumnNames(id, columns);
        engine::ValueMap map;
        for (const auto& c : columns) {
            // Another name is one changed in a damaged file, which loses what it set.
            if (c != "x" && c != "y" && c != "collideInfo" && c != "areaInfo" && c != "box") {
                engine::tellDamagedFile(kTableFile,
                                        engine::formatLine("%s: record %s: \"%s\" is no member of a record, ignored",
                                                           kTableFile, id.c_str(), c.c_str()));
            }
            map[c] = getValue(id, c);
        }
        auto* record = VillageSpriteTileData::create();
        std::string why;
        if (!record->decode(map, &why, id)) {
            // A broken record is dropped: the look then has no size and covers no tile.
            engine::tellDamagedFile(
                kTableFile, engine::formatLine("%s: record %s skipped: %s", kTableFile, id.c_str(), why.c_str()));
            continue;
        }
        int key = villagemap::leadingInt(id);
        // Taken after decode has succeeded, so a refused record is not kept. This is the reference
        // the map owns.
        record->retain();
        auto it = _records.find(key);
        // Two ids can give the same leading number; the later record wins, and the earlier one's
        // reference is given back before its pointer is overwritten.
        if (it != _records.end()) it->second->release();
        _records[key] = record;
    }
    clearJsonFile();
}

// The pointer is borrowed from the table, so a caller must not release it; null means that the
// look has no usable record.
VillageSpriteTileData* VillageSpriteTileDataControler::getVillageSpriteTileData(int spriteId) const {
    auto it = _records.find(spriteId);
    return it == _records.end() ? nullptr : it->second;
}
