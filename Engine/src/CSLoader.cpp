/*
 * Turns JSON layout files into trees of nodes and widgets, and their "timeline" part into keyframe
 * animations that are played a frame at a time. Loading has two stages: parseFile reads a file
 * once into typed NodeSpec entries, shared by path until the content generation changes, and
 * buildNode makes fresh nodes from those entries for each load. Project nodes go back through
 * parseFile and buildNode, with one Build carrying the nesting, the count of includes and the open
 * files across the whole tree. Timelines are read from the kept document instead; addTrack sorts
 * their keys, gotoFrameAndPlay sets the range, and step moves through it by way of reach, which
 * applies the keys and calls the handlers.
 */
#include "engine/CSLoader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "CheckedText.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Ours is engine::Value; a plain "Value" would be ambiguous.
using JValue = rapidjson::Value;

namespace {

// "Not there", for members of any value; every reader below answers the default for an entry
// that is no object.
const JValue kEmptyObject(rapidjson::kObjectType);
// Iterators of two different objects cannot be compared usefully, so the readers share this one
// end: find() turns any miss into it, and a caller compares with none() without knowing which
// object was searched.
inline JValue::ConstMemberIterator none() { return kEmptyObject.MemberEnd(); }

// Asking a value that is no object for a member breaks a RapidJSON precondition, hence the test
// first. Of two members with the same name the earlier one is found, which readSpec's note about
// doubled members counts on.
JValue::ConstMemberIterator find(const JValue& o, const char* k) {
    if (!o.IsObject()) return none();
    auto it = o.FindMember(k);
    return it == o.MemberEnd() ? none() : it;
}

// A bitmap font as text: lines of a kind (info first, with its whole-number size; common, page,
// chars, char, kernings, kerning) and key=value pairs, a value with blanks quoted; as many page,
// char and kerning lines as its common, chars and kernings lines count. Its glyph pictures are not
// read: nothing is drawn. Cut short or with a name changed, the first fault is told.
void checkBitmapFont(const std::string& file, const std::string& text, std::vector<std::string>& faults) {
    static const std::unordered_set<std::string> kinds = {"info", "common", "page", "chars", "char", "kernings", "kerning"};
    // Returns nothing, so "return fault(...)" both records the line and ends the check; that is
    // how only the first fault gets told.
    auto fault = [&](int line, const std::string& why) {
        faults.push_back(formatLine("layout: bitmap font %s: line %d %s", file.c_str(), line, why.c_str()));
    };
    // The carriage return counts as a blank, so lines ending in CR LF read the same as lines
    // ending in LF.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    bool sawInfo = false;
    int lineNo = 0;
    // Each counted kind: the count its line gives (-1: none given) and the lines found.
    struct Count {
        const char* counter;
        const char* key;
        // Starting at -1 keeps "no count line seen" apart from a count of 0, which is compared
        // like any other.
        long given = -1, found = 0;
    };
    // The map key is the kind of line being counted; the pair beside it is where its count is
    // given. A line "chars count=95" sets given to 95 under "char", and 95 char lines must then
    // follow or precede it.
    std::map<std::string, Count> counts = {{"page", {"common", "pages"}}, {"char", {"chars", "count"}},
                                           {"kerning", {"kernings", "count"}}};
    // The last line needs no newline: end falls back to the text's size, and at then becomes size
    // + 1, which ends the loop. An empty text passes through once as a blank line and is told
    // below as holding no info line.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        size_t i = 0;
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) continue;
        size_t k = i;
        while (k < line.size() && !blank(line[k])) ++k;
        const std::string kind = line.substr(i, k - i);
        if (!kinds.count(kind)) return fault(lineNo, formatLine("is of no kind a font holds (\"%s\")", kind.c_str()));
        if (!sawInfo && kind != "info") return fault(lineNo, "comes before the font's info line");
        std::string size;
        bool sized = false;
        // No step in the loop head: each round moves i past one whole pair, or returns.
        for (i = k; i < line.size();) {
            while (i < line.size() && blank(line[i])) ++i;
            if (i == line.size()) break;
            // The search for '=' runs over the rest of the line, so it may find one that belongs
            // to a later word. In "face size=32" the word stops at 4 while '=' is at 9, and eq >
            // stop tells that "face" has no value. eq == i is a pair with an empty key.
            const size_t eq = line.find('=', i);
            size_t stop = i;
            while (stop < line.size() && !blank(line[stop])) ++stop;
            if (eq == std::string::npos || eq == i || eq > stop)
                return fault(lineNo, formatLine("holds \"%s\", no key=value", line.substr(i, stop - i).c_str()));
            const std::string key = line.substr(i, eq - i);
            i = eq + 1;
            std::string value;
            // A quoted value may hold blanks and may be empty; an unquoted one ends at the next
            // blank and must hold something. After the closing quote the next pair can begin at
            // once, as blanks between pairs are skipped but not demanded.
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string::npos) return fault(lineNo, formatLine("value of \"%s\" is not closed", key.c_str()));
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t v = i;
                while (i < line.size() && !blank(line[i])) ++i;
                value = line.substr(v, i - v);
                if (value.empty()) return fault(lineNo, formatLine("gives \"%s\" no value", key.c_str()));
            }
            if (kind == "info" && key == "size") {
                sized = true;
                size = value;
            }
            // A count that does not begin with digits reads as 0 through strtol, so it shows up
            // below as a mismatch once a line of that kind is found. A count given twice keeps the
            // later number.
            for (auto& c : counts)
                if (kind == c.second.counter && key == c.second.key) c.second.given = std::strtol(value.c_str(), nullptr, 10);
        }
        if (counts.count(kind)) ++counts.at(kind).found;
        if (kind != "info") continue;
        if (sawInfo) return fault(lineNo, "is a second info line");
        sawInfo = true;
        // Here digits is the index where the digits begin: 1 after a minus sign, else 0. "-32" has
        // two digits from index 1 and passes; "-" alone has none and fails. Nine digits at most
        // keep the number within an int.
        const size_t digits = size.empty() || size[0] != '-' ? 0 : 1;
        bool whole = size.size() > digits && size.size() - digits <= 9;
        for (size_t d = digits; whole && d < size.size(); ++d) whole = size[d] >= '0' && size[d] <= '9';
        // sized is kept apart from the text so that size="" is told as no whole number, not as a
        // missing size.
        if (!sized) return fault(lineNo, "gives the font no size");
        if (!whole) return fault(lineNo, formatLine("size \"%s\" is no whole number", size.c_str()));
    }
    if (!sawInfo) return faults.push_back(formatLine("layout: bitmap font %s holds no info line", file.c_str()));
    // Compared only after the last line, since a count line and the lines it counts may stand in
    // any order after the info line. A kind without a count line is left alone.
    for (const auto& c : counts)
        if (c.second.given >= 0 && c.second.given != c.second.found)
            return faults.push_back(formatLine("layout: bitmap font %s: \"%s\" counts %ld, the font holds %ld",
                                               file.c_str(), c.second.counter, c.second.given, c.second.found));
}
// A member of another type answers def just as a missing one does. The string is built with its
// length, so a zero character inside the JSON text does not cut it short.
std::string str(const JValue& o, const char* k, const std::string& def = "") {
    auto it = find(o, k);
    return it != none() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength()) : def;
}
double num(const JValue& o, const char* k, double def = 0) {
    auto it = find(o, k);
    return it != none() && it->value.IsNumber() ? it->value.GetDouble() : def;
}
bool has(const JValue& o, const char* k) { return find(o, k) != none(); }
// Frame numbers stay far from int's ends, so differences between them cannot overflow.
constexpr int kMaxFrame = 10000000;
int frameOf(double v) { return narrowToInt(v, "layout: frame", 0, kMaxFrame); }
bool flag(const JValue& o, const char* k, bool def) {
    auto it = find(o, k);
    return it != none() && it->value.IsBool() ? it->value.GetBool() : def;
}
// a and b are written only when both numbers are there, so on false the caller's defaults stand;
// readSpec relies on that for its scales of 1. Elements after the second are ignored, and [0.5]
// alone is refused.
bool pair(const JValue& o, const char* k, float& a, float& b) {
    auto it = find(o, k);
    if (it == none() || !it->value.IsArray() || it->value.Size() < 2 || !it->value[0].IsNumber() ||
        !it->value[1].IsNumber())
        return false;
    a = float(it->value[0].GetDouble());
    b = float(it->value[1].GetDouble());
    return true;
}
// All or nothing: a list that is too short or has a non-number among its first four gives a
// default Rect, not a partly filled one.
Rect rect4(const JValue& o, const char* k) {
    auto it = find(o, k);
    if (it == none() || !it->value.IsArray() || it->value.Size() < 4) return Rect();
    const JValue& a = it->value;
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        if (!a[i].IsNumber()) return Rect();
    return Rect(float(a[0].GetDouble()), float(a[1].GetDouble()), float(a[2].GetDouble()), float(a[3].GetDouble()));
}

