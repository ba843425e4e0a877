#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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
std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}
}  // namespace

void FileUtils::setResourceRoot(const std::string& root) {
    _root = root;
    _cache.clear();
    ++_generation;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
    _cache.clear();
    ++_generation;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) _searchPaths.insert(_searchPaths.begin(), path);
    else _searchPaths.push_back(path);
    _cache.clear();
    ++_generation;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return regularFileExists(filename) ? filename : "";
    auto it = _cache.find(filename);
    if (it != _cache.end()) return it->second;
    std::string found;
    for (const auto& folder : _searchPaths) {
        std::string base = isAbsolute(folder) ? folder : joinPath(_root, folder);
        std::string candidate = joinPath(base, filename);
        ++_lookupQueries;
        if (regularFileExists(candidate)) { found = candidate; break; }
    }
    if (found.empty()) {
        std::string candidate = joinPath(_root.empty() ? "." : _root, filename);
        ++_lookupQueries;
        if (regularFileExists(candidate)) found = candidate;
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
    if (p.empty()) return "";
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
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
    _cache.clear();
    ++_generation;
    FILE* f = fopen(fullPath.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (fclose(f) == 0) && ok;
    return ok;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeStringToFile(std::string(data.begin(), data.end()), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    _cache.clear();
    ++_generation;
    return ::remove(fullPath.c_str()) == 0;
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
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace engine
