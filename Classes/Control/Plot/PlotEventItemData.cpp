/*
 * Decodes one command of a story script into an id, a type, text lines, a sound and a list of
 * integer maps. decode() accepts several JSON shapes for the same content and reduces them to one
 * form of storage. The getters answer requests outside that storage with 0, false or an empty
 * string, so commands can read optional values without testing first.
 */
#include "Control/Plot/PlotEventItemData.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Control/Plot/PlotJson.h"

PlotEventItemData* PlotEventItemData::create() {
    auto* p = new (std::nothrow) PlotEventItemData();
    if (p) p->autorelease();
    return p;
}

PlotEventItemData::~PlotEventItemData() = default;
int PlotEventItemData::getId() const { return _id; }
void PlotEventItemData::setId(int id) { _id = id; }
std::string PlotEventItemData::getType() const { return _type; }
void PlotEventItemData::setType(std::string type) { _type = std::move(type); }

namespace {
// The caller must have checked that object is a JSON object. Of repeated names, the first readable
// value is kept.
PlotEventItemData::ParameterMap readMap(const rapidjson::Value& object, const char* what) {
    PlotEventItemData::ParameterMap map;
    for (const auto& m : object.GetObject()) {
        int n = 0;
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (!map.count(key) && plotjson::readInt(m.value, what, n)) map[key] = n;
    }
    return map;
}
}  // namespace

void PlotEventItemData::decode(const rapidjson::Value& value) {
    if (!value.IsObject()) return;
    for (const auto& m : value.GetObject()) {
        const char* name = m.name.GetString();
        const rapidjson::Value& v = m.value;
        std::string text;
        if (!strcmp(name, "id")) {
            plotjson::readInt(v, name, _id);
        } else if (!strcmp(name, "type")) {
            plotjson::readString(v, name, _type);
        } else if (!strcmp(name, "text")) {
            // "text" and "texts" fill the same list in file order: "text":"a" followed by
            // "texts":["b","c"] gives a, b, c, and getNodeKey() then returns b.
            if (plotjson::readString(v, name, text)) _texts.push_back(text);
        } else if (!strcmp(name, "texts")) {
            if (!v.IsArray()) {
                plotjson::wrongKind(name, "数组");
                // Leaves only this member out; the rest of the command is still decoded.
                continue;
            }
            for (const auto& e : v.GetArray())
                if (plotjson::readString(e, name, text)) _texts.push_back(text);
        } else if (!strcmp(name, "sound")) {
            // A bare number is the short form of an object: 12 is stored as "soundid" = 12. An
            // object replaces the whole map.
            int n = 0;
            if (v.IsObject()) _sound = readMap(v, name);
            else if (v.IsNumber()) {
                if (plotjson::readInt(v, name, n)) _sound["soundid"] = n;
            } else {
                plotjson::wrongKind(name, "对象或整数");
            }
        } else if (!strcmp(name, "parameters")) {
            // A single object adds one map, an array one for each object in it. A rejected element
            // adds no empty map, so the maps after it get a lower index than their place in the
            // array.
            if (v.IsObject()) {
                _parameters.push_back(readMap(v, name));
            } else if (v.IsArray()) {
                for (const auto& e : v.GetArray()) {
                    if (e.IsObject()) _parameters.push_back(readMap(e, name));
                    else plotjson::wrongKind("parameters 的元素", "对象");
                }
            } else {
                plotjson::wrongKind(name, "对象或数组");
            }
        } else {
            plotjson::strangeMember(name, "剧情脚本的命令");
        }
    }
}

// A result of 0 can mean absent or stored as 0; hasParameter() tells the two apart.
int PlotEventItemData::getParameter(size_t index, const std::string& name) const {
    if (index >= _parameters.size()) return 0;
    auto it = _parameters[index].find(name);
    return it == _parameters[index].end() ? 0 : it->second;
}

bool PlotEventItemData::hasParameter(size_t index, const std::string& name) const {
    return index < _parameters.size() && _parameters[index].count(name) > 0;
}

std::string PlotEventItemData::getText(size_t i) const { return i < _texts.size() ? _texts[i] : std::string(); }

std::string PlotEventItemData::getNodeKey() const { return _texts.size() > 1 ? _texts[1] : std::string(); }

std::string PlotEventItemData::getDescription() const {
    // Only the number goes through the buffer, at most 11 characters for a 32-bit int, so 64 bytes
    // are ample. The type is appended as a string and may have any length.
    char buf[64];
    snprintf(buf, sizeof buf, "id=%d,type=", _id);
    std::string s = buf + _type + ",parameters={";
    // Command 7 of type "talk" with one map holding x = 5 reads
    // id=7,type=talk,parameters={{x,5},}. Texts and sound are not included.
    for (const auto& map : _parameters) {
        s += "{";
        for (const auto& kv : map) s += kv.first + "," + std::to_string(kv.second);
        s += "},";
    }
    return s + "}";
}