// Used on the entries of the timeline's lists, where one damaged entry is told and skipped while
// its neighbours still load.
bool entryIsObject(const JValue& e, const char* what, const std::string& file) {
    if (e.IsObject()) return true;
    tellDamagedReading(formatLine("layout: a timeline %s of %s is no object, skipped", what, file.c_str()));
    return false;
}

// Fields are read from the document once into these; whatever a build says about a field
// (clamped numbers, bad colours) is still said by the build, so every load tells it again.
template <typename T>
struct Opt {
    bool set = false;
    T v{};
    // Assigning a plain value also marks the field as given, so "s.name = str(...)" is enough for
    // the build to know the member was there. Fields never assigned keep set == false and leave
    // the node's own setting alone.
    void operator=(const T& x) {
        set = true;
        v = x;
    }
};
struct Pair {
    bool set = false;
    float a = 0, b = 0;
};
Pair readPair(const JValue& o, const char* k) {
    Pair p;
    p.set = pair(o, k, p.a, p.b);
    return p;
}
// A number the build narrows (and complains about) itself.
Opt<double> readInt(const JValue& o, const char* k, double def = 0) {
    Opt<double> r;
    // Presence alone decides set: "opacity": "x" gives a set field that holds def. The number
    // stays a double, because narrowing it here would tell a bad number only on the first load.
    if (has(o, k)) r = num(o, k, def);
    return r;
}
// Three states, because the build treats them differently: Absent is silent, Bad is told on each
// build, Good is narrowed and used.
struct ColorField {
    enum State : uint8_t { Absent, Bad, Good } state = Absent;
    // Not owned. Specs live on in the file cache, so readColor must be given names that last as
    // long as the program; its callers pass string literals.
    const char* key = "";
    double c[3] = {0, 0, 0};
};
ColorField readColor(const JValue& o, const char* k) {
    ColorField f;
    f.key = k;
    auto it = find(o, k);
    // A member that is no list, or a list shorter than three, counts as absent; only a long enough
    // list with a non-number in its first three elements is Bad.
    if (it == none() || !it->value.IsArray() || it->value.Size() < 3) return f;
    const JValue& a = it->value;
    if (!a[0].IsNumber() || !a[1].IsNumber() || !a[2].IsNumber()) {
        f.state = ColorField::Bad;
        return f;
    }
    f.state = ColorField::Good;
    for (int i = 0; i < 3; ++i) f.c[i] = a[i].GetDouble();
    return f;
}
// Answers true only when c was written, so callers set a colour inside the if and otherwise keep
// the widget's own. The complaints come from here, not from readColor, so that they are repeated
// on later loads of a cached file.
bool color(const ColorField& f, Color3B& c) {
    if (f.state == ColorField::Absent) return false;
    if (f.state == ColorField::Bad) {
        tellDamagedReading(formatLine("layout: colour \"%s\" is no list of numbers, ignored", f.key));
        return false;
    }
    c = Color3B(narrowToByte(f.c[0], "layout: colour"), narrowToByte(f.c[1], "layout: colour"),
                narrowToByte(f.c[2], "layout: colour"));
    return true;
}
// An unset field gives def without any narrowing or message; lo and hi bound only a number that
// was given.
int integer(const Opt<double>& f, const char* what, int def = 0, int lo = INT_MIN, int hi = INT_MAX) {
    return f.set ? narrowToInt(f.v, what, lo, hi) : def;
}

enum class Kind : uint8_t {
    Node, Layer, Sprite, Panel, Button, CheckBox, ImageView, Text, BitmapFontLabel, AtlasLabel, LoadingBar,
    ScrollView, ListView, TextField, Particle, ProjectNode, Unknown,
    TooDeep,  // an entry no build can reach: it only says so
};
// Several names may share a kind: Slider and PageView are built as plain panels. The match is
// exact, case included, and another name gives Unknown, which makeByKind tells with the name from
// kindName.
Kind kindOf(const std::string& k) {
    static const std::unordered_map<std::string, Kind> kinds = {
        {"Node", Kind::Node},           {"Layer", Kind::Layer},
        {"Sprite", Kind::Sprite},       {"Panel", Kind::Panel},
        {"Slider", Kind::Panel},        {"PageView", Kind::Panel},
        {"Button", Kind::Button},       {"CheckBox", Kind::CheckBox},
        {"ImageView", Kind::ImageView}, {"Text", Kind::Text},
        {"BitmapFontLabel", Kind::BitmapFontLabel}, {"AtlasLabel", Kind::AtlasLabel},
        {"LoadingBar", Kind::LoadingBar}, {"ScrollView", Kind::ScrollView},
        {"ListView", Kind::ListView},   {"TextField", Kind::TextField},
        {"Particle", Kind::Particle},   {"ProjectNode", Kind::ProjectNode},
    };
    auto it = kinds.find(k);
    return it == kinds.end() ? Kind::Unknown : it->second;
}

struct Margins {
    // Set when the margins object is there, even if empty. Each side has its own set flag as well,
    // so a margin of 0 pins the side while a missing one does not.
    bool set = false;
    Opt<float> left, right, top, bottom;
    bool stretchWidth = false, stretchHeight = false;
};

// One layout entry as read: its kind and fields, typed. Only the fields its kind uses are read.
struct NodeSpec {
    Kind kind = Kind::Node;
    std::string kindName;
    Opt<std::string> name;
    // Kept as read, not yet narrowed to int or byte: the build does that and so repeats its
    // message on each load.
    Opt<double> tag, z, opacity;
    Pair anchor, size, percentPos, percentSize, innerSize;
    Opt<bool> ignoreSize, visible, cascadeOpacity, cascadeColor;
    Opt<bool> touchEnabled, enabled, bright, swallow, propagate, clipping;
    Opt<double> x, y;
    enum ScaleKind : uint8_t { NoScale, Uniform, TwoScales } scaleKind = NoScale;
    float scale = 1, scaleY = 1;
    Opt<float> rotation;
    ColorField color;
    Margins margins;
    // The kind's own fields, shared out among the kinds (readKind says which is which): the
    // strings in the order the widget takes them, the numbers, flags and choices likewise.
    std::string s1, s2, s3;
    Opt<std::string> o1;
    Opt<double> i1, i2;
    Opt<float> f1;
    float f2 = 0;
    bool b1 = false, sizeSet = false;
    int e1 = 0, e2 = 0;  // alignments, directions, gravity: 0 leaves the widget's own
    ColorField c1;
    Rect rect;
    bool rectSet = false;
    // A vector of the type being defined: std::vector allows an incomplete element type here,
    // where a plain NodeSpec member could not compile.
    std::vector<NodeSpec> children;
};

