/*
 * Sends each log line to an in-memory sink, the terminal and an optional log file. log() and
 * platformLog() build one line and hand it to emit(), which stores it first, prints it if the sink
 * echoes, and then writes the file. assertLog() does its own writing and prints whatever the
 * sink's echo setting. The routing and file settings are shared state guarded by one mutex.
 */
#include "engine/Log.h"
#include "engine/LogRoute.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::ofstream& logFile() {
    static std::ofstream f;
    return f;
}
std::string trimOne(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}
}  // namespace

bool LogSink::contains(const std::string& needle) const {
    for (auto& l : _lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
bool LogSink::hasLine(const std::string& line) const {
    for (auto& l : _lines)
        if (l == line) return true;
    return false;
}
void LogSink::add(const std::string& line) { _lines.push_back(line); }

LogSink& logSink() {
    static LogSink s;
    return s;
}
LogSink& assertSink() {
    static LogSink s;
    return s;
}
LogSink& platformSink() {
    static LogSink s;
    return s;
}

static std::function<bool(const std::string&)>& echoRoute() {
    static std::function<bool(const std::string&)> route;
    return route;
}

bool openLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile().is_open()) logFile().close();
    // Clears error bits that an earlier failed open or write left on the shared stream.
    logFile().clear();
    // An empty path means logging to no file and counts as success.
    if (path.empty()) return true;
    logFile().open(path, std::ios::out | std::ios::trunc);
    return logFile().is_open();
}

void setLogFile(const std::string& path) { openLogFile(path); }

void setEchoRoute(std::function<bool(const std::string&)> toOutput) {
    std::lock_guard<std::mutex> lock(logMutex());
    echoRoute() = std::move(toOutput);
}

static std::function<std::string(const std::string&)>& terminalForm() {
    static std::function<std::string(const std::string&)> form;
    return form;
}

void setTerminalForm(std::function<std::string(const std::string&)> form) {
    std::lock_guard<std::mutex> lock(logMutex());
    terminalForm() = std::move(form);
}

// The mutex is held while the route and the terminal form run, and it is not recursive: neither of
// them may call log() or the setters here.
static void emit(LogSink& sink, const std::string& line, const char* prefix, bool toStderr) {
    std::lock_guard<std::mutex> lock(logMutex());
    sink.add(line);
    if (sink.echo()) {
        const auto& route = echoRoute();
        // Only the terminal sees the reshaped text; the sink, the route and the file get the plain
        // line.
        const std::string shown = terminalForm() ? terminalForm()(line) : line;
        if (!route) {
            if (toStderr) std::cerr << prefix << shown << '\n';
            else std::cout << prefix << shown << '\n';
        } else if (route(line)) {
            // Flushed at once: a crash or a kill keeps every line written so far.
            std::cout << prefix << shown << '\n' << std::flush;
        } else if (!logFile().is_open()) {
            // The route refused the line and no file will hold it, so stderr is the last place it
            // can show.
            std::cerr << prefix << shown << '\n' << std::flush;
        }
    }
    if (logFile().is_open()) logFile() << prefix << line << '\n' << std::flush;
}

namespace {
// Formats in two passes: the first only measures, the second fills a string of that size. The
// first pass uses up ap, hence the copy. With "%d-%d", 10 and 20 it measures 5 characters and
// passes 6 to leave room for the terminating null. A format error gives an empty string.
std::string vformat(const char* fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    std::string s(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) vsnprintf(&s[0], size_t(n) + 1, fmt, again);
    va_end(again);
    return s;
}
}  // namespace

std::string formatLine(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    return s;
}

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(logSink(), trimOne(s), "", false);
}

void assertLog(bool cond, const std::string& text) {
    if (cond) return;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        assertSink().add(text);
        std::cerr << "[assert] " << text << '\n';
        if (logFile().is_open()) logFile() << "[assert] " << text << '\n' << std::flush;
    }
}

void platformLog(int priority, const std::string& tag, const std::string& text) {
    emit(platformSink(), tag + ": " + trimOne(text), "", false);
}

}  // namespace engine
