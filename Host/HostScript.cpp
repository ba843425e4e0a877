/*
 * Turns a script's text into a list of actions and holds the strict readers for its numbers.
 * parseScript gives each line a stream of its own, picks a branch by the first word and lets the
 * small readers take the operands off that stream in order. A reader that refuses a word only
 * makes ok false; the error is made in one place at the end of the loop, and one bad line drops
 * the whole list. Numbers pass through readDecimal or readCoordinate, which test the spelling
 * before the C library converts it. printable stands apart: it makes a text fit for a terminal.
 */
#include "HostScript.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Label.h"

namespace host {

namespace {
// The rest of the line without its leading blanks.
std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t s = rest.find_first_not_of(" \t");
    return s == std::string::npos ? "" : rest.substr(s);
}

// A number is a whole word: "3x" or "1.5" where a whole number stands is no number.
bool readWhole(std::istringstream& in, long long lo, long long hi, int& out) {
    std::string word;
    long long v = 0;
    if (!(in >> word) || !readDecimal(word, lo, hi, v)) return false;
    // The cast loses nothing because every caller passes bounds that fit an int.
    out = int(v);
    return true;
}

bool readFloat(std::istringstream& in, float& out) {
    std::string word;
    return (in >> word) && readCoordinate(word, out);
}

// Takes a word off the stream to find out, so it suits only the end of a line, where nothing is
// read afterwards.
bool nothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// Skips blanks but leaves the next word in place, because the number loop of trigger and reply
// reads that word right after asking.
bool nothingLeftPeek(std::istringstream& in) {
    in >> std::ws;
    return in.peek() == std::char_traits<char>::eof();
}

bool readPoint(std::istringstream& in, ScriptAction& a) { return readFloat(in, a.x) && readFloat(in, a.y); }

// A bad line in a message: a long one is cut.
std::string shown(const std::string& line) {
    const size_t kMost = 60;
    if (line.size() <= kMost) return line;
    // cut is the first byte left out. If a three-byte character fills bytes 59 to 61, byte 60 is a
    // continuation byte, so cut steps back to 59 and the whole character goes.
    size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return line.substr(0, cut) + "...";
}
}  // namespace