// readSpec applies this within one file, counting from its root; buildNode applies it along the
// whole tree, included files among them. The root is level 0, so levels 0 to 99 are built.
constexpr int kMaxLevels = 100;
constexpr int kMaxIncludeDepth = 16;
// The limits on depth and on self-inclusion do not stop a fan: files that each include the next
// one twice would come to 65536 nodes at the sixteenth level alone. This bounds the total for one
// tree.
constexpr int kMaxIncludes = 256;

// The meaning of s1, i1, e1 and the other shared fields is settled here and used again in
// makeByKind, so both must change together. A new member name also belongs in isEntryMember,
// kindReads and wrongValueKind, or it is noted as unknown, unread or of the wrong kind.
void readKind(NodeSpec& s, const JValue& v) {
    switch (s.kind) {
        case Kind::Sprite: s.s1 = str(v, "image"); break;
        case Kind::Panel:
            s.c1 = readColor(v, "bgColor");
            s.i1 = readInt(v, "bgOpacity");
            // Set only if the member is there, so a panel without one never gets a call to
            // setBackGroundImage; an empty string that is given does reach it.
            if (has(v, "bgImage")) s.o1 = str(v, "bgImage");
            break;
        case Kind::Button:
            s.b1 = flag(v, "scale9", false);
            s.s1 = str(v, "normal");
            s.s2 = str(v, "pressed");
            s.s3 = str(v, "disabled");
            if (has(v, "title")) s.o1 = str(v, "title");
            if (has(v, "titleFontSize")) s.f1 = float(num(v, "titleFontSize"));
            s.c1 = readColor(v, "titleColor");
            s.i1 = readInt(v, "clickSound");
            break;
        case Kind::CheckBox:
            s.s1 = str(v, "back");
            s.s2 = str(v, "cross");
            s.b1 = flag(v, "selected", false);
            break;
        case Kind::ImageView:
            s.b1 = flag(v, "scale9", false);
            s.s1 = str(v, "image");
            s.rectSet = has(v, "capInsets");
            if (s.rectSet) s.rect = rect4(v, "capInsets");
            break;
        case Kind::Text: {
            s.s1 = str(v, "text");
            s.s2 = str(v, "font", "Arial");
            s.f2 = float(num(v, "fontSize", 20));
            s.c1 = readColor(v, "textColor");
            std::string h = str(v, "hAlign"), va = str(v, "vAlign");
            // 0 stands for left, for a missing member and for an unknown word alike: the build
            // then makes no call and the widget keeps its own alignment.
            s.e1 = h == "center" ? 1 : h == "right" ? 2 : 0;
            s.e2 = va == "center" ? 1 : va == "bottom" ? 2 : 0;
            break;
        }
        case Kind::BitmapFontLabel:
            s.s1 = str(v, "fnt");
            s.f2 = float(num(v, "fontSize", 24));
            s.s2 = str(v, "text");
            break;
        case Kind::AtlasLabel:
            s.s1 = str(v, "text");
            s.s2 = str(v, "charMap");
            s.i1 = readInt(v, "itemWidth");
            s.i2 = readInt(v, "itemHeight");
            s.s3 = str(v, "startChar", "0");
            break;
        case Kind::LoadingBar:
            s.s1 = str(v, "image");
            s.f2 = float(num(v, "percent", 100));
            s.b1 = str(v, "direction") == "right";
            break;
        case Kind::ScrollView:
        case Kind::ListView: {
            std::string dir = str(v, "direction", "vertical");
            // Vertical is what remains: a missing member, "vertical" and an unknown word all end
            // as 0, which makeByKind maps to VERTICAL.
            s.e1 = dir == "horizontal" ? 1 : dir == "both" ? 2 : dir == "none" ? 3 : 0;
            s.b1 = flag(v, "bounce", true);
            if (s.kind == Kind::ListView) {
                s.f2 = float(num(v, "itemsMargin"));
                std::string g = str(v, "gravity");
                s.e2 = g == "left" ? 1 : g == "right" ? 2 : g == "top" ? 3 : g == "bottom" ? 4 : 0;
            }
            break;
        }
        case Kind::TextField:
            s.s1 = str(v, "placeHolder");
            s.s2 = str(v, "font", "Arial");
            s.f2 = float(num(v, "fontSize", 20));
            s.c1 = readColor(v, "textColor");
            s.i1 = readInt(v, "maxLength");
            s.b1 = flag(v, "password", false);
            s.s3 = str(v, "text");
            break;
        case Kind::Particle:
            s.s1 = str(v, "file");
            s.i1 = readInt(v, "positionType");
            break;
        case Kind::ProjectNode:
            s.s1 = str(v, "file");
            s.sizeSet = has(v, "size");
            break;
        default: break;
    }
}

// Every member a layout entry may hold; another is a name changed in a damaged file, which
// loses what it set.
bool isEntryMember(const std::string& k) {
    // Only an entry's own members are listed. The names inside "margins" are not checked against
    // this set.
    static const std::unordered_set<std::string> members = {
        "kind", "name", "tag", "anchor", "ignoreSize", "size", "x", "y", "scale", "rotation", "visible", "opacity",
        "color", "z", "cascadeOpacity", "cascadeColor", "touchEnabled", "enabled", "bright", "swallow", "propagate",
        "clipping", "percentPos", "percentSize", "margins", "children", "innerSize", "image", "bgColor",
        "bgOpacity", "bgImage", "scale9", "normal", "pressed", "disabled", "title", "titleFontSize", "titleColor",
        "clickSound", "back", "cross", "selected", "capInsets", "text", "font", "fontSize", "textColor", "hAlign",
        "vAlign", "fnt", "charMap", "itemWidth", "itemHeight", "startChar", "percent", "direction", "bounce",
        "itemsMargin", "gravity", "placeHolder", "maxLength", "password", "file", "positionType"};
    return members.count(k) != 0;
}

// Whether an entry of kind k reads member m: the members only some kinds read (their pictures,
// texts, fonts, lists) against those kinds. An entry whose kind was changed holds members of its
// old kind, which its new one leaves unread.
bool kindReads(Kind k, const std::string& m) {
    using Kinds = std::vector<Kind>;
    static const std::unordered_map<std::string, Kinds> readers = {
        {"image", {Kind::Sprite, Kind::ImageView, Kind::LoadingBar}},
        {"bgColor", {Kind::Panel}}, {"bgOpacity", {Kind::Panel}}, {"bgImage", {Kind::Panel}},
        {"scale9", {Kind::Button, Kind::ImageView}}, {"capInsets", {Kind::ImageView}},
        {"normal", {Kind::Button}}, {"pressed", {Kind::Button}}, {"disabled", {Kind::Button}},
        {"title", {Kind::Button}}, {"titleFontSize", {Kind::Button}}, {"titleColor", {Kind::Button}},
        {"clickSound", {Kind::Button}},
        {"back", {Kind::CheckBox}}, {"cross", {Kind::CheckBox}}, {"selected", {Kind::CheckBox}},
        {"text", {Kind::Text, Kind::BitmapFontLabel, Kind::AtlasLabel, Kind::TextField}},
        {"font", {Kind::Text, Kind::TextField}}, {"fontSize", {Kind::Text, Kind::BitmapFontLabel, Kind::TextField}},
        {"textColor", {Kind::Text, Kind::TextField}}, {"hAlign", {Kind::Text}}, {"vAlign", {Kind::Text}},
        {"fnt", {Kind::BitmapFontLabel}},
        {"charMap", {Kind::AtlasLabel}}, {"itemWidth", {Kind::AtlasLabel}}, {"itemHeight", {Kind::AtlasLabel}},
        {"startChar", {Kind::AtlasLabel}},
        {"percent", {Kind::LoadingBar}}, {"direction", {Kind::LoadingBar, Kind::ScrollView, Kind::ListView}},
        {"bounce", {Kind::ScrollView, Kind::ListView}}, {"itemsMargin", {Kind::ListView}}, {"gravity", {Kind::ListView}},
        {"innerSize", {Kind::ScrollView, Kind::ListView, Kind::ProjectNode}},
        {"placeHolder", {Kind::TextField}}, {"maxLength", {Kind::TextField}}, {"password", {Kind::TextField}},
        {"file", {Kind::Particle, Kind::ProjectNode}}, {"positionType", {Kind::Particle}},
    };
    auto it = readers.find(m);
    // A member missing from the table is one that all kinds share, so it answers true. For a
    // Sprite, "text" is listed without it and gives false, while "tag" is not listed and gives
    // true.
    return it == readers.end() || std::find(it->second.begin(), it->second.end(), k) != it->second.end();
}

