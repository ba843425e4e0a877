#include "engine/DamagedFile.h"

#include <mutex>
#include <unordered_set>

#include "engine/Log.h"

namespace engine {

namespace {
struct Told {
    std::mutex mutex;
    std::unordered_set<std::string> names;
    std::vector<DamagedFile> files;
    std::function<void(const DamagedFile&)> listener;
};
Told& told() {
    static Told t;
    return t;
}
thread_local const ReadingFile* t_reading = nullptr;
}  // namespace

bool reportDamagedFile(const std::string& file, const std::string& what) {
    auto& t = told();
    DamagedFile f{file, what};
    std::function<void(const DamagedFile&)> listener;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        if (!t.names.insert(file).second) return false;
        t.files.push_back(f);
        listener = t.listener;
    }
    // Outside the lock: the listener logs, and a log line may tell of another file.
    if (listener) listener(f);
    return true;
}

void tellDamagedFile(const std::string& file, const std::string& line) {
    log("%s", line.c_str());
    reportDamagedFile(file, line);
}

void tellDamagedReading(const std::string& line) {
    log("%s", line.c_str());
    if (const std::string* file = ReadingFile::current()) reportDamagedFile(*file, line);
}

std::vector<DamagedFile> damagedFiles() {
    auto& t = told();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.files;
}

void forgetDamagedFiles() {
    auto& t = told();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.names.clear();
    t.files.clear();
}

void setDamagedFileListener(std::function<void(const DamagedFile&)> listener) {
    auto& t = told();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.listener = std::move(listener);
}

ReadingFile::ReadingFile(std::string file) : _file(std::move(file)), _outer(t_reading) { t_reading = this; }

ReadingFile::~ReadingFile() { t_reading = _outer; }

const std::string* ReadingFile::current() { return t_reading ? &t_reading->_file : nullptr; }

}  // namespace engine
