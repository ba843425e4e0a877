#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Key-value settings, kept in "UserDefault.json" in the writable folder. Changes
// are written at the end of the frame that made them (the next one, for changes
// between frames), once however many there were: a new file, then a rename, so a
// crash leaves the old file or the new one. A damaged file is told, every setting in it that
// still reads is kept, and it is kept aside (as "UserDefault.json.bak.<UTC time>") and written
// again from what was kept as it is read.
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
    // Writes the changes now; inside a frame, at that frame's end (which is sure to come).
    void flush();

    // The frame's end (the director): writes the frame's changes, if any.
    void writePending();
    bool hasPendingWrite() const { return _dirty; }

    // Host hooks: reload from the writable folder (what is pending is written
    // first, as at a restart), wipe, the end of a runtime (writes what is pending,
    // then forgets the settings and the write log), and the write log.
    void reload();
    void reset();
    void close();
    const std::vector<std::string>& writeLog() const { return _writeLog; }
    void clearWriteLog() { _writeLog.clear(); }
    // Times the file was written (or tried) since the start.
    size_t fileWrites() const { return _fileWrites; }
    std::string filePath() const;

private:
    UserDefault();
    ~UserDefault();
    void ensureLoaded();
    void set(const char* key, const Value& v);
    void save(bool quiet = false);
    void keepAside();
    void salvage(const std::string& text, const std::function<void(const std::string&)>& damaged);

    ValueMap _values;
    bool _loaded = false;
    bool _dirty = false;
    bool _keepAside = false;  // the file read was damaged: set aside before it is written again
    size_t _fileWrites = 0;
    std::string _loadedFrom;
    std::vector<std::string> _writeLog;
};

}  // namespace engine
