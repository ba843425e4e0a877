#pragma once
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Key-value settings, written through to "UserDefault.json" in the writable folder.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    void flush();

    // Host hooks: reload from the writable folder, wipe, and the write log.
    void reload();
    void reset();
    const std::vector<std::string>& writeLog() const { return _writeLog; }
    void clearWriteLog() { _writeLog.clear(); }
    std::string filePath() const;

private:
    UserDefault() = default;
    void ensureLoaded();
    void set(const char* key, const Value& v);
    void save();

    ValueMap _values;
    bool _loaded = false;
    std::string _loadedFrom;
    std::vector<std::string> _writeLog;
};

}  // namespace engine
