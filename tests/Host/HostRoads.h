#pragma once
#include <string>
#include <vector>

#include "HostApp.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace hostroads {

// The logo, the title's notice closed and its enter button: the flow reaches the field.
inline const std::string kIntoTheField = "wait 290\ntap 990 600\nwait 5\ntap 640 150\n";

// The town's opening story on a new game: two lines, each a tap to finish and one to go on.
inline const std::string kTheTownsOpening =
    "wait 100\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 30\n";

// A battle fought from its first order menu on by the menu's auto-fight button.
inline const std::string kFightAutomatically = "order 2400\ntap 1120 60\n";

// One host run in a fresh runtime; its log is kept, no longer echoed.
inline int runHost(const host::Options& o) {
    engine::host::resetRuntime();
    int rc = host::run(o);
    engine::logSink().setEcho(false);
    return rc;
}

// The log's lines that start with the prefix, without it.
inline std::vector<std::string> linesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : engine::logSink().lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

// The first expected line the log lacks after the one before it; empty when all came in order.
inline std::string firstMissingInOrder(const std::vector<std::string>& expected) {
    const auto& lines = engine::logSink().lines();
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) return line;
        ++at;
    }
    return "";
}

}  // namespace hostroads