// The kind of value a member holds: a number where a number is read, and so on. Another kind is
// a byte changed in a damaged file, which the reader would take as no value at all. Null when
// the value is of its kind.
const char* wrongValueKind(const std::string& m, const JValue& value) {
    static const std::unordered_set<std::string> flags = {
        "ignoreSize", "visible", "cascadeOpacity", "cascadeColor", "touchEnabled", "enabled", "bright",
        "swallow", "propagate", "clipping", "scale9", "selected", "bounce", "password"};
    static const std::unordered_set<std::string> numbers = {
        "tag", "x", "y", "rotation", "opacity", "z", "bgOpacity", "titleFontSize", "clickSound", "fontSize",
        "itemWidth", "itemHeight", "percent", "itemsMargin", "maxLength", "positionType"};
    static const std::unordered_set<std::string> lists = {
        "anchor", "size", "percentPos", "percentSize", "innerSize", "capInsets", "color", "bgColor", "titleColor",
        "textColor", "children"};
    if (flags.count(m)) return value.IsBool() ? nullptr : "true or false";
    if (numbers.count(m)) return value.IsNumber() ? nullptr : "a number";
    if (lists.count(m)) return value.IsArray() ? nullptr : "a list";
    if (m == "scale") return value.IsNumber() || value.IsArray() ? nullptr : "a number or a list";
    if (m == "margins") return value.IsObject() ? nullptr : "an object";
    // What is left over must be text: kind, name, pictures, fonts, alignments. This holds only
    // because readSpec asks after isEntryMember has passed the name; an unknown name would be
    // judged as text too.
    return value.IsString() ? nullptr : "a text";
}

// `v` is an object `depth` levels below its file's root; what it holds wrong goes to notes.
void readSpec(NodeSpec& s, const JValue& v, int depth, std::vector<std::string>& notes) {
    // Stops the recursion before a deeply nested file can exhaust the stack. The marked entry
    // stays in its parent's children, so buildNode arrives at it, finds its own level at the limit
    // as well and tells of the dropped nodes.
    if (depth >= kMaxLevels) {
        s.kind = Kind::TooDeep;
        return;
    }
    // This first pass needs only the member names and so runs before the kind is known. The limit
    // of 8 is shared by the whole file, since all entries add to the same notes, and a note about
    // bad UTF-8 from parseFile already counts towards it.
    if (v.IsObject())
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            std::string k(m->name.GetString(), m->name.GetStringLength());
            if (!isEntryMember(k) && notes.size() < 8)
                notes.push_back(formatLine("layout: entry \"%s\" holds \"%s\", no member of a layout entry; ignored",
                                           str(v, "name").c_str(), k.c_str()));
        }
    if (const char* twice = twiceHeldMember(v); twice && notes.size() < 8)
        notes.push_back(formatLine("layout: entry \"%s\" holds \"%s\" twice; the first is read", str(v, "name").c_str(),
                                   twice));
    s.kindName = str(v, "kind", "Node");
    s.kind = kindOf(s.kindName);
    // The second pass needs the kind. For an unknown kind nobody can say which members it reads,
    // so it is skipped and the kind itself is told at build time. A name from outside the member
    // list was noted above and is not noted twice.
    if (v.IsObject() && s.kind != Kind::Unknown)
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            std::string k(m->name.GetString(), m->name.GetStringLength());
            if (!isEntryMember(k) || notes.size() >= 8) continue;
            if (!kindReads(s.kind, k))
                notes.push_back(formatLine("layout: entry \"%s\" is a %s, which reads no \"%s\"; ignored",
                                           str(v, "name").c_str(), s.kindName.c_str(), k.c_str()));
            else if (const char* wanted = wrongValueKind(k, m->value))
                notes.push_back(formatLine("layout: entry \"%s\" holds \"%s\" that is not %s; ignored",
                                           str(v, "name").c_str(), k.c_str(), wanted));
        }
    readKind(s, v);
    if (has(v, "name")) s.name = str(v, "name");
    s.tag = readInt(v, "tag");
    s.anchor = readPair(v, "anchor");
    if (has(v, "ignoreSize")) s.ignoreSize = flag(v, "ignoreSize", true);
    s.size = readPair(v, "size");
    // Unlike the other numbers, a coordinate that is no number stays unset. The node then keeps
    // its own coordinate in buildNode and is not moved to 0.
    if (has(v, "x") && find(v, "x")->value.IsNumber()) s.x = num(v, "x");
    if (has(v, "y") && find(v, "y")->value.IsNumber()) s.y = num(v, "y");
    auto sc = find(v, "scale");
    if (sc != none()) {
        if (sc->value.IsNumber()) {
            s.scaleKind = NodeSpec::Uniform;
            s.scale = float(sc->value.GetDouble());
        } else if (pair(v, "scale", s.scale, s.scaleY)) {
            s.scaleKind = NodeSpec::TwoScales;
        }
    }
    if (has(v, "rotation")) s.rotation = float(num(v, "rotation"));
    if (has(v, "visible")) s.visible = flag(v, "visible", true);
    s.opacity = readInt(v, "opacity", 255);
    s.color = readColor(v, "color");
    s.z = readInt(v, "z");
    if (has(v, "cascadeOpacity")) s.cascadeOpacity = flag(v, "cascadeOpacity", false);
    if (has(v, "cascadeColor")) s.cascadeColor = flag(v, "cascadeColor", false);
    if (has(v, "touchEnabled")) s.touchEnabled = flag(v, "touchEnabled", false);
    if (has(v, "enabled")) s.enabled = flag(v, "enabled", true);
    if (has(v, "bright")) s.bright = flag(v, "bright", true);
    if (has(v, "swallow")) s.swallow = flag(v, "swallow", true);
    if (has(v, "propagate")) s.propagate = flag(v, "propagate", true);
    if (has(v, "clipping")) s.clipping = flag(v, "clipping", false);
    s.percentPos = readPair(v, "percentPos");
    s.percentSize = readPair(v, "percentSize");
    auto mit = find(v, "margins");
    // Sides are recorded one by one, as applyRules pins only those given; the two stretch flags
    // are false when missing.
    if (mit != none() && mit->value.IsObject()) {
        const JValue& m = mit->value;
        Margins& r = s.margins;
        r.set = true;
        if (has(m, "left")) r.left = float(num(m, "left"));
        if (has(m, "right")) r.right = float(num(m, "right"));
        if (has(m, "top")) r.top = float(num(m, "top"));
        if (has(m, "bottom")) r.bottom = float(num(m, "bottom"));
        r.stretchWidth = flag(m, "stretchWidth", false);
        r.stretchHeight = flag(m, "stretchHeight", false);
    }
    auto kids = find(v, "children");
    if (kids != none() && kids->value.IsArray()) {
        for (const auto& cv : kids->value.GetArray()) {
            if (!cv.IsObject()) continue;  // no build makes anything of these
            // The child is read in place. The reference from back() stays good during the
            // recursion, because deeper calls add only to the child's own children and never to
            // this vector.
            s.children.emplace_back();
            readSpec(s.children.back(), cv, depth + 1, notes);
        }
    }
    if (s.kind == Kind::ScrollView || s.kind == Kind::ListView || s.kind == Kind::ProjectNode)
        s.innerSize = readPair(v, "innerSize");
}

