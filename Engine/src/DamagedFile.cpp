/*
 * Finds and reads needed files, and keeps one process-wide list of those that turn out missing,
 * unreadable, empty or faulty. The tell functions log a line every time, then pass it to
 * reportDamagedFileAt, which lists a file and calls the listener only the first time. The readers
 * build on them: findNeededFile gives a path, readNeededFile the bytes, and readCheckedText adds a
 * cache of faults. ReadingFile marks the file a thread is busy with, so that code deeper down can
 * report without knowing its name.
 */
#include "engine/DamagedFile.h"

#include <map>
#include <mutex>
#include <unordered_set>

#include "CheckedText.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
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
// One per thread, so a load on a worker never blames the file another thread is reading.
thread_local const ReadingFile* t_reading = nullptr;
}  // namespace

bool reportDamagedFile(const std::string& file, const std::string& what) { return reportDamagedFileAt(file, "", what); }

bool reportDamagedFileAt(const std::string& file, const std::string& path, const std::string& what) {
    auto& t = told();
    DamagedFile f{file, what};
    std::function<void(const DamagedFile&)> listener;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        // A file is known by its asked name and its found path, so a second name for the same path
        // is not listed again. An empty path is left out, or all files without one would count as
        // the same.
        if (t.names.count(file) || (!path.empty() && t.names.count(path))) return false;
        t.names.insert(file);
        if (!path.empty()) t.names.insert(path);
        t.files.push_back(f);
        // Copied under the lock, since setDamagedFileListener may replace it from another thread
        // before the call below.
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

void tellDamagedFileAt(const std::string& file, const std::string& path, const std::string& line) {
    log("%s", line.c_str());
    reportDamagedFileAt(file, path, line);
}

void tellDamagedReading(const std::string& line) {
    log("%s", line.c_str());
    // With no ReadingFile open on this thread the line is only logged.
    if (const std::string* file = ReadingFile::current()) reportDamagedFile(*file, line);
}

std::string findNeededFile(const std::string& file, const char* reader) {
    auto* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(file);
    if (!path.empty()) return path;
    const std::string why = fu->whyNoFile(file);
    tellDamagedFile(file, why == "a folder" ? formatLine("%s: %s is a folder, not a file", reader, file.c_str())
                                            : formatLine("%s: %s is missing", reader, file.c_str()));
    return "";
}

bool readNeededFile(const std::string& file, const std::string& path, std::string& bytes, const char* reader) {
    std::string why;
    if (!FileUtils::getInstance()->readWholeFile(path, bytes, &why)) {
        tellDamagedFileAt(file, path, formatLine("%s: cannot read %s (%s)", reader, file.c_str(), why.c_str()));
        return false;
    }
    if (bytes.empty()) {
        tellDamagedFileAt(file, path, formatLine("%s: %s is an empty file", reader, file.c_str()));
        return false;
    }
    return true;
}

bool readNeededFile(const std::string& file, std::string& bytes, const char* reader) {
    // Cleared first, so a missing file does not leave the caller with old bytes.
    bytes.clear();
    const std::string path = findNeededFile(file, reader);
    return !path.empty() && readNeededFile(file, path, bytes, reader);
}

bool checkUtf8(const std::string& file, const std::string& text, const char* reader) {
    const size_t bad = firstBadUtf8(text);
    if (bad == std::string::npos) return true;
    tellDamagedFile(file, formatLine("%s: %s holds a byte that is no UTF-8 at offset %zu", reader, file.c_str(), bad));
    return false;
}

bool readCheckedText(const std::string& file, const char* reader,
                     const std::function<void(const std::string& text, std::vector<std::string>& faults)>& check) {
    struct Checked {
        std::mutex mutex;
        unsigned long generation = 0;
        std::map<std::string, std::vector<std::string>> faults;  // by reader and path
    };
    static Checked checked;
    const std::string path = findNeededFile(file, reader);
    if (path.empty()) return false;
    // Taken before the file is read, so that a change of content during the read or the check
    // shows as a different generation when the result is stored.
    const unsigned long generation = FileUtils::getInstance()->getContentGeneration();
    const std::string key = std::string(reader) + '\n' + path;
    std::vector<std::string> faults;
    bool known = false;
    {
        // The lock covers only the lookup, not the read or the check. Two threads may therefore
        // check the same file at once, and each stores its own result.
        std::lock_guard<std::mutex> lock(checked.mutex);
        // One new generation drops the faults of all files, not just of the one asked for.
        if (checked.generation != generation) {
            checked.faults.clear();
            checked.generation = generation;
        }
        auto it = checked.faults.find(key);
        // An entry with no faults still counts as known: a clean file is not read again either.
        if ((known = it != checked.faults.end())) faults = it->second;
    }
    if (!known) {
        std::string text;
        // Not kept: a file that cannot be read now may be read on the next load.
        if (!readNeededFile(file, path, text, reader)) return false;
        const size_t bad = firstBadUtf8(text);
        if (bad != std::string::npos)
            faults.push_back(formatLine("%s: %s holds a byte that is no UTF-8 at offset %zu", reader, file.c_str(), bad));
        // Runs even after a bad byte was found, so check must cope with text that is not valid
        // UTF-8.
        check(text, faults);
        std::lock_guard<std::mutex> lock(checked.mutex);
        // If another thread has moved the cache to a newer generation meanwhile, this result is
        // told but not kept.
        if (checked.generation == generation) checked.faults[key] = faults;
    }
    // Every fault is logged, but only the first can enter the damaged list, as the file's name is
    // taken from then on.
    for (const auto& line : faults) tellDamagedFileAt(file, path, line);
    return true;
}

std::vector<DamagedFile> damagedFiles() {
    auto& t = told();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.files;
}

// Keeps the listener and the faults cached by readCheckedText, so a file still at fault is listed
// again on its next load.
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

// Readings nest: each remembers the one around it and its destructor puts that back. They must end
// in reverse order on the thread that began them, as scoped locals do.
ReadingFile::ReadingFile(std::string file) : _file(std::move(file)), _outer(t_reading) { t_reading = this; }

ReadingFile::~ReadingFile() { t_reading = _outer; }

const std::string* ReadingFile::current() { return t_reading ? &t_reading->_file : nullptr; }

}  // namespace engine
