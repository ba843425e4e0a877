#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Relative folders are relative to the resource root, which is always searched last.
    // A relative root is taken from the working folder once, here: found paths are
    // absolute, so asking for a found path again finds the same file.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // "" when not found. Found and missing names alike are remembered until the
    // search folders or the root change, a folder is made through here, or a file
    // is written or removed through here (which forgets only the names that may
    // reach that file); purgeCachedEntries is for a file or folder that appeared
    // another way. Each folder of the search is read once (whether it exists, then
    // its entries as they are needed), not asked again for each name.
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries() const;
    // Changes whenever what a name resolves to, or a file's content, may have changed
    // (search folders, root, a write or removal through here, a purge): caches of
    // parsed files compare it to know when to forget.
    unsigned long getContentGeneration() const { return _generation; }
    // File-system queries made by lookups so far (each folder checked, each candidate path asked),
    // and those of them that found nothing there (an absent folder, a path that is no file).
    size_t getLookupQueryCount() const { return _lookupQueries; }
    size_t getFailedLookupCount() const { return _failedQueries; }
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // 0 for a missing file.
    long getFileSize(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Why a name finds no file: "" when it finds one, "a folder" when a folder of the search
    // holds a folder of that name, else "missing". For the reader that needs the file, not for lookups.
    // Asked of the disk once a name, then remembered as the lookup's answers are.
    std::string whyNoFile(const std::string& filename) const;
    // The whole of a found file; false with the system's reason when it cannot be read.
    bool readWholeFile(const std::string& fullPath, std::string& out, std::string* why = nullptr) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Ends with "/".
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return _writable; }
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectory(const std::string& path) const;

    // XML property lists (dict, array, string, integer, real, true/false).
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;

private:
    FileUtils() = default;
    // A folder's entries, read once.
    struct Listing {
        std::unordered_set<std::string> files, folders;
    };
    // A search folder (the root last) as an absolute path ending with "/".
    struct Folder {
        std::string base;
        bool present = false;
        mutable const Listing* entries = nullptr;  // of base, once read
    };
    void foldersChanged();
    void ensureFolders() const;
    bool recheckAbsentFolders(const std::string& under) const;
    void forgetListings(const std::string& path) const;
    void fileChanged(const std::string& fullPath) const;
    const Listing& listing(const std::string& folder) const;
    bool isListedFile(const Folder& folder, const std::string& name, bool wantFolder = false) const;
    bool fileAt(const std::string& path) const;

    std::string _root;
    std::string _writable;
    std::vector<std::string> _searchPaths;
    mutable std::vector<Folder> _folders;
    mutable bool _foldersKnown = false;
    mutable std::map<std::string, Listing, std::less<>> _listings;
    // A name mapped to "" is known to be missing.
    mutable std::unordered_map<std::string, std::string> _cache;
    mutable size_t _lookupQueries = 0, _failedQueries = 0;
    mutable unsigned long _generation = 0;
};

}  // namespace engine
