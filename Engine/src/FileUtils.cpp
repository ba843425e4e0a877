#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "engine/Log.h"

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

namespace {
bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }
bool regularFileExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool directoryExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
// whyNoFile's answers, forgotten with the lookup's (there is one FileUtils).
std::unordered_map<std::string, std::string>& whyCache() {
    static std::unordered_map<std::string, std::string> answers;
    return answers;
}
// Taken from the working folder when relative; "." parts and doubled slashes
// dropped, so one folder is spelt one way. No trailing slash (but "/").
std::string absolutePath(const std::string& p) {
    std::string full = p;
    if (!isAbsolute(p)) {
        char cwd[PATH_MAX];
        full = joinPath(getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/"), p);
    }
    std::string out;
    size_t i = 0;
    while (i < full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos) j = full.size();
        if (j > i && full.compare(i, j - i, ".") != 0) out += "/" + full.substr(i, j - i);
        i = j + 1;
    }
    return out.empty() ? "/" : out;
}
// Parts that are neither empty, "." nor "..".
bool isPlainName(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const size_t n = end - start;
        if (n == 0 || (name[start] == '.' && (n == 1 || (n == 2 && name[start + 1] == '.')))) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

void FileUtils::foldersChanged() {
    _cache.clear();
    whyCache().clear();
    _listings.clear();
    _foldersKnown = false;
    ++_generation;
}

void FileUtils::setResourceRoot(const std::string& root) {
    _root = root.empty() ? "" : absolutePath(root);
    foldersChanged();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
    foldersChanged();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) _searchPaths.insert(_searchPaths.begin(), path);
    else _searchPaths.push_back(path);
    foldersChanged();
}

void FileUtils::purgeCachedEntries() const {
    _cache.clear();
    whyCache().clear();
    _listings.clear();
    _foldersKnown = false;
    ++_generation;
    ensureFolders();
}

// Each folder is asked once whether it exists: most listed folders are absent
// from a given data set, and a name asked in each of them costs a failed query.
void FileUtils::ensureFolders() const {
    if (_foldersKnown) return;
    _folders.clear();
    const std::string root = absolutePath(_root.empty() ? "." : _root);
    auto add = [this](const std::string& folder) {
        std::string base = folder.back() == '/' ? folder : folder + "/";
        for (const auto& f : _folders)
            if (f.base == base) return;  // an earlier spelling of the same folder wins
        ++_lookupQueries;
        const bool present = directoryExists(base);
        _failedQueries += !present;
        _folders.push_back({base, present});
    };
    for (const auto& folder : _searchPaths) add(absolutePath(isAbsolute(folder) ? folder : joinPath(root, folder)));
    add(root);
    _foldersKnown = true;
}

// An absent search folder at or above `path` may exist now; true when one does,
// after forgetting every name (the folder may bring any of them, or shadow a later one).
bool FileUtils::recheckAbsentFolders(const std::string& path) const {
    if (!_foldersKnown) return false;
    const std::string dir = path.back() == '/' ? path : path + "/";
    bool appeared = false;
    for (auto& f : _folders) {
        if (f.present || !startsWith(dir, f.base)) continue;
        ++_lookupQueries;
        f.present = directoryExists(f.base);
        _failedQueries += !f.present;
        appeared |= f.present;
    }
    if (appeared) {
        _cache.clear();
        whyCache().clear();
        ++_generation;
    }
    return appeared;
}

// The entries read of the folders on the way to path (any of which may have changed).
void FileUtils::forgetListings(const std::string& path) const {
    for (const auto& f : _folders) f.entries = nullptr;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        auto it = _listings.find(std::string_view(path).substr(0, slash + 1));
        if (it != _listings.end()) _listings.erase(it);
    }
    auto it = _listings.find(path + "/");
    if (it != _listings.end()) _listings.erase(it);
}

// Forgets only the names that may reach this file: its path under each folder of the search.
void FileUtils::fileChanged(const std::string& fullPath) const {
    ++_generation;
    if (!_foldersKnown || fullPath.empty()) return;
    const std::string file = absolutePath(fullPath);
    forgetListings(file);
    const size_t slash = file.find_last_of('/');
    if (recheckAbsentFolders(file.substr(0, slash + 1))) return;
    for (const auto& f : _folders)
        if (startsWith(file, f.base)) {
            _cache.erase(file.substr(f.base.size()));
            whyCache().erase(file.substr(f.base.size()));
        }
}

const FileUtils::Listing& FileUtils::listing(const std::string& folder) const {
    auto it = _listings.find(folder);
    if (it != _listings.end()) return it->second;
    Listing& l = _listings[folder];
    ++_lookupQueries;
    DIR* d = opendir(folder.c_str());
    if (!d) {
        ++_failedQueries;
        return l;
    }
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = e->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            ++_lookupQueries;
            const bool gone = stat((folder + name).c_str(), &st) != 0;
            _failedQueries += gone;
            type = gone                  ? DT_UNKNOWN
                   : S_ISREG(st.st_mode) ? DT_REG
                   : S_ISDIR(st.st_mode) ? DT_DIR
                                         : DT_UNKNOWN;
        }
        if (type == DT_REG) l.files.insert(name);
        else if (type == DT_DIR) l.folders.insert(name);
    }
    closedir(d);
    return l;
}