bool readDecimal(const std::string& word, long long lo, long long hi, long long& out) {
    // A '-' is stepped over only where lo is negative; otherwise it stays in the range of the
    // digit loop and is refused there.
    const size_t from = lo < 0 && !word.empty() && word[0] == '-' ? 1 : 0;
    // Catches the empty word and, with a negative lo, a lone "-", which would pass the loop below
    // without one digit.
    if (from == word.size()) return false;
    for (size_t k = from; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number. Without the ERANGE test an overflowing word would come back as the
    // largest long long and pass when hi is that large.
    errno = 0;
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A design point is on or near the screen: far-off numbers are no point.
const float kFarthestPoint = 100000.0f;

bool readCoordinate(const std::string& word, float& out) {
    size_t k = !word.empty() && word[0] == '-' ? 1 : 0;
    const size_t digits = k;
    while (k < word.size() && word[k] >= '0' && word[k] <= '9') ++k;
    if (k == digits) return false;
    if (k < word.size() && word[k] == '.') {
        const size_t fraction = ++k;
        while (k < word.size() && word[k] >= '0' && word[k] <= '9') ++k;
        if (k == fraction) return false;
    }
    // Whatever the walk did not take makes the word no number: "1e5" stops at the 'e' with k at 1
    // of 3. strtof alone would take it, as it would "inf" and "0x10".
    if (k != word.size()) return false;
    const float v = std::strtof(word.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > kFarthestPoint) return false;
    out = v;
    return true;
}

// An empty text gives no actions and no error, so a caller tells failure by error alone.
ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult r;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // getline cuts at the newline only; the carriage return of a CRLF text would otherwise end
        // up in a log, type or http text.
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
            ok = readWhole(in, 0, INT_MAX, a.frames);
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
            ok = readWhole(in, 1, INT_MAX, a.team) && readWhole(in, 1, INT_MAX, a.map);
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
            // "trigger A 3 -4" gives numbers {3, -4}. A word that is no number ends the loop with
            // ok false, so "trigger A 3 x" fails as a whole.
            while (ok && !nothingLeftPeek(in)) {
                ok = readWhole(in, -INT_MAX, INT_MAX, n);
                if (ok) a.numbers.push_back(n);
            }
        } else if (word == "field") {
            a.kind = ScriptAction::Kind::Field;
        } else if (word == "summary") {
            a.kind = ScriptAction::Kind::Summary;
        } else if (word == "control") {
            a.kind = ScriptAction::Kind::Control;
            ok = readWhole(in, 0, 1, a.frames);
        } else if (word == "idle" || word == "play" || word == "order" || word == "result") {
            a.kind = word == "idle"    ? ScriptAction::Kind::Idle
                     : word == "play"  ? ScriptAction::Kind::Play
                     : word == "order" ? ScriptAction::Kind::Order
                                       : ScriptAction::Kind::Result;
            ok = readWhole(in, 0, INT_MAX, a.frames);
            std::string rest;
            if (ok && in >> rest) {
                a.anyway = rest == "anyway";
                ok = a.anyway;
            }
        } else if (word == "seed") {
            // A road written for one seed carries it, so it plays the same without --seed.
            std::string word;
            in >> word;
            long long n = 0;
            // The upper bound is the largest uint32_t, so the cast below keeps the value. A second
            // seed fails on seedGiven, a seed after an action on actions.empty().
            ok = readDecimal(word, 0, 4294967295LL, n) && !r.seedGiven && r.actions.empty();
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
                long long code = 0;
                ok = readDecimal(status, 100, 599, code);
                a.frames = int(code);
                a.body = restOfLine(in);
                // Only the whole word counts: "base64" alone or followed by a space. "base64 {}"
                // leaves the body "{}", since 7 is the length of the word and its space; "base64x"
                // stays a plain body.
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
        } else if (word == "expect") {
            a.kind = ScriptAction::Kind::Expect;
            in >> a.text;
            if (a.text == "scene") {
                in >> a.body;
                ok = !a.body.empty();
            } else if (a.text == "map") {
                ok = readWhole(in, 1, INT_MAX, a.frames);
            } else if (a.text == "battle") {
                in >> a.body;
                ok = a.body == "won" || a.body == "lost";
            } else {
                ok = a.text == "saved";
            }
        } else {
            ok = false;
        }
        // A whole line or none: nothing may trail what the command reads.
        if (ok && word != "log" && word != "type" && word != "http" && word != "dump" && !nothingLeft(in)) ok = false;
        if (!ok) {
            r.error = "script line " + std::to_string(lineNo) + ": cannot read \"" + shown(line) + "\"";
            r.actions.clear();
            return r;
        }
        // A seed sets a field of the result and adds no action. It gets here after the test for
        // trailing words, so "seed 5 x" is refused as well.
        if (seedLine) continue;
        r.actions.push_back(a);
    }
    return r;
}

namespace {
// Characters that show nothing or move the text: C1 controls, zero widths, direction marks,
// line and paragraph separators, the byte-order mark.
bool invisible(uint32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF ||
           (code >= 0xFFF9 && code <= 0xFFFB);
}
}  // namespace

std::string printable(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // Each byte becomes four characters: for 0x1b, c >> 4 is 1 and c & 15 is 11, which gives \x1b.
    auto escape = [&](size_t at, size_t n) {
        for (size_t k = at; k < at + n; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[k]);
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    };
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            // Newline and tab lie below 0x20 and are escaped too, so the result is one line.
            if (c < 0x20 || c == 0x7F) escape(at, 1);
            // Written twice, so that a text's own "\x1b" never reads as an escaped byte.
            else if (c == '\\') out += "\\\\";
            else out += char(c);
            ++at;
            continue;
        }
        uint32_t code = 0;
        const size_t n = engine::text::codePointAt(text, at, &code);
        if (n == 0) {
            // One byte only: the next may start a good character, which is then shown as text.
            escape(at, 1);
            ++at;
        } else {
            if (invisible(code)) escape(at, n);
            else out.append(text, at, n);
            at += n;
        }
    }
    return out;
}

}  // namespace host
