#include "HostScript.h"

#include <cstdlib>
#include <sstream>

namespace host {

namespace {
// The rest of the line without its leading blanks.
std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t s = rest.find_first_not_of(" \t");
    return s == std::string::npos ? "" : rest.substr(s);
}

bool readPoint(std::istringstream& in, ScriptAction& a) {
    in >> a.x >> a.y;
    return !in.fail();
}
}  // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult r;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream in(line.substr(start));
        std::string word;
        in >> word;
        ScriptAction a;
        a.line = lineNo;
        bool ok = true;
        bool seedLine = false;
        if (word == "wait") {
            a.kind = ScriptAction::Kind::Wait;
            in >> a.frames;
            ok = !in.fail() && a.frames >= 0;
        } else if (word == "down" || word == "move" || word == "up" || word == "cancel" || word == "tap") {
            a.kind = word == "down"     ? ScriptAction::Kind::Down
                     : word == "move"   ? ScriptAction::Kind::Move
                     : word == "up"     ? ScriptAction::Kind::Up
                     : word == "cancel" ? ScriptAction::Kind::Cancel
                                        : ScriptAction::Kind::Tap;
            ok = readPoint(in, a);
        } else if (word == "dump") {
            a.kind = ScriptAction::Kind::Dump;
            in >> a.text;
        } else if (word == "fight") {
            a.kind = ScriptAction::Kind::Fight;
            in >> a.team >> a.map;
            ok = !in.fail() && a.team > 0 && a.map > 0;
        } else if (word == "log") {
            a.kind = ScriptAction::Kind::Log;
            std::getline(in, a.text);
            size_t s = a.text.find_first_not_of(' ');
            a.text = s == std::string::npos ? "" : a.text.substr(s);
        } else if (word == "trigger" || word == "reply") {
            a.kind = word == "trigger" ? ScriptAction::Kind::Trigger : ScriptAction::Kind::Reply;
            in >> a.text;
            ok = !a.text.empty();
            int n = 0;
            while (ok && in >> n) a.numbers.push_back(n);
            ok = ok && in.eof();
        } else if (word == "field") {
            a.kind = ScriptAction::Kind::Field;
        } else if (word == "summary") {
            a.kind = ScriptAction::Kind::Summary;
        } else if (word == "control") {
            a.kind = ScriptAction::Kind::Control;
            in >> a.frames;
            ok = !in.fail() && (a.frames == 0 || a.frames == 1);
        } else if (word == "idle" || word == "play" || word == "order" || word == "result") {
            a.kind = word == "idle"    ? ScriptAction::Kind::Idle
                     : word == "play"  ? ScriptAction::Kind::Play
                     : word == "order" ? ScriptAction::Kind::Order
                                       : ScriptAction::Kind::Result;
            in >> a.frames;
            ok = !in.fail() && a.frames >= 0;
        } else if (word == "seed") {
            // A road written for one seed carries it, so it plays the same without --seed.
            long long n = -1;
            in >> n;
            ok = !in.fail() && in.eof() && n >= 0 && n <= 4294967295LL && !r.seedGiven && r.actions.empty();
            r.seedGiven = ok;
            r.seed = uint32_t(n);
            seedLine = true;
        } else if (word == "autofight") {
            a.kind = ScriptAction::Kind::AutoFight;
        } else if (word == "skip") {
            a.kind = ScriptAction::Kind::Skip;
        } else if (word == "logout") {
            a.kind = ScriptAction::Kind::Logout;
            std::string rest;
            ok = !(in >> rest);
        } else if (word == "type") {
            a.kind = ScriptAction::Kind::Type;
            a.text = restOfLine(in);
            ok = !a.text.empty();
        } else if (word == "return") {
            a.kind = ScriptAction::Kind::Return;
            std::string rest;
            ok = !(in >> rest);
        } else if (word == "http") {
            a.kind = ScriptAction::Kind::Http;
            std::string status;
            in >> a.text >> status;
            ok = !a.text.empty() && !status.empty();
            if (ok && (status == "fail" || status == "none")) {
                a.httpForm = status == "fail" ? ScriptAction::HttpForm::Fail : ScriptAction::HttpForm::None;
                std::string rest;
                ok = !(in >> rest);
            } else if (ok) {
                char* end = nullptr;
                long code = std::strtol(status.c_str(), &end, 10);
                ok = end && *end == '\0' && code >= 100 && code <= 599;
                a.frames = int(code);
                a.body = restOfLine(in);
                if (a.body == "base64" || a.body.rfind("base64 ", 0) == 0) {
                    a.httpForm = ScriptAction::HttpForm::Base64;
                    a.body = a.body.size() > 7 ? a.body.substr(7) : "";
                }
            }
        } else if (word == "developer") {
            a.kind = ScriptAction::Kind::Developer;
            in >> a.text;
            std::string rest;
            ok = (a.text == "panel" || a.text == "fighttest" || a.text == "preview") && !(in >> rest);
        } else {
            ok = false;
        }
        if (!ok) {
            r.error = "script line " + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
            r.actions.clear();
            return r;
        }
        if (seedLine) continue;
        r.actions.push_back(a);
    }
    return r;
}

}  // namespace host
