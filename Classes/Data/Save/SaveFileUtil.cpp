/*
 * Provides file names, whole-file reads, crash-safe replacement and ordered writing for saves. A
 * write begins with reserveWrite, which numbers it; writeReserved later takes that ticket, queues
 * on one process-wide mutex, skips a text that a newer ticket has overtaken and otherwise calls
 * writeFileAtomically. Tickets are counted per path under a second mutex, and waitForWrites sleeps
 * until the finished count reaches the reserved one, so each ticket handed out has to reach
 * writeReserved exactly once. A load holds the first mutex through WritersHeld to keep those
 * writers out.
 */
#include "Data/Save/SaveFileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace savefile {

namespace {

// Keeps the whole file name under the common 255-byte limit with room for
// "save0_", ".data", ".tmp" and a ".bak." stamp.
constexpr size_t kMaxEscaped = 160;

bool passes(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// 64-bit FNV-1a: xor the byte in first, then multiply, with overflow wrapping. The result becomes
// part of file names, so changing it would orphan the saves of users with long ids.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked: if 60 of 100 go through, the loop continues with
        // the remaining 40. A signal that interrupts it before any byte is written is no error.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::atomic<int> g_failAt{int(WriteStep::None)};

// Sets errno as a failed system call would, so the callers' log lines work alike for real and
// injected failures.
bool injected(WriteStep step) {
    if (g_failAt.load(std::memory_order_relaxed) != int(step)) return false;
    errno = EIO;
    return true;
}

struct PathState {
    uint64_t reserved = 0;  // last ticket handed out
    uint64_t landed = 0;    // ticket whose text the file holds
    uint64_t finished = 0;  // tickets done, landed or superseded
};

struct WriterState {
    // One mutex for the writing of every save file, so the two files are never
    // written at once; the bookkeeping has its own, so that a save request on the
    // main thread never waits for a sync on disk.
    std::mutex io;
    // Guards paths and the counters in it, and is held only for short bookkeeping. Where both
    // mutexes are needed, io is taken first.
    std::mutex mutex;
    std::condition_variable done;
    std::map<std::string, PathState> paths;
};

WriterState& writer() {
    // Leaked on purpose: detached workers may still run while statics are destroyed.
    static WriterState* s = new WriterState;
    return *s;
}

// Set while this thread owns io. A std::mutex must not be locked twice by one thread, so
// writeReserved looks here before it tries.
thread_local bool t_holdsWriters = false;

}  // namespace

std::string escapeUserId(const std::string& userId) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(userId.size());
    for (unsigned char c : userId) {
        if (passes(c)) {
            out.push_back(char(c));
        } else {
            // '%' does not pass either and becomes %25, so two different short ids cannot share a
            // name. '@' is 0x40 and becomes %40.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (out.size() <= kMaxEscaped) return out;
    // The tail is "~" plus 16 hex digits, 17 characters, so the head gets 143 and the whole stays
    // within 160. If the '%' of an escape is at index 142 the head shrinks to 142, if at 141 it
    // shrinks to 141. '~' never passes unescaped, so a shortened name cannot equal a full one.
    size_t cut = kMaxEscaped - 17;
    // Never split an escape sequence.
    if (out[cut - 1] == '%') cut -= 1;
    else if (cut >= 2 && out[cut - 2] == '%') cut -= 2;
    char tail[18];
    snprintf(tail, sizeof tail, "~%016llx", (unsigned long long)fnv1a(userId));
    return out.substr(0, cut) + tail;
}

std::string fileNameFor(const std::string& prefix, const std::string& userId, const std::string& suffix) {
    if (userId.empty()) return std::string();
    return prefix + escapeUserId(userId) + suffix;
}

void failWritesAt(WriteStep step) { g_failAt.store(int(step)); }

std::string previousPathOf(const std::string& path) { return path + ".prev"; }

bool readWholeFile(const std::string& path, std::string* content, std::string* error, bool* found) {
    content->clear();
    if (found) *found = true;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            if (found) *found = false;
            return true;
        }
        if (error) *error = strerror(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content->append(buffer, size_t(n));
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        // A folder opens for reading without an error and fails only at the read, so it ends up
        // here. errno is used before close can change it, and a partly read content is dropped.
        if (error) *error = strerror(errno);
        ::close(fd);
        content->clear();
        return false;
    }
    ::close(fd);
    return true;
}

namespace {

// The file about to be replaced becomes the previous generation. A hard link
// keeps path in place throughout; where links are refused, a copy.
void keepPreviousOf(const std::string& path) {
    const std::string prev = previousPathOf(path);
    const std::string prevTmp = prev + ".tmp";
    ::unlink(prevTmp.c_str());
    // link refuses a name that exists, so a leftover prevTmp has to be removed first. Linking to
    // prevTmp and renaming it over prev means the older copy is replaced in one step and is not
    // missing in between.
    if (::link(path.c_str(), prevTmp.c_str()) != 0) {
        if (errno == ENOENT) return;  // nothing to keep yet
        std::string old, error;
        if (!readWholeFile(path, &old, &error)) {
            engine::log("save: cannot keep the previous %s: %s", path.c_str(), error.c_str());
            return;
        }
        if (old.empty()) return;
        // keepPrevious is false in this call, so the copy does not start a further generation of
        // its own.
        writeFileAtomically(prev, old);
        return;
    }
    if (::rename(prevTmp.c_str(), prev.c_str()) != 0) {
        engine::log("save: cannot keep the previous %s: %s", path.c_str(), strerror(errno));
        ::unlink(prevTmp.c_str());
    }
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& text, bool keepPrevious) {
    // The temporary file lies in the same folder as path, because rename is atomic only within one
    // file system.
    const std::string tmp = path + ".tmp";
    int fd = injected(WriteStep::Open) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("save: cannot open %s: %s", tmp.c_str(), strerror(errno));
        return false;
    }
    bool ok;
    if (g_failAt.load(std::memory_order_relaxed) == int(WriteStep::Write)) {
        writeAll(fd, text.data(), text.size() / 2);
        ok = !injected(WriteStep::Write);
    } else {
        ok = writeAll(fd, text.data(), text.size());
    }
    // Saved before close, which may overwrite errno. The value counts only if the write failed;
    // the later steps store their own.
    int err = errno;
    if (ok && (injected(WriteStep::Sync) || ::fsync(fd) != 0)) {
        ok = false;
        err = errno;
    }
    if ((::close(fd) != 0 || injected(WriteStep::Close)) && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        engine::log("save: cannot write %s: %s", tmp.c_str(), strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // Comes after the new text is synced and before the rename: a failed write thus leaves the
    // previous generation alone. If keeping it fails, that is logged and the save still goes on.
    if (keepPrevious) keepPreviousOf(path);
    if (injected(WriteStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        engine::log("save: cannot replace %s: %s", path.c_str(), strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring back the old name.
    const std::string folder = folderOf(path);
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dfd >= 0 && !injected(WriteStep::FolderSync) && ::fsync(dfd) == 0;
    if (!synced) engine::log("save: cannot sync folder %s: %s", folder.c_str(), strerror(errno));
    if (dfd >= 0) ::close(dfd);
    // Still a success: the new file is whole in place, and reporting a failure here
    // would let an older queued write replace it.
    return true;
}

bool moveAside(const std::string& path, std::string* movedTo) {
    time_t now = time_t(engine::nowSeconds());
    struct tm tmv;
    gmtime_r(&now, &tmv);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    std::string base = path + ".bak." + stamp;
    std::string target = base;
    struct stat st;
    // Tries base, base-1, base-2 and so on until a name is free. rename would silently replace an
    // existing file, and lstat also sees a dangling link as taken.
    for (int i = 1; ::lstat(target.c_str(), &st) == 0; ++i) target = base + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::log("save: cannot keep %s aside: %s", path.c_str(), strerror(errno));
        return false;
    }
    engine::log("save: unreadable save kept aside as %s", target.c_str());
    if (movedTo) *movedTo = target;
    return true;
}

uint64_t reserveWrite(const std::string& path) {
    WriterState& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    return ++w.paths[path].reserved;
}

bool writeReserved(const std::string& path, uint64_t ticket, const std::string& text, bool* superseded,
                   bool keepPrevious) {
    WriterState& w = writer();
    if (t_holdsWriters) {
        engine::log("save: a write of %s asked for while this thread holds the writers for a load is refused",
                    path.c_str());
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            // The refused ticket still counts as finished, or waitForWrites would wait for it
            // until its timeout.
            ++w.paths[path].finished;
        }
        w.done.notify_all();
        if (superseded) *superseded = false;
        return false;
    }
    std::lock_guard<std::mutex> io(w.io);
    bool late;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        // Suppose ticket 2 lands before ticket 1 gets the lock: 1 < 2, so the older text is
        // dropped and reported as success. Had ticket 2 failed, landed would still be 0 and ticket
        // 1 would be written. The check holds until the write because io stays locked.
        late = ticket < w.paths[path].landed;
    }
    bool ok = late || writeFileAtomically(path, text, keepPrevious);
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        PathState& p = w.paths[path];
        if (ok && !late) p.landed = ticket;
        ++p.finished;
    }
    w.done.notify_all();
    if (superseded) *superseded = late;
    return ok;
}

WritersHeld::WritersHeld() : _lock(writer().io) { t_holdsWriters = true; }
// The body runs before _lock is released, so the flag is never down while... the mutex is free for
// others only afterwards. Destroy the object on the thread that made it, since the flag belongs to
// that thread.
WritersHeld::~WritersHeld() { t_holdsWriters = false; }

// The class can be neither copied nor moved; returning it works through the guaranteed elision of
// C++17.
WritersHeld holdWriters() { return WritersHeld(); }

bool holdsWriters() { return t_holdsWriters; }

bool waitForWrites(const std::string& path, int timeoutMs) {
    WriterState& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    PathState& p = w.paths[path];
    // A path with no reserved write has 0 >= 0 and returns at once. The reference p stays valid
    // while the lock is released in the wait, because std::map does not move its entries on
    // insertion.
    return w.done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&p] { return p.finished >= p.reserved; });
}

}  // namespace savefile
