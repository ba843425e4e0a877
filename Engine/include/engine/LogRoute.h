#pragma once
// Where the echoed log lines go: the host splits its own lines from the game's.
#include <functional>
#include <string>

namespace engine {

// Opens the mirror file of every log line (as setLogFile does); false when it cannot be opened
// for writing. An empty path closes it.
bool openLogFile(const std::string& path);
// The lines toOutput picks go to standard output, flushed line by line; the other echoed lines
// to standard error, or only to the log file while one is open. Unset, every echoed line goes to
// standard output.
void setEchoRoute(std::function<bool(const std::string&)> toOutput);

}  // namespace engine
