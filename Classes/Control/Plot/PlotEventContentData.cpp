/*
 * Fills a trigger record from one JSON object. decode() walks the members once in file order,
 * picks the target field by name and leaves the conversion to the plotjson helpers, whose answer
 * tells whether a value could be read. Conditions end up as flat integer lists and one map of
 * named values, which PlotEventContent later compares.
 */
#include "Control/Plot/PlotEventContentData.h"

#include <cstring>
#include <new>

#include "Control/Plot/PlotJson.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"

PlotEventContentData* PlotEventContentData::create() {
    auto* p = new (std::nothrow) PlotEventContentData();
    // The caller must retain the object to keep it, as PlotEventContent::init() does.
    if (p) p->autorelease();
    return p;
}

PlotEventContentData::~PlotEventContentData() = default;
int PlotEventContentData::getId() const { return _id; }
void PlotEventContentData::setId(int id) { _id = id; }
std::string PlotEventContentData::getType() const { return _type; }
void PlotEventContentData::setType(std::string type) { _type = std::move(type); }
int PlotEventContentData::getRepeat() const { return _repeat; }
void PlotEventContentData::setRepeat(int repeat) { _repeat = repeat; }
int PlotEventContentData::getEnding() const { return _ending; }
void PlotEventContentData::setEnding(int ending) { _ending = ending; }
int PlotEventContentData::getSkip() const { return _skip; }
void PlotEventContentData::setSkip(int skip) { _skip = skip; }

namespace {
// Adds to what out already holds. An element that cannot be read is left out, not stored as 0.
void appendInts(const rapidjson::Value& v, const char* what, std::vector<int>& out) {
    if (!v.IsArray()) {
        engine::tellDamagedReading(engine::formatLine("剧情文件：%s 不是数组，已忽略", what));
        return;
    }
    for (const auto& e : v.GetArray()) {
        int n = 0;
        if (plotjson::readInt(e, what, n)) out.push_back(n);
    }
}
}  // namespace

void PlotEventContentData::decode(const rapidjson::Value& value) {
    // A value that is no object leaves the record as it was.
    if (!value.IsObject()) return;
    for (const auto& m : value.GetObject()) {
        const char* name = m.name.GetString();
        // "conditions_add" is tested twice further down, and the test for a non-object must stay
        // first: rapidjson asserts when GetObject() is called on a value of another kind.
        if (!strcmp(name, "id")) plotjson::readInt(m.value, name, _id);
        else if (!strcmp(name, "type")) plotjson::readString(m.value, name, _type);
        else if (!strcmp(name, "repeat")) plotjson::readInt(m.value, name, _repeat);
        else if (!strcmp(name, "ending")) plotjson::readInt(m.value, name, _ending);
        else if (!strcmp(name, "skip")) plotjson::readInt(m.value, name, _skip);
        else if (!strcmp(name, "conditions_event")) appendInts(m.value, name, _eventConditions);
        else if (!strcmp(name, "conditions_mtask")) appendInts(m.value, name, _mainTaskConditions);
        else if (!strcmp(name, "conditions_btask")) appendInts(m.value, name, _branchTaskConditions);
        else if (!strcmp(name, "conditions_add") && !m.value.IsObject())
            engine::tellDamagedReading(engine::formatLine("剧情文件：%s 不是对象，已忽略", name));
        else if (!strcmp(name, "conditions_add")) {
            for (const auto& c : m.value.GetObject()) {
                // A member whose value cannot be read does not claim its key, so a later one of
                // the same name can still fill it.
                int n = 0;
                std::string key(c.name.GetString(), c.name.GetStringLength());
                // The first of two like-named members counts.
                if (!_additionConditions.count(key) && plotjson::readInt(c.value, name, n))
                    _additionConditions[key] = n;
            }
        } else {
            // An unknown name is only passed on to the helper; the loop goes on with the next
            // member.
            plotjson::strangeMember(name, "剧情触发记录");
        }
    }
}