// A layout file read once: its document, or why it is none, and its root entry as read.
// Every load tells a damaged file's line again, as reading it would.
struct LayoutFile {
    // Kept after the root has been read into specs, because createTimeline takes the timeline out
    // of it on each call.
    rapidjson::Document doc;
    bool valid = false;
    std::string why;
    bool hasRoot = false;
    NodeSpec root;
    std::vector<std::string> notes;  // told again on every load
};
using LayoutRef = std::shared_ptr<const LayoutFile>;

struct LayoutFiles {
    unsigned long generation = 0;
    std::unordered_map<std::string, LayoutRef> byPath;
};
// One cache for the program, made on first use. It is keyed by full path, so different names that
// resolve to the same file share an entry.
LayoutFiles& layoutFiles() {
    static LayoutFiles f;
    return f;
}

// The file's document (held by the answer), or null after its log line.
LayoutRef parseFile(const std::string& file) {
    auto* fu = FileUtils::getInstance();
    std::string path = findNeededFile(file, "layout");
    if (path.empty()) return nullptr;
    auto& files = layoutFiles();
    // A new content generation may mean other contents under the same path, so everything read
    // before is dropped. A build in progress is not harmed: it holds its LayoutRef, which keeps
    // its document and specs alive even if an include empties the cache here.
    if (files.generation != fu->getContentGeneration()) {
        files.byPath.clear();
        files.generation = fu->getContentGeneration();
    }
    auto it = files.byPath.find(path);
    if (it == files.byPath.end()) {
        auto f = std::make_shared<LayoutFile>();
        std::string text;
        // Not kept: a file that cannot be read now may be read on the next load.
        if (!readNeededFile(file, path, text, "layout")) return nullptr;
        // Stands for text that parses but is, say, a list at the top; parseJson is handed the same
        // string for its own reason.
        f->why = "no object";
        f->valid = parseJson(f->doc, text, &f->why) && f->doc.IsObject();
        // Read as it stands: only the text holding the byte is garbled.
        if (size_t bad = firstBadUtf8(text); f->valid && bad != std::string::npos)
            f->notes.push_back(formatLine("layout: %s holds a byte that is no UTF-8 at offset %zu", file.c_str(), bad));
        if (f->valid) {
            auto r = f->doc.FindMember("root");
            // A missing root is only recorded, because a file may be loaded for its timeline
            // alone. createNode and the project node case complain about it themselves.
            f->hasRoot = r != f->doc.MemberEnd() && r->value.IsObject();
            if (f->hasRoot) readSpec(f->root, r->value, 0, f->notes);
        }
        // Invalid files are kept too, so loading one again tells the same reason without parsing
        // it again. From here the file is held as const: builds share the specs and must not alter
        // them.
        it = files.byPath.emplace(path, std::move(f)).first;
    }
    if (!it->second->valid) {
        tellDamagedFile(file,
                        formatLine("layout: invalid layout file: %s (%s)", file.c_str(), it->second->why.c_str()));
        return nullptr;
    }
    // Reached on first and repeated loads alike, which is how notes gathered during the single
    // reading are told each time.
    for (const auto& line : it->second->notes) tellDamagedFile(file, line);
    return it->second;
}

// One tree's build: the nesting so far and the files being loaded, so that no layout can exhaust
// the stack or include itself.
struct Build {
    // level counts buildNode calls now open; includes only grows, over the whole tree; files is a
    // stack of the full paths from the outermost file to the one being built.
    int level = 0;
    int includes = 0;
    std::vector<std::string> files;
};

// Declared early because the two functions call each other: a project node in makeByKind builds
// the root of the file it names.
Node* buildNode(const NodeSpec& v, Build& b);

