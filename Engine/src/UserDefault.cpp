#include "engine/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/Clock.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

namespace {
using SettingsStream = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

// The settings a file holds, member by member as they are read: a member is kept once a comma or
// the object's end shows it whole, so a file cut short keeps every setting before the cut.
// Values of other kinds (null, lists, objects) are passed over, as the game writes none.
struct SettingsReader : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, SettingsReader> {
    explicit SettingsReader(const SettingsStream& s) : stream(s) {}
    const SettingsStream& stream;
    size_t valueEnd = 0;
    struct Member {
        std::string key;
        Value value;
        bool kept = false;
    };
    std::vector<Member> members;
    std::vector<std::string> pastRange;  // keys of numbers no write could give back
    unsigned depth = 0;
    bool object = false, pending = false, closed = false;
    Member current;

    void commit() {
        if (pending && current.kept) members.push_back(current);
        pending = false;
    }
    bool value(Value v) {
        if (depth == 1 && pending) {
            current.value = std::move(v);
            current.kept = true;
            valueEnd = stream.Tell();
        }
        return true;
    }
    // After a fault: the member read last is whole when a comma follows it.
    void commitWhole(const std::string& text) {
        size_t at = valueEnd;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        if (at < text.size() && text[at] == ',') commit();
    }
    bool Null() { return true; }
    bool Bool(bool b) { return value(Value(b)); }
    bool Int(int i) { return value(Value(i)); }
    bool Uint(unsigned u) { return value(u <= unsigned(INT_MAX) ? Value(int(u)) : Value(double(u))); }
    bool Int64(int64_t i) { return value(Value(double(i))); }
    bool Uint64(uint64_t u) { return value(Value(double(u))); }
    bool Double(double d) {
        if (std::isfinite(d)) return value(Value(d));
        if (depth == 1 && pending) pastRange.push_back(current.key);
        return true;
    }
    bool String(const char* s, rapidjson::SizeType n, bool) { return value(Value(std::string(s, n))); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (depth != 1) return true;
        commit();
        current = Member();
        current.key.assign(s, n);
        pending = true;
        return true;
    }
    bool StartObject() {
        if (depth == 0) object = true;
        ++depth;
        return depth <= kMaxJsonDepth;
    }
    bool EndObject(rapidjson::SizeType) {
        if (--depth == 0) {
            commit();
            closed = true;
        }
        return true;
    }
    bool StartArray() {
        ++depth;
        return depth <= kMaxJsonDepth;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth;
        return true;
    }
};
}  // namespace

// What the last write needs outlives this one: made first, destroyed last.
UserDefault::UserDefault() {
    FileUtils::getInstance();
    logSink();
}

// The process's end writes what the last frame left pending.
UserDefault::~UserDefault() {
    if (_dirty) save(true);
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + "UserDefault.json"; }

void UserDefault::ensureLoaded() {
    if (_loaded && _loadedFrom == filePath()) return;
    reload();
}

void UserDefault::reload() {
    // Changes not yet written belong to the file they were made for.
    if (_dirty) save();
    _values.clear();
    _loaded = true;
    _loadedFrom = filePath();
    _keepAside = false;
    struct stat st;
    if (::stat(_loadedFrom.c_str(), &st) != 0) return;  // no settings yet
    auto damaged = [this](const std::string& line) {
        tellDamagedFile(_loadedFrom, "UserDefault: " + line);
        _keepAside = true;
    };
    std::string text, why;
    if (!FileUtils::getInstance()->readWholeFile(_loadedFrom, text, &why))
        damaged(formatLine("cannot read %s (%s), starting with empty settings", _loadedFrom.c_str(), why.c_str()));
    else
        salvage(text, damaged);
    // Every setting that reads is kept, whatever else the file holds; a damaged file is then kept
    // aside as it was and written again at once from them, so the next start reads it sound.
    if (_keepAside) save();
}

void UserDefault::salvage(const std::string& text, const std::function<void(const std::string&)>& damaged) {
    rapidjson::Reader reader;
    rapidjson::MemoryStream ms(text.data(), text.size());
    SettingsStream is(ms);
    SettingsReader settings(is);
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(is, settings);
    if (result.IsError()) settings.commitWhole(text);
    if (!settings.object) {
        damaged(formatLine("%s is damaged, starting with empty settings", _loadedFrom.c_str()));
        return;
    }
    if (result.IsError() || !settings.closed) {
        const std::string why = result.IsError() ? rapidjson::GetParseError_En(result.Code()) : "nested too deep";
        if (settings.members.empty())
            damaged(formatLine("%s is damaged, starting with empty settings", _loadedFrom.c_str()));
        else
            damaged(formatLine("%s is damaged at offset %zu (%s); the settings before it are kept", _loadedFrom.c_str(),
                               result.Offset(), why.c_str()));
    } else {
        size_t after = is.Tell();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t' || text[after] == '\r' || text[after] == '\n'))
            ++after;
        if (after < text.size())
            damaged(formatLine("%s holds bytes after its settings at offset %zu; they are ignored", _loadedFrom.c_str(),
                               after));
    }
    if (size_t bad = firstBadUtf8(text); bad != std::string::npos)
        damaged(formatLine("%s holds a byte that is no UTF-8 at offset %zu", _loadedFrom.c_str(), bad));
    // No write could give one back: kept, it would make the next write damage the file.
    for (const auto& k : settings.pastRange)
        damaged(formatLine("\"%s\" in %s is past the number range, left out", k.c_str(), _loadedFrom.c_str()));
    for (auto& m : settings.members) {
        // A broken name is none the game asks for, and a broken text none it wrote: neither is written back.
        if (firstBadUtf8(m.key) != std::string::npos ||
            (m.value.getType() == Value::Type::STRING && firstBadUtf8(m.value.asString()) != std::string::npos)) {
            log("UserDefault: a setting of %s holds a byte that is no UTF-8, left out", _loadedFrom.c_str());
            continue;
        }
        _values[m.key] = std::move(m.value);
    }
}

