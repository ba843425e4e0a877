#pragma once
#include <cstdint>
#include <mutex>
#include <string>

// File-level helpers of the save store: names, crash-safe writes, ordered writers.
namespace savefile {

// Bytes in [A-Za-z0-9_-] pass unchanged, every other byte becomes %XX, so the
// result is a plain file-name part for any id. An id that would make the name too
// long for the file system keeps its escaped head and ends in "~" and a hash.
std::string escapeUserId(const std::string& userId);
// prefix + escaped user + suffix; "" for an empty user (not logged in).
std::string fileNameFor(const std::string& prefix, const std::string& userId, const std::string& suffix);

// Writes text to path + ".tmp", flushes and syncs it, renames it over path and
// syncs the folder. On failure the old file is untouched and a line is logged.
// With keepPrevious the file being replaced becomes previousPathOf(path) first
// (one generation), by the same crash-safe road: at every moment path is whole.
bool writeFileAtomically(const std::string& path, const std::string& text, bool keepPrevious = false);
// Where the generation before path is kept: path + ".prev".
std::string previousPathOf(const std::string& path);

// Reads a whole file. An absent file is no failure (empty content, found cleared);
// any other error, such as a folder in its place or an I/O error, is false with its reason.
bool readWholeFile(const std::string& path, std::string* content, std::string* error, bool* found = nullptr);

// Test hook: every later write fails at this step as if its system call had failed
// (a failed write leaves half the text in the temporary file). A failed folder sync
// after the rename is only logged: the new file is already whole in place.
enum class WriteStep { None, Open, Write, Sync, Close, Rename, FolderSync };
void failWritesAt(WriteStep step);

// Renames an unreadable save to path + ".bak." + UTC time stamp (with a counter
// when taken); movedTo receives the new path. False, with a log line, on failure.
bool moveAside(const std::string& path, std::string* movedTo = nullptr);

// Ordered writing of one path by any number of detached workers. The state is
// process-wide and never destroyed, so a worker may outlive every store.
// reserveWrite is called on the requesting thread, in request order; writeReserved
// writes unless a later request of the same path has already landed (then it only
// reports success, superseded set).
uint64_t reserveWrite(const std::string& path);
bool writeReserved(const std::string& path, uint64_t ticket, const std::string& text, bool* superseded = nullptr,
                   bool keepPrevious = false);
// Waits until every reserved write of path has finished; false after timeoutMs.
bool waitForWrites(const std::string& path, int timeoutMs);
// The lock every writer writes under: while it is held no save file changes, so a
// load reads, judges and moves aside the same files. A write asked for on the thread
// that holds it (a decode that saves, with workers inline) is refused with a line
// instead of waiting for itself for ever.
class WritersHeld {
public:
    WritersHeld();
    ~WritersHeld();
    WritersHeld(const WritersHeld&) = delete;
    WritersHeld& operator=(const WritersHeld&) = delete;

private:
    std::unique_lock<std::mutex> _lock;
};
WritersHeld holdWriters();
// Whether the calling thread holds the writers' lock.
bool holdsWriters();

}  // namespace savefile