// Makes the bare node with the settings of its own kind; buildNode then applies what all kinds
// share. sizeFromFile tells buildNode whether the entry's size may be used: a sprite with a loaded
// picture and a particle entry keep the size they have.
Node* makeByKind(const NodeSpec& v, Build& build, bool& sizeFromFile) {
    sizeFromFile = true;
    switch (v.kind) {
        case Kind::Node: return Node::create();
        case Kind::Layer: return Layer::create();
        case Kind::Sprite: {
            sizeFromFile = false;
            const std::string& img = v.s1;
            Sprite* s = img.empty() ? nullptr : Sprite::create(img);
            // Without a picture the sprite has no size of its own, so the entry's size is allowed
            // again. An empty name is taken as intended and passes without a log line; a named
            // picture that fails to load is logged.
            if (!s) {
                if (!img.empty()) log("layout: sprite image missing: %s", img.c_str());
                s = Sprite::create();
                sizeFromFile = true;
            }
            return s;
        }
        case Kind::Panel: {
            auto* l = ui::Layout::create();
            Color3B c;
            if (color(v.c1, c)) l->setBackGroundColor(c);
            if (v.i1.set) l->setBackGroundColorOpacity(narrowToByte(v.i1.v, "layout: bgOpacity"));
            if (v.o1.set) l->setBackGroundImage(v.o1.v);
            return l;
        }
        case Kind::Button: {
            auto* b = ui::Button::create();
            if (v.b1) b->setScale9Enabled(true);
            b->loadTextures(v.s1, v.s2, v.s3);
            if (v.o1.set) b->setTitleText(v.o1.v);
            if (v.f1.set) b->setTitleFontSize(v.f1.v);
            Color3B c;
            if (color(v.c1, c)) b->setTitleColor(c);
            if (v.i1.set) b->setClickSound(integer(v.i1, "layout: clickSound"));
            return b;
        }
        case Kind::CheckBox: {
            auto* c = ui::CheckBox::create(v.s1, v.s2);
            c->setSelected(v.b1);
            return c;
        }
        case Kind::ImageView: {
            auto* i = ui::ImageView::create();
            if (v.b1) i->setScale9Enabled(true);
            i->loadTexture(v.s1);
            if (v.rectSet) i->setCapInsets(v.rect);
            return i;
        }
        case Kind::Text: {
            auto* t = ui::Text::create(v.s1, v.s2, v.f2);
            Color3B c;
            if (color(v.c1, c)) t->setTextColor(Color4B(c));
            if (v.e1 == 1) t->setTextHorizontalAlignment(TextHAlignment::CENTER);
            if (v.e1 == 2) t->setTextHorizontalAlignment(TextHAlignment::RIGHT);
            if (v.e2 == 1) t->setTextVerticalAlignment(TextVAlignment::CENTER);
            if (v.e2 == 2) t->setTextVerticalAlignment(TextVAlignment::BOTTOM);
            return t;
        }
        case Kind::BitmapFontLabel: {
            auto* b = ui::TextBMFont::create();
            const std::string& fnt = v.s1;
            // Drawn without its glyphs the label still measures; a damaged font is only told.
            if (!fnt.empty()) readCheckedText(fnt, "layout: bitmap font", [&fnt](const std::string& text, std::vector<std::string>& faults) {
                    checkBitmapFont(fnt, text, faults);
                });
            // The font is set whether or not the check found faults: the check adds messages and
            // never stops the label.
            b->setFntFile(fnt);
            b->setFontSize(v.f2);
            b->setString(v.s2);
            return b;
        }
        case Kind::AtlasLabel:
            // Its glyphs' picture is read as any picture; like a bitmap font, a damaged one is only told.
            if (!v.s2.empty()) Director::getInstance()->getTextureCache()->addImage(v.s2);
            return ui::TextAtlas::create(v.s1, v.s2, integer(v.i1, "layout: itemWidth"),
                                         integer(v.i2, "layout: itemHeight"), v.s3);
        case Kind::LoadingBar: {
            auto* l = ui::LoadingBar::create();
            l->loadTexture(v.s1);
            l->setPercent(v.f2);
            l->setDirection(v.b1 ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT);
            return l;
        }
        case Kind::ScrollView:
        case Kind::ListView: {
            // A ListView is handled through its ScrollView base for the settings both have. The
            // later cast down is sound because the same kind test chose the type created here.
            ui::ScrollView* s = v.kind == Kind::ListView ? ui::ListView::create() : ui::ScrollView::create();
            s->setDirection(v.e1 == 1   ? ui::ScrollView::Direction::HORIZONTAL
                            : v.e1 == 2 ? ui::ScrollView::Direction::BOTH
                            : v.e1 == 3 ? ui::ScrollView::Direction::NONE
                                        : ui::ScrollView::Direction::VERTICAL);
            s->setBounceEnabled(v.b1);
            if (v.kind == Kind::ListView) {
                auto* lv = static_cast<ui::ListView*>(s);
                lv->setItemsMargin(v.f2);
                if (v.e2 == 1) lv->setGravity(ui::ListView::Gravity::LEFT);
                else if (v.e2 == 2) lv->setGravity(ui::ListView::Gravity::RIGHT);
                else if (v.e2 == 3) lv->setGravity(ui::ListView::Gravity::TOP);
                else if (v.e2 == 4) lv->setGravity(ui::ListView::Gravity::BOTTOM);
            }
            return s;
        }
        case Kind::TextField: {
            auto* t = ui::TextField::create(v.s1, v.s2, v.f2);
            // Without this the entry's size would be skipped if the field adapts to its content,
            // since buildNode sets no size on such a widget. An ignoreSize member in the entry is
            // applied afterwards and has the last word.
            t->ignoreContentAdaptWithSize(false);
            Color3B c;
            if (color(v.c1, c)) t->setTextColor(Color4B(c));
            if (v.i1.set) {
                t->setMaxLengthEnabled(true);
                // The lower bound of 0 is passed so that no negative length reaches the field.
                t->setMaxLength(integer(v.i1, "layout: maxLength", 0, 0));
            }
            if (v.b1) t->setPasswordEnabled(true);
            t->setString(v.s3);
            return t;
        }
        case Kind::Particle: {
            sizeFromFile = false;
            ParticleSystemQuad* p = ParticleSystemQuad::create(v.s1);
            if (!p) {
                log("layout: particle file missing: %s", v.s1.c_str());
                return Node::create();
            }
            // The bounds 0 to 2 are passed before the cast to the enum, and an unset member gives
            // 0.
            p->setPositionType(ParticleSystem::PositionType(integer(v.i1, "layout: positionType", 0, 0, 2)));
            return p;
        }
        case Kind::ProjectNode: {
            const std::string& file = v.s1;
            // createNode has already pushed the outermost file, so at the first include the stack
            // holds 1 path and at the sixteenth it holds 16. The seventeenth nested include meets
            // 17 > 16 and is refused.
            if (int(build.files.size()) > kMaxIncludeDepth) {
                tellDamagedReading(formatLine("layout: project nodes nested too deep: %s", file.c_str()));
                return Node::create();
            }
            // Full paths are compared, so a file that is reached under another name is still
            // recognised. The stack holds only files now being built: the same file included twice
            // side by side is allowed, one included from within itself is not.
            std::string path = FileUtils::getInstance()->fullPathForFilename(file);
            if (!path.empty() && std::find(build.files.begin(), build.files.end(), path) != build.files.end()) {
                tellDamagedReading(formatLine("layout: %s includes itself; loaded as Node", file.c_str()));
                return Node::create();
            }
            // Counted before the file is read, so missing files use up the allowance as well. 256
            // includes pass and the 257th becomes a plain Node.
            if (++build.includes > kMaxIncludes) {
                tellDamagedReading(formatLine("layout: more than %d project nodes in one tree; %s loaded as Node",
                                              kMaxIncludes, file.c_str()));
                return Node::create();
            }
            Node* n = nullptr;
            LayoutRef f = parseFile(file);
            if (f && !f->hasRoot) reportDamagedFile(file, "no root node");
            if (f && f->hasRoot) {
                ReadingFile reading(file);
                // The path must be on the stack before the nested build starts, or a file
                // including itself would not be found, and must come off after it, or a later
                // sibling including the same file would be refused. The same Build goes along, so
                // levels add up across files.
                build.files.push_back(path);
                n = buildNode(f->root, build);
                build.files.pop_back();
                if (n) n->setLayoutFile(file);
            }
            // Null when the file gave no document, has no root, or its root lies past the level
            // limit. A plain Node takes the place, so the entry's name, position and children
            // still have something to act on.
            if (!n) {
                log("layout: project node file missing: %s", file.c_str());
                n = Node::create();
            }
            sizeFromFile = v.sizeSet;
            return n;
        }
        default: break;
    }
    // Entries whose kind matched no case arrive here and become plain nodes, so their children are
    // still built.
    tellDamagedReading(formatLine("layout: unknown node kind \"%s\"; loaded as Node", v.kindName.c_str()));
    return Node::create();
}

// Records rules on the widget and computes no position or size itself. A flag is raised only for
// what the entry gives, so rules it does not mention stay as the widget has them; the stretch
// flags are written whenever margins are given, even to false.
void applyRules(ui::Widget* w, const NodeSpec& v) {
    auto& r = w->layoutRules();
    if (v.percentPos.set) {
        r.usePercentPosition = true;
        r.percentPosition = Vec2(v.percentPos.a, v.percentPos.b);
    }
    if (v.percentSize.set) {
        r.usePercentSize = true;
        r.percentSize = Vec2(v.percentSize.a, v.percentSize.b);
    }
    const Margins& m = v.margins;
    if (m.set) {
        if (m.left.set) { r.pinLeft = true; r.left = m.left.v; }
        if (m.right.set) { r.pinRight = true; r.right = m.right.v; }
        if (m.top.set) { r.pinTop = true; r.top = m.top.v; }
        if (m.bottom.set) { r.pinBottom = true; r.bottom = m.bottom.v; }
        r.stretchWidth = m.stretchWidth;
        r.stretchHeight = m.stretchHeight;
    }
}

