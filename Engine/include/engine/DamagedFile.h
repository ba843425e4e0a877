#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A game file its reader could not read as it should: the reader keeps its fall-back and tells it
// here, naming the file as the game asked for it. Each file is told on once, to the listener (the
// host prints and counts them); true when this was its first word.
bool reportDamagedFile(const std::string& file, const std::string& what);
// The same for a file found at path: one file asked for by two names is told once.
bool reportDamagedFileAt(const std::string& file, const std::string& path, const std::string& what);
// A reader's line about a damaged file: logged, and told as the file's word.
void tellDamagedFile(const std::string& file, const std::string& line);
void tellDamagedFileAt(const std::string& file, const std::string& path, const std::string& line);
// The same for the innermost file being read on this thread (ReadingFile); only logged outside one.
void tellDamagedReading(const std::string& line);

// The one way in for a game file the game needs to build what it shows (a layout, a map, a
// skeleton, a picture...): one that is missing, a folder, cannot be read or is empty is told as
// "READER: FILE is ..." and the reader keeps its fall-back. A lookup that may miss by design (an
// optional file, a probe) asks FileUtils::isFileExist first and stays quiet.
// The found path, or "" once told.
std::string findNeededFile(const std::string& file, const char* reader);
// Its bytes from the found path; false once told.
bool readNeededFile(const std::string& file, const std::string& path, std::string& bytes, const char* reader);
// Both: false once told.
bool readNeededFile(const std::string& file, std::string& bytes, const char* reader);
// A text file's bytes that are no UTF-8 tell it damaged (the text is read as it stands); true when clean.
bool checkUtf8(const std::string& file, const std::string& text, const char* reader);

struct DamagedFile {
    std::string file;
    std::string what;  // the first word told about it
};
// The files told since the last forget, in the order they were first told.
std::vector<DamagedFile> damagedFiles();
// A new run starts with none told.
void forgetDamagedFiles();
// Hears each file once, as it is first told; empty to stop listening.
void setDamagedFileListener(std::function<void(const DamagedFile&)> listener);

// While one is alive on a thread, the numbers read there that narrowToInt clamps tell this file
// damaged: a reader narrows a file's numbers far from where it knows the file's name.
class ReadingFile {
public:
    explicit ReadingFile(std::string file);
    ~ReadingFile();
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
    // The innermost file being read on this thread; null when none.
    static const std::string* current();

private:
    std::string _file;
    const ReadingFile* _outer;
};

}  // namespace engine