// The damaged file as it was, beside it, before a write replaces it: path + ".bak." + UTC time stamp
// (with a counter when taken), as the save store keeps a save it cannot read.
void UserDefault::keepAside() {
    _keepAside = false;
    const time_t now = time_t(nowSeconds());
    struct tm tmv;
    gmtime_r(&now, &tmv);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    const std::string base = _loadedFrom + ".bak." + stamp;
    std::string target = base;
    struct stat st;
    for (int i = 1; ::lstat(target.c_str(), &st) == 0; ++i) target = base + "-" + std::to_string(i);
    if (::rename(_loadedFrom.c_str(), target.c_str()) == 0) {
        FileUtils::getInstance()->purgeCachedEntries();
        log("UserDefault: the damaged settings are kept aside as %s", target.c_str());
    } else {
        log("UserDefault: cannot keep %s aside: %s", _loadedFrom.c_str(), strerror(errno));
    }
}

void UserDefault::reset() {
    _values.clear();
    _keepAside = false;
    _dirty = false;
    _loaded = true;
    _loadedFrom = filePath();
    ::remove(_loadedFrom.c_str());
    _writeLog.clear();
}

void UserDefault::close() {
    if (_dirty) save();
    _values.clear();
    _loaded = false;
    _keepAside = false;
    _loadedFrom.clear();
    _writeLog.clear();
}

void UserDefault::save(bool quiet) {
    _dirty = false;
    ++_fileWrites;
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    for (auto& kv : _values) {
        w.Key(kv.first.c_str(), rapidjson::SizeType(kv.first.size()));
        const Value& v = kv.second;
        switch (v.getType()) {
            case Value::Type::BOOLEAN: w.Bool(v.asBool()); break;
            case Value::Type::INTEGER: w.Int(v.asInt()); break;
            case Value::Type::FLOAT:
            case Value::Type::DOUBLE:
                if (std::isfinite(v.asDouble())) w.Double(v.asDouble());
                else w.Null();  // never stored; a writer given one would leave no JSON
                break;
            default: {
                std::string s = v.asString();
                w.String(s.c_str(), rapidjson::SizeType(s.size()));
            }
        }
    }
    w.EndObject();
    const std::string& path = _loadedFrom;
    if (_keepAside) keepAside();
    const std::string tmp = path + ".tmp";
    auto* fu = FileUtils::getInstance();
    if (fu->writeStringToFile(sb.GetString(), tmp) && ::rename(tmp.c_str(), path.c_str()) == 0) return;
    // A full disk leaves a short new file: the old one stays, and the new one goes.
    fu->removeFile(tmp);
    if (!quiet) log("UserDefault: cannot write %s", path.c_str());
}

void UserDefault::writePending() {
    if (_dirty) save();
}

void UserDefault::set(const char* key, const Value& v) {
    ensureLoaded();
    if ((v.getType() == Value::Type::DOUBLE || v.getType() == Value::Type::FLOAT) && !std::isfinite(v.asDouble())) {
        log("UserDefault: \"%s\" = %s is no finite number, not stored", key, v.asString().c_str());
        return;
    }
    _values[key] = v;
    _writeLog.push_back(std::string(key) + "=" + v.asString());
    _dirty = true;
}

bool UserDefault::getBoolForKey(const char* key, bool def) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? def : it->second.asBool();
}
int UserDefault::getIntegerForKey(const char* key, int def) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? def : it->second.asInt();
}
float UserDefault::getFloatForKey(const char* key, float def) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? def : it->second.asFloat();
}
double UserDefault::getDoubleForKey(const char* key, double def) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? def : it->second.asDouble();
}
std::string UserDefault::getStringForKey(const char* key, const std::string& def) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? def : it->second.asString();
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, Value(value)); }

void UserDefault::deleteValueForKey(const char* key) {
    ensureLoaded();
    if (_values.erase(key)) {
        _writeLog.push_back(std::string(key) + " deleted");
        _dirty = true;
    }
}

void UserDefault::flush() {
    ensureLoaded();
    if (!_dirty) return;
    if (Director::isInstance() && Director::getInstance()->isInPass()) return;  // the pass's end writes it
    save();
}

}  // namespace engine