// Builds one entry and, by recursion, all below it. For a project node n is the root of the
// included file, so what follows overrides that root: a name, scale or colour in the including
// entry wins, and the entry's children are added beside the root's own.
Node* buildNode(const NodeSpec& v, Build& build) {
    if (build.level >= kMaxLevels) {
        tellDamagedReading(
            formatLine("layout: nodes nested deeper than %d levels; the deeper ones are dropped", kMaxLevels));
        return nullptr;
    }
    // Counts this call for as long as it is open. The destructor takes the level back on each way
    // out, the early return below included; it is declared after the limit check, so a refused
    // entry is never counted.
    struct Level {
        Build& b;
        explicit Level(Build& x) : b(x) { ++b.level; }
        ~Level() { --b.level; }
    } level(build);
    bool sizeFromFile = true;
    Node* n = makeByKind(v, build, sizeFromFile);
    if (!n) return nullptr;
    // Null for nodes that are no widgets; the widget settings below are then passed over without a
    // message.
    auto* w = dynamic_cast<ui::Widget*>(n);
    if (v.name.set) n->setName(v.name.v);
    if (v.tag.set) n->setTag(integer(v.tag, "layout: tag"));
    if (v.anchor.set) n->setAnchorPoint(Vec2(v.anchor.a, v.anchor.b));
    // Must come before the size: the next test asks the widget whether it follows its content, and
    // a widget that does would not take the entry's size.
    if (w && v.ignoreSize.set) w->ignoreContentAdaptWithSize(v.ignoreSize.v);
    if (v.size.set && sizeFromFile && !(w && w->isIgnoreContentAdaptWithSize()))
        n->setContentSize(Size(v.size.a, v.size.b));
    // The axes are independent. An included root standing at (10, 20) whose including entry gives
    // only x = 50 ends at (50, 20).
    n->setPosition(Vec2(v.x.set ? float(v.x.v) : n->getPositionX(), v.y.set ? float(v.y.v) : n->getPositionY()));
    if (v.scaleKind == NodeSpec::Uniform) n->setScale(v.scale);
    else if (v.scaleKind == NodeSpec::TwoScales) n->setScale(v.scale, v.scaleY);
    if (v.rotation.set) n->setRotation(v.rotation.v);
    if (v.visible.set) n->setVisible(v.visible.v);
    if (v.opacity.set) n->setOpacity(narrowToByte(v.opacity.v, "layout: opacity"));
    Color3B c;
    if (color(v.color, c)) n->setColor(c);
    // The order is set on the node first; when its parent adds it, the parent reads it back with
    // getLocalZOrder.
    if (v.z.set) n->setLocalZOrder(integer(v.z, "layout: z"));
    if (v.cascadeOpacity.set) n->setCascadeOpacityEnabled(v.cascadeOpacity.v);
    if (v.cascadeColor.set) n->setCascadeColorEnabled(v.cascadeColor.v);
    if (w) {
        if (v.touchEnabled.set) w->setTouchEnabled(v.touchEnabled.v);
        if (v.enabled.set) w->setEnabled(v.enabled.v);
        if (v.bright.set) w->setBright(v.bright.v);
        if (v.swallow.set) w->setSwallowTouches(v.swallow.v);
        if (v.propagate.set) w->setPropagateTouchEvents(v.propagate.v);
        // Clipping is a matter of layouts, so other widgets ignore the member.
        if (v.clipping.set)
            if (auto* l = dynamic_cast<ui::Layout*>(w)) l->setClippingEnabled(v.clipping.v);
        applyRules(w, v);
    }
    // Each child is complete with its own descendants before it is attached. A null child, dropped
    // at the level limit, is left out while its siblings go on.
    for (const auto& cv : v.children) {
        Node* child = buildNode(cv, build);
        if (child) n->addChild(child, child->getLocalZOrder(), child->getName());
    }
    // Has to follow the loop, since a list can only arrange items it already holds. A project node
    // is included because its file's root may be a scroll view; refreshView runs for a list even
    // when no innerSize is given.
    if (v.kind == Kind::ScrollView || v.kind == Kind::ListView || v.kind == Kind::ProjectNode) {
        if (auto* s = dynamic_cast<ui::ScrollView*>(n)) {
            if (v.innerSize.set) s->setInnerContainerSize(Size(v.innerSize.a, v.innerSize.b));
            if (auto* lv = dynamic_cast<ui::ListView*>(s)) lv->refreshView();
        }
    }
    return n;
}

}  // namespace

CSLoader* CSLoader::getInstance() {
    static CSLoader l;
    return &l;
}

// Each call builds a new tree from the shared specs, so two trees of the same file have no nodes
// in common. The answer is null when the file gives no document or has no root entry.
Node* CSLoader::createNode(const std::string& file) {
    LayoutRef f = parseFile(file);
    if (!f) return nullptr;
    if (!f->hasRoot) {
        tellDamagedFile(file, formatLine("layout: no root node in %s", file.c_str()));
        return nullptr;
    }
    ReadingFile reading(file);
    Build build;
    // The outermost file opens the stack, so an include leading back to it is refused as well.
    build.files.push_back(FileUtils::getInstance()->fullPathForFilename(file));
    Node* root = buildNode(f->root, build);
    if (root) root->setLayoutFile(file);
    return root;
}

// Null only when the file gives no document; a file without a timeline object gives an empty
// timeline, which callers can use without a special case. Damaged entries in the lists are skipped
// one at a time.
timeline::ActionTimeline* CSLoader::createTimeline(const std::string& file) {
    LayoutRef f = parseFile(file);
    if (!f) return nullptr;
    ReadingFile reading(file);
    const auto& doc = f->doc;
    auto* tl = timeline::ActionTimeline::create();
    auto it = doc.FindMember("timeline");
    if (it == doc.MemberEnd() || !it->value.IsObject()) return tl;
    const JValue& t = it->value;
    // Only a starting value: it grows to the last frame that an animation, key or event names. A
    // stated 30 with an animation ending at 45 gives 45, so playing up to the duration leaves
    // nothing out.
    int duration = frameOf(num(t, "duration", 0));
    auto anims = t.FindMember("animations");
    if (anims != t.MemberEnd() && anims->value.IsArray())
        for (const auto& a : anims->value.GetArray()) {
            if (!entryIsObject(a, "animation", file)) continue;
            timeline::AnimationInfo info;
            info.name = str(a, "name");
            info.startIndex = frameOf(num(a, "start"));
            info.endIndex = frameOf(num(a, "end"));
            tl->addAnimationInfo(info);
            duration = std::max(duration, info.endIndex);
        }
    auto tracks = t.FindMember("tracks");
    if (tracks != t.MemberEnd() && tracks->value.IsArray())
        for (const auto& tr : tracks->value.GetArray()) {
            if (!entryIsObject(tr, "track", file)) continue;
            timeline::ActionTimeline::Track track;
            track.target = str(tr, "target");
            track.property = str(tr, "property");
            auto fr = tr.FindMember("frames");
            // A track without a list of frames is dropped. One with an empty list is added and
            // later skipped by applyFrame.
            if (fr == tr.MemberEnd() || !fr->value.IsArray()) continue;
            for (const auto& k : fr->value.GetArray()) {
                // A key has the form [frame, value], where value is a list, a true or false, or a
                // single number; elements after the second are ignored.
                if (!k.IsArray() || k.Size() < 2 || !k[0].IsNumber()) continue;
                timeline::ActionTimeline::Key key;
                key.frame = frameOf(k[0].GetDouble());
                if (k[1].IsArray()) {
                    for (const auto& x : k[1].GetArray())
                        if (x.IsNumber()) key.v.push_back(float(x.GetDouble()));
                } else if (k[1].IsBool()) {
                    // Truth values share the float list with the numbers; applyFrame reads
                    // anything but 0 as visible.
                    key.v.push_back(k[1].GetBool() ? 1.f : 0.f);
                } else if (k[1].IsNumber()) {
                    key.v.push_back(float(k[1].GetDouble()));
                }
                track.keys.push_back(key);
                duration = std::max(duration, key.frame);
            }
            tl->addTrack(track);
        }
    auto events = t.FindMember("events");
    if (events != t.MemberEnd() && events->value.IsArray()) {
        size_t order = 0;
        for (const auto& e : events->value.GetArray()) {
            if (!entryIsObject(e, "event", file)) continue;
            // order numbers the events that were kept, in file order, so that two on the same
            // frame can still be told apart by their place.
            timeline::ActionTimeline::EventDef d{frameOf(num(e, "frame")), str(e, "name"), str(e, "target"), order++};
            tl->addEvent(d);
            duration = std::max(duration, d.frame);
        }
    }
    // Last, when duration has seen the keys and events too.
    tl->setDuration(duration);
    return tl;
}

