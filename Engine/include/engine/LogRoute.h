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
// The form an echoed line takes on the terminal, standard output and standard error alike (the
// host writes the bytes a terminal would act on as text); unset, lines go as they are. The sinks
// and the log file keep each line as it was logged.
void setTerminalForm(std::function<std::string(const std::string&)> form);

}  // namespace engine