// Whether base + name is a file (else a folder), from the entries of the folders on the way.
bool FileUtils::isListedFile(const Folder& base, const std::string& name, bool wantFolder) const {
    if (!base.entries) base.entries = &listing(base.base);
    const Listing* l = base.entries;
    if (name.find('/') == std::string::npos) return (wantFolder ? l->folders : l->files).count(name) != 0;
    std::string folder = base.base, part;
    size_t start = 0;
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        part.assign(name, start, slash - start);
        if (!l->folders.count(part)) return false;
        folder.append(part).push_back('/');
        l = &listing(folder);
        start = slash + 1;
    }
    part.assign(name, start, std::string::npos);
    return (wantFolder ? l->folders : l->files).count(part) != 0;
}

bool FileUtils::fileAt(const std::string& path) const {
    ++_lookupQueries;
    const bool is = regularFileExists(path);
    _failedQueries += !is;
    return is;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return fileAt(filename) ? filename : "";
    auto it = _cache.find(filename);
    if (it != _cache.end()) return it->second;
    ensureFolders();
    // A name with "." or ".." parts, or doubled slashes, is asked of the file system as it is.
    const bool plain = isPlainName(filename);
    std::string found;
    for (const auto& folder : _folders) {
        if (!folder.present) continue;
        if (plain ? isListedFile(folder, filename) : fileAt(folder.base + filename)) {
            found = folder.base + filename;
            break;
        }
    }
    // A missing name is remembered too: the game asks for the same absent
    // pictures and sounds again and again.
    _cache.emplace(filename, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    std::string p = isAbsolute(path) ? path : joinPath(_root, path);
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string p = fullPathForFilename(filename);
    if (p.empty()) return 0;
    struct stat st;
    return stat(p.c_str(), &st) == 0 ? long(st.st_size) : 0;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string p = fullPathForFilename(filename);
    std::string bytes;
    if (!p.empty()) readWholeFile(p, bytes);
    return bytes;
}

std::string FileUtils::whyNoFile(const std::string& filename) const {
    if (!fullPathForFilename(filename).empty()) return "";
    if (filename.empty()) return "missing";
    auto folderAt = [this](const std::string& p) {
        ++_lookupQueries;
        const bool is = directoryExists(p);
        _failedQueries += !is;
        return is;
    };
    if (isAbsolute(filename)) return folderAt(filename) ? "a folder" : "missing";
    // Remembered as the lookup is: a missing file asked for again asks nothing of the disk
    // until the search or the files change.
    auto known = whyCache().find(filename);
    if (known != whyCache().end()) return known->second;
    ensureFolders();
    std::string why = "missing";
    for (const auto& folder : _folders)
        if (folder.present && folderAt(folder.base + filename)) {
            why = "a folder";
            break;
        }
    whyCache().emplace(filename, why);
    return why;
}

bool FileUtils::readWholeFile(const std::string& fullPath, std::string& out, std::string* why) const {
    out.clear();
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    char buf[1 << 16];
    while (fd >= 0) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) out.append(buf, size_t(n));
        else if (n < 0 && errno == EINTR) continue;
        else {
            if (n < 0) err = errno;
            break;
        }
    }
    if (fd >= 0) ::close(fd);
    if (err == 0) return true;
    out.clear();
    if (why) *why = strerror(err);
    return false;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string s = getStringFromFile(filename);
    return std::vector<unsigned char>(s.begin(), s.end());
}

void FileUtils::setWritablePath(const std::string& path) {
    _writable = path;
    if (!_writable.empty() && _writable.back() != '/') _writable += '/';
    if (!_writable.empty()) createDirectory(_writable);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    FILE* f = fopen(fullPath.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (fclose(f) == 0) && ok;
    fileChanged(fullPath);
    return ok;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeStringToFile(std::string(data.begin(), data.end()), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    const bool removed = ::remove(fullPath.c_str()) == 0;
    fileChanged(fullPath);
    return removed;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::string p;
    std::stringstream ss(path);
    std::string part;
    if (isAbsolute(path)) p = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        p += part + "/";
        mkdir(p.c_str(), 0755);
    }
    if (!directoryExists(path)) return false;
    const std::string made = absolutePath(path);
    forgetListings(made);
    if (recheckAbsentFolders(made)) return true;
    // Names that reach into the new folder through a folder of the search may find files now.
    for (const auto& f : _folders) {
        if (f.present && startsWith(made + "/", f.base)) {
            _cache.clear();
            whyCache().clear();
            ++_generation;
            break;
        }
    }
    return true;
}

}  // namespace engine