namespace timeline {

// Returned autoreleased: whoever wants to keep it must retain it or hand it to an owner that does.
ActionTimeline* ActionTimeline::create() {
    auto* t = new ActionTimeline();
    t->autorelease();
    return t;
}

// Copies what is to be played, not the playing: range, position and handlers are those of a new
// timeline, so a clone must be started and given its handlers itself.
ActionTimeline* ActionTimeline::clone() const {
    auto* t = create();
    t->_animations = _animations;
    t->_tracks = _tracks;
    t->_events = _events;
    t->_duration = _duration;
    return t;
}

// Keys may come in any order; applyFrame needs them rising by frame, as it takes the front as the
// earliest and looks between neighbours. The stable sort keeps keys of the same frame in the order
// given, so the later one wins there.
void ActionTimeline::addTrack(const Track& t) {
    Track s = t;
    std::stable_sort(s.keys.begin(), s.keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
    _tracks.push_back(s);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Playing may be started before the timeline has a node. gotoFrameAndPlay could not show its
    // first frame then, so it is shown here.
    if (_hasRange) applyFrame(_current);
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? AnimationInfo() : it->second;
}

// An empty path means the timeline's own node, one with a slash is followed step by step, and a
// bare name is searched for. Looked up anew at each use, so nodes replaced during play are found
// and a missing one only silences its track.
Node* ActionTimeline::resolve(const std::string& path) const {
    if (!_target) return nullptr;
    if (path.empty()) return _target;
    if (path.find('/') != std::string::npos) return _target->findByPath(path);
    return _target->seekByName(path);
}

namespace {
uint8_t byteOf(float v) { return uint8_t(std::lround(std::min(255.f, std::max(0.f, v)))); }
}  // namespace

void ActionTimeline::applyFrame(int f) {
    for (const auto& tr : _tracks) {
        // Before its first key a track leaves the node as it is.
        if (tr.keys.empty() || f < tr.keys.front().frame) continue;
        Node* n = resolve(tr.target);
        if (!n) continue;
        // The last key with no partner is the case for frames at or past the end, where its value
        // is held. The search replaces both when f lies between two keys. Two keys on the same
        // frame never form a pair, since f >= 10 and f < 10 cannot both hold, so the division
        // below never has a zero divisor.
        const Key* a = &tr.keys.back();
        const Key* b = nullptr;
        for (size_t i = 0; i + 1 < tr.keys.size(); ++i)
            if (f >= tr.keys[i].frame && f < tr.keys[i + 1].frame) {
                a = &tr.keys[i];
                b = &tr.keys[i + 1];
                break;
            }
        // Component i at frame f, blended evenly between the two keys. With 0 at frame 10 and 100
        // at frame 20, frame 15 gives u = 0.5 and the value 50. Visibility does not blend but
        // holds the earlier key. A component missing from the later key stays constant; one
        // missing from the earlier key counts as 0.
        auto val = [&](size_t i) {
            float va = i < a->v.size() ? a->v[i] : 0;
            if (!b || tr.property == "visible") return va;
            float vb = i < b->v.size() ? b->v[i] : va;
            float u = float(f - a->frame) / float(b->frame - a->frame);
            return va + (vb - va) * u;
        };
        const std::string& p = tr.property;
        // A property name matching no branch changes nothing. A scale with a single number is used
        // for both axes.
        if (p == "position") n->setPosition(Vec2(val(0), val(1)));
        else if (p == "scale") n->setScale(val(0), a->v.size() > 1 ? val(1) : val(0));
        else if (p == "rotation") n->setRotation(val(0));
        else if (p == "opacity") n->setOpacity(byteOf(val(0)));
        else if (p == "color") n->setColor(Color3B(byteOf(val(0)), byteOf(val(1)), byteOf(val(2))));
        else if (p == "visible") n->setVisible(val(0) != 0);
    }
}

// Moves to frame f, applies it, then calls the handlers, which therefore see the nodes as they are
// at f. True means the same play goes on; false means it ended, was replaced by a handler, or lost
// its target, and the caller must not advance it.
bool ActionTimeline::reach(int f) {
    _current = f;
    applyFrame(f);
    // Starting or pausing raises _generation. Comparing it after each handler shows whether that
    // handler began something else, in which case the remaining events and the end of this play no
    // longer apply.
    uint64_t gen = _generation;
    for (const auto& e : _events) {
        if (e.frame != f) continue;
        if (!_frameEventFn) continue;
        // Created for one call and released right after it, so a handler that wants to keep the
        // frame must retain it. The guard holds the node meanwhile, since the handler may remove
        // it from the tree.
        Frame* fr = new Frame();
        fr->_event = e.name;
        fr->_index = f;
        fr->_node = resolve(e.target);
        RefGuard keepNode(fr->_node);
        // Called through a copy: a handler that sets another handler would otherwise destroy the
        // function it is running in.
        auto fn = _frameEventFn;
        fn(fr);
        fr->release();
        if (gen != _generation || !_target) return false;
    }
    // The handler runs before _playing is cleared. If it starts a new play, the return above this
    // point leaves that play running; clearing first or unconditionally would stop it. In a loop
    // it is called each time the end is reached.
    if (f == _end) {
        if (_lastFrameFn) {
            auto fn = _lastFrameFn;
            fn();
            if (gen != _generation || !_target) return false;
        }
        if (!_loop) {
            _playing = false;
            return false;
        }
    }
    return true;
}

// The elapsed time is not used: a call moves one frame, so the speed follows how often step is
// called.
void ActionTimeline::step(float) {
    if (!_playing || !_target) return;
    if (_playPass >= Director::getInstance()->currentPass()) return;  // played during this pass
    // Handlers may remove the node or stop the action, dropping what may be the last reference to
    // either; both are held until step is done.
    RefGuard keep(this);
    RefGuard keepTarget(_target);
    // The first frame was applied when play began, but its events were not fired. The first step
    // therefore reaches the start and, if play goes on, the next frame too: a range 0 to 3 plays
    // as 0 and 1, then 2, then 3.
    if (_fresh) {
        _fresh = false;
        if (!reach(_start)) return;
        if (_start < _end) reach(_start + 1);
        return;
    }
    // Past the end play wraps to the start, so a loop over 0 to 3 shows 3 and then 0 on the next
    // step. Without looping, reach has already cleared _playing at the end.
    if (_current >= _end) reach(_start);
    else reach(_current + 1);
}

void ActionTimeline::play(const std::string& name, bool loop) {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        // An unknown name leaves whatever is playing as it was.
        assertLog(false, "ActionTimeline::play: no animation named " + name);
        return;
    }
    gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
    // Set after the call, because gotoFrameAndPlay clears the name for plays that have none.
    _playingName = name;
}

void ActionTimeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, _duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    ++_generation;
    _start = start;
    // An end before the start is raised to it, as reach ends a play only on meeting _end exactly.
    // A range from 10 to 5 thus plays frame 10 alone.
    _end = std::max(start, end);
    _loop = loop;
    _hasRange = true;
    _playing = true;
    _fresh = true;
    _playingName.clear();
    _playPass = Director::getInstance()->currentPass();
    if (!Director::getInstance()->isInPass()) _playPass = Director::getInstance()->currentPass();
    _current = start;
    // Shown at once, so the old pose does not stay until the first step; without a target,
    // startWithTarget does this later.
    if (_target) applyFrame(start);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // Raised here too, so that pausing from within a handler ends the reach that called it, with
    // none of that frame's further events fired.
    ++_generation;
    _playing = false;
    _fresh = false;
    _current = frame;
    _playingName.clear();
    if (_target) applyFrame(frame);
}

}  // namespace timeline
}  // namespace engine
