#pragma once
#include <string>
#include <vector>

namespace engine {

// One call is one line; a single trailing newline is trimmed.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The text log() would write, for a line to be written later.
std::string formatLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Logs text to the assertion sink when cond is false; never stops the program.
void assertLog(bool cond, const std::string& text);
void platformLog(int priority, const std::string& tag, const std::string& text);

// Capturable sinks (tests and the host).
class LogSink {
public:
    void clear() { _lines.clear(); }
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& needle) const;  // some line contains needle
    bool hasLine(const std::string& line) const;      // some line equals line
    void setEcho(bool echo) { _echo = echo; }
    bool echo() const { return _echo; }
    void add(const std::string& line);

private:
    std::vector<std::string> _lines;
    bool _echo = false;
};

LogSink& logSink();
LogSink& assertSink();
LogSink& platformSink();
// Optional mirror of every log line to a file (the host's --log).
void setLogFile(const std::string& path);

}  // namespace engine
