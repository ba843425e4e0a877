/*
 * Reads skeleton and armature JSON files and plays their animations as callbacks, with nothing
 * drawn. A skeleton file is parsed once into a shared setup, from which a node copies bones,
 * slots, skins and animations; its tracks then advance by seconds. Armature data waits by name in
 * a singleton, an armature takes its own copy, and its animation advances by frames. Both players
 * hold a newly set animation until a later Director pass. Both check after a callback whether it
 * has replaced or stopped what was playing before they go on.
 */
#include "engine/Skeleton.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "CheckedText.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kEps = 1e-6;
// A member of another kind of value than it holds is a byte changed in a damaged file: told as the
// file being read, and its default taken.
// A reader that tells its lines again on later loads keeps them here while it reads.
thread_local std::vector<std::string>* t_valueNotes = nullptr;
// The line carries no file name, so a ReadingFile must be in scope at the caller. Armature reading
// leaves t_valueNotes null, so there the line is told but not kept.
void tellValueKind(const char* k, const char* wanted) {
    std::string line = formatLine("\"%s\" holds a value that is not %s; its default taken", k, wanted);
    tellDamagedReading(line);
    if (t_valueNotes) t_valueNotes->push_back(std::move(line));
}
// The readers answer the default for an entry that is no object.
std::string jstr(const rapidjson::Value& o, const char* k) {
    // An absent member gives the same empty text as one that holds an empty text, and nothing is
    // told for it.
    if (!o.IsObject()) return "";
    auto it = o.FindMember(k);
    if (it == o.MemberEnd()) return "";
    if (it->value.IsString()) return it->value.GetString();
    tellValueKind(k, "a text");
    return "";
}
double jnum(const rapidjson::Value& o, const char* k, double d = 0) {
    if (!o.IsObject()) return d;
    auto it = o.FindMember(k);
    if (it == o.MemberEnd()) return d;
    if (it->value.IsNumber()) return it->value.GetDouble();
    tellValueKind(k, "a number");
    return d;
}
bool jbool(const rapidjson::Value& o, const char* k) {
    if (!o.IsObject()) return false;
    auto it = o.FindMember(k);
    if (it == o.MemberEnd()) return false;
    if (it->value.IsBool()) return it->value.GetBool();
    tellValueKind(k, "true or false");
    return false;
}
// Null stands for a missing member and for one of another kind alike, so callers just skip their
// loop. The pointer leads into the document and is good only while that lives.
const rapidjson::Value* jarray(const rapidjson::Value& o, const char* k) {
    if (!o.IsObject()) return nullptr;
    auto it = o.FindMember(k);
    return it != o.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}
bool isEntry(const rapidjson::Value& e, const char* what, const std::string& file) {
    if (e.IsObject()) return true;
    tellDamagedFile(file, formatLine("%s: an entry of %s is no object, skipped", what, file.c_str()));
    return false;
}
bool parseFile(rapidjson::Document& d, const std::string& text, const char* what, const std::string& file) {
    // The reason for a text that parses but whose root is something other than an object.
    std::string why = "no object";
    if (parseJson(d, text, &why) && d.IsObject()) return true;
    tellDamagedFile(file, formatLine("%s: invalid file: %s (%s)", what, file.c_str(), why.c_str()));
    return false;
}
// The members an object of these files may hold: another is a name changed in a damaged file,
// which loses what it set. Null when every member is some.
const char* strangeMember(const rapidjson::Value& o, std::initializer_list<const char*> known) {
    // Gives back the first stranger in file order, as a pointer into the document; further ones
    // are not looked for.
    if (!o.IsObject()) return nullptr;
    for (auto m = o.MemberBegin(); m != o.MemberEnd(); ++m) {
        bool found = false;
        for (const char* k : known) found = found || std::strcmp(k, m->name.GetString()) == 0;
        if (!found) return m->name.GetString();
    }
    return nullptr;
}
// A looping animation shorter than this advances one loop per frame at most.
constexpr double kOneFrame = 1.0 / 60.0;
// Loops fired in one advance; later ones are skipped, as a long stall would.
constexpr long kMaxCatchUpLoops = 64;
// The pass is compared with the one in which an animation was set, so that nothing set in this
// pass is advanced in it.
uint64_t passNow() { return Director::getInstance()->currentPass(); }
// Numbers the track entries across all nodes. An address would not do to tell entries apart, since
// a new one may be allocated where a deleted one was.
uint64_t g_entrySerial = 0;
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    // Starts with one reference, which autorelease hands over on success. A failed init returns
    // before scheduleUpdate, so the node can be deleted outright.
    auto* s = new SkeletonAnimation();
    if (s->initWithJsonFile(json, atlas, scale)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

namespace {
// What a skeleton file gives every node made from it, read once per file. The
// lines its reading logged are told again on every later load; each of them tells the
// file being read damaged.
struct SkeletonSetup {
    // Holds either a finished line, with what null, or the arguments of a narrowing to run again.
    struct Note {
        std::string line;            // told as it is, or else
        const char* what = nullptr;  // the narrowing that told it, done again
        double v = 0;
    };
    bool valid = false;
    float width = 0, height = 0;
    std::vector<SkeletonBone> bones;
    std::map<std::string, std::string> slots;
    std::map<std::string, std::vector<std::string>> skins;
    std::map<std::string, SkeletonAnimationData> animations;
    std::vector<Note> notes;

    void tell(std::string line) {
        tellDamagedReading(line);
        notes.push_back({std::move(line), nullptr, 0});
    }
    // Notes just the values that cannot fit an int: 3e9 is kept, 7.5 is not. The test has to agree
    // with the cases narrowToInt reports, or later loads would tell something else than the first.
    int narrow(double v, const char* what) {
        if (std::isnan(v) || v < double(INT_MIN) || v > double(INT_MAX)) notes.push_back({"", what, v});
        return narrowToInt(v, what);
    }
    // Needs a ReadingFile in scope, as the first reading did. The narrowed number is dropped; the
    // call is made for the line it tells.
    void retell() const {
        for (const auto& n : notes) {
            if (n.what) narrowToInt(n.v, n.what);
            else tellDamagedReading(n.line);
        }
    }
};


void readSkeletonText(SkeletonSetup& k, const std::string& text, const std::string& json);

// The skeleton read, its values of another kind kept among the lines told again.
void readSkeleton(SkeletonSetup& k, const std::string& text, const std::string& json) {
    // Gathers what tellValueKind has already told. The lines go straight into notes afterwards,
    // since k.tell would tell them a second time.
    std::vector<std::string> valueNotes;
    t_valueNotes = &valueNotes;
    readSkeletonText(k, text, json);
    // Must be reset before valueNotes goes out of scope, or the next wrong value read on this
    // thread would be pushed into a dead vector.
    t_valueNotes = nullptr;
    for (auto& line : valueNotes) k.notes.push_back({std::move(line), nullptr, 0});
}

void readSkeletonText(SkeletonSetup& k, const std::string& text, const std::string& json) {
    rapidjson::Document d;
    std::string why = "no object";
    if (!parseJson(d, text, &why) || !d.IsObject()) {
        k.tell(formatLine("skeleton: invalid file: %s (%s)", json.c_str(), why.c_str()));
        return;
    }
    // From here on the load succeeds: later faults are noted and the entry skipped or a default
    // used, but the file is not refused.
    k.valid = true;
    // Read as it stands: only the name or text holding the byte is garbled.
    if (size_t bad = firstBadUtf8(text); bad != std::string::npos)
        k.tell(formatLine("skeleton: %s holds a byte that is no UTF-8 at offset %zu", json.c_str(), bad));
    // Tells at most one strange and one doubled member for each object, the first that each search
    // returns.
    auto members = [&](const rapidjson::Value& o, std::initializer_list<const char*> known) {
        if (const char* m = strangeMember(o, known))
            k.tell(formatLine("skeleton: %s holds \"%s\", no member there; ignored", json.c_str(), m));
        if (const char* m = twiceHeldMember(o))
            k.tell(formatLine("skeleton: %s holds \"%s\" twice; the first is read", json.c_str(), m));
    };
    auto entry = [&](const rapidjson::Value& e) {
        if (e.IsObject()) return true;
        k.tell(formatLine("skeleton: an entry of %s is no object, skipped", json.c_str()));
        return false;
    };
    members(d, {"width", "height", "bones", "slots", "skins", "animations"});
    k.width = float(jnum(d, "width"));
    k.height = float(jnum(d, "height"));
    if (auto* bones = jarray(d, "bones"))
        for (const auto& b : bones->GetArray()) {
            if (!entry(b)) continue;
            members(b, {"name", "parent", "x", "y"});
            SkeletonBone bone;
            bone.name = jstr(b, "name");
            bone.parent = jstr(b, "parent");
            bone.x = float(jnum(b, "x"));
            bone.y = float(jnum(b, "y"));
            k.bones.push_back(bone);
        }
    // A slot or bone naming a bone the file lacks is a name changed: what it holds is placed nowhere.
    auto knownBone = [&](const std::string& name, const char* who, const std::string& owner) {
        // An empty name means a bone without a parent, or a slot that names no bone, and is no
        // fault.
        if (name.empty()) return;
        for (const auto& b : k.bones)
            if (b.name == name) return;
        k.tell(formatLine("skeleton: %s: %s \"%s\" names bone \"%s\", which it lacks", json.c_str(), who,
                          owner.c_str(), name.c_str()));
    };
    // Runs once all bones are in, so a child may be listed before its parent. The slots below need
    // the full list too.
    for (const auto& b : k.bones) knownBone(b.parent, "bone", b.name);
    if (auto* slots = jarray(d, "slots"))
        for (const auto& s : slots->GetArray())
            if (entry(s)) {
                members(s, {"name", "bone", "attachment"});
                // The slot's bone is checked here but not stored; what the setup keeps of a slot
                // is its attachment.
                knownBone(jstr(s, "bone"), "slot", jstr(s, "name"));
                k.slots[jstr(s, "name")] = jstr(s, "attachment");
            }
    if (d.HasMember("skins") && d["skins"].IsObject())
        for (auto it = d["skins"].MemberBegin(); it != d["skins"].MemberEnd(); ++it) {
            // The skin is entered even when its value is no object, so setSkin still finds the
            // name, with an empty list.
            auto& list = k.skins[it->name.GetString()];
            if (it->value.IsObject())
                for (auto s = it->value.MemberBegin(); s != it->value.MemberEnd(); ++s) list.push_back(s->name.GetString());
        }
    if (d.HasMember("animations") && d["animations"].IsObject())
        for (auto it = d["animations"].MemberBegin(); it != d["animations"].MemberEnd(); ++it) {
            if (!entry(it->value)) continue;
            SkeletonAnimationData a;
            a.name = it->name.GetString();
            a.duration = float(jnum(it->value, "duration"));
            // A number beyond float's range, such as 1e300, becomes infinite in the conversion,
            // and an animation of infinite length would not reach its end. With 0 it completes on
            // its first advance.
            if (!std::isfinite(a.duration)) {
                k.tell(formatLine("skeleton: animation %s of %s has no finite duration, 0 used", a.name.c_str(),
                              json.c_str()));
                a.duration = 0;
            }
            members(it->value, {"duration", "loop", "events"});
            a.loop = jbool(it->value, "loop");
            if (auto* events = jarray(it->value, "events"))
                for (const auto& e : events->GetArray()) {
                    if (!entry(e)) continue;
                    members(e, {"name", "int", "float", "string", "time"});
                    SkeletonEvent ev;
                    ev.name = jstr(e, "name");
                    // Goes through k.narrow rather than narrowToInt, so that a value out of range
                    // is told again when the setup is reused.
                    ev.intValue = k.narrow(jnum(e, "int"), "skeleton: event int");
                    ev.floatValue = float(jnum(e, "float"));
                    ev.stringValue = jstr(e, "string");
                    a.events.push_back({float(jnum(e, "time")), ev});
                }
            // advanceTrack walks the events in list order, so sorting makes one long step fire
            // them by time. Being stable, it leaves events of equal time in file order.
            std::stable_sort(a.events.begin(), a.events.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            k.animations[a.name] = a;
        }
}

// Read skeleton files by full path (and the name asked); all forgotten when the files may have changed.
struct SkeletonFiles {
    // The content generation the kept setups belong to; another one from FileUtils means all of
    // them are dropped.
    unsigned long generation = 0;
    std::map<std::string, std::shared_ptr<const SkeletonSetup>> byPath;
};
SkeletonFiles& skeletonFiles() {
    static SkeletonFiles f;
    return f;
}

// Gives the setup for a file, from the kept ones or by reading it. The result is not null; a
// failure shows as valid being false.
std::shared_ptr<const SkeletonSetup> skeletonSetup(const std::string& path, const std::string& json) {
    auto* fu = FileUtils::getInstance();
    auto& files = skeletonFiles();
    // Comes before the lookup, so that a setup read from older content is not handed out. Nodes
    // already made are untouched, as they hold copies.
    if (files.generation != fu->getContentGeneration()) {
        files.byPath.clear();
        files.generation = fu->getContentGeneration();
    }
    // The lines told name the file as it was asked for.
    std::string key = path + '\n' + json;
    // Says which file the lines told below belong to, both when kept ones are retold and when the
    // file is read for the first time.
    ReadingFile reading(json);
    auto it = files.byPath.find(key);
    if (it != files.byPath.end()) {
        it->second->retell();
        return it->second;
    }
    auto k = std::make_shared<SkeletonSetup>();
    std::string text;
    // Not kept: a file that cannot be read now may be read on the next load.
    if (!readNeededFile(json, path, text, "skeleton")) return k;
    readSkeleton(*k, text, json);
    // A text that did not parse is kept as well, with valid false: later loads tell its fault
    // again and fail without parsing it.
    files.byPath[key] = k;
    return k;
}
}  // namespace

namespace {
// Carriage returns count as blanks, so files with Windows line ends read the same. For "  ab\r"
// the first kept index is 2 and the last 3, which gives a length of 2. A line of blanks gives an
// empty text.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
// Digits alone, with no sign or point, and at most nine of them: the largest, 999999999, still
// fits a 32-bit int.
bool wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An atlas is pages, each a picture's name and its "key: value" lines (its "size: W,H" among
// them), then its regions, each a name and its "key: value" lines; a blank line ends a page.
// The pictures are not read: nothing is drawn. The first fault found is told.
void checkAtlas(const std::string& file, const std::string& text, std::vector<std::string>& faults) {
    // page, sized and inRegion describe the page being read and count only while inPage is set.
    std::string page;
    bool inPage = false, sized = false, inRegion = false;
    int pages = 0, lineNo = 0;
    auto fault = [&](const std::string& why) { faults.push_back(formatLine("skeleton: atlas %s: %s", file.c_str(), why.c_str())); };
    auto endPage = [&] {
        // Closes the open page and returns true if it lacked a size. The fault is then already
        // told, and the caller stops so that it stays the only one.
        if (inPage && !sized) fault(formatLine("page \"%s\" has no \"size\"", page.c_str()));
        inPage = inRegion = false;
        return !sized;
    };
    size_t at = 0;
    // The bound includes the text's own length, so a last line without a line end is read like the
    // others. An empty text gives one blank line, after which at is 1, the loop ends and the
    // missing page is told below.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty()) {
            if (inPage && endPage()) return;
            continue;
        }
        const size_t colon = line.find(':');
        // The first filled line after a blank one has to be a page's name. A colon there means
        // that the name is missing and its settings follow directly.
        if (!inPage) {
            if (colon != std::string::npos) return fault(formatLine("line %d \"%s\" names no page", lineNo, line.c_str()));
            inPage = true;
            sized = false;
            page = line;
            ++pages;
            continue;
        }
        if (colon == std::string::npos) {
            inRegion = true;  // a region's name
            continue;
        }
        // Splits at the first colon, so a value may hold further ones.
        const std::string key = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
        if (key.empty() || value.empty())
            return fault(formatLine("line %d \"%s\" is no \"key: value\"", lineNo, line.c_str()));
        // Within a region "size" is the region's own and says nothing about the page. Other keys
        // need no more than a name and a value.
        if (inRegion || key != "size") continue;
        const size_t comma = value.find(',');
        // "64, 32" passes, since both halves are trimmed; "64" or "64,-32" is a fault. The numbers
        // are tested but not kept.
        if (comma == std::string::npos || !wholeNumber(trimmed(value.substr(0, comma))) ||
            !wholeNumber(trimmed(value.substr(comma + 1))))
            return fault(formatLine("page \"%s\" size \"%s\" is no width and height", page.c_str(), value.c_str()));
        sized = true;
    }
    // The last page may end with the text instead of a blank line, so its size is checked here.
    if (inPage && endPage()) return;
    if (pages == 0) fault("it names no page");
}
}  // namespace

bool SkeletonAnimation::initWithJsonFile(const std::string& json, const std::string& atlas, float scale) {
    // Both files are looked at before either can fail the load, so one attempt reports the faults
    // of both.
    std::string jp = findNeededFile(json, "skeleton");
    const bool atlasRead = readCheckedText(atlas, "skeleton", [&atlas](const std::string& text, std::vector<std::string>& faults) {
        checkAtlas(atlas, text, faults);
    });
    if (!atlasRead || jp.empty()) return false;
    auto k = skeletonSetup(jp, json);
    if (!k->valid) return false;
    // A filled _file marks the node as loaded: setAnimation and tellMissingName act on unknown
    // names only then.
    _file = json;
    _scale = scale;
    setContentSize(Size(k->width * scale, k->height * scale));
    // Copies, because setAttachment and computeWorld change the node's own slots and bones while
    // the setup is shared between nodes.
    _bones = k->bones;
    _slots = k->slots;
    _skins = k->skins;
    _animations = k->animations;
    // Needs _bones and _scale, both set above.
    computeWorld();
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    scheduleUpdate();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    for (auto& kv : _tracks) delete kv.second;
}

// A bone's world place is the sum of its own offset and those of its ancestors, times the scale: a
// bone at x 5 under a root at x 10 with scale 2 lands at 30. Offsets are not turned or scaled by
// the parent.
void SkeletonAnimation::computeWorld() {
    for (auto& b : _bones) {
        float x = 0, y = 0;
        const SkeletonBone* cur = &b;
        // Parents that name each other in a ring would keep the walk going for good; it stops
        // after 64 bones, itself included.
        int guard = 0;
        while (cur && guard++ < 64) {
            x += cur->x;
            y += cur->y;
            // Stays null for a root and for a parent the file lacks, which ends the walk there.
            const SkeletonBone* next = nullptr;
            for (auto& p : _bones)
                if (!cur->parent.empty() && p.name == cur->parent) next = &p;
            cur = next;
        }
        b.worldX = x * _scale;
        b.worldY = y * _scale;
    }
}

// A skin or slot the game asks for by name that the file lacks is a name changed, as a missing
// animation is: told once a name, and what was worn stays.
void SkeletonAnimation::tellMissingName(const char* kind, const std::string& name) {
    // The kind is part of the key, so a skin and a slot of the same name are each told once. The
    // set belongs to this node.
    if (_file.empty() || !_toldNames.insert(std::string(kind) + '\n' + name).second) return;
    tellDamagedFile(_file, formatLine("skeleton: %s has no %s \"%s\"; it stays as it was", _file.c_str(), kind,
                                      name.c_str()));
}

// On an unknown name the skin worn before is kept and false returned; an empty one is refused
// without a line.
bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!_skins.count(name)) {
        if (!name.empty()) tellMissingName("skin", name);
        return false;
    }
    _skin = name;
    return true;
}

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    auto it = _slots.find(slot);
    if (it == _slots.end()) {
        if (!slot.empty()) tellMissingName("slot", slot);
        return false;
    }
    // The attachment is stored as given; only the slot has to exist.
    it->second = attachment;
    return true;
}

// An empty answer means either an unknown slot or one that holds nothing.
std::string SkeletonAnimation::getAttachment(const std::string& slot) const {
    auto it = _slots.find(slot);
    return it == _slots.end() ? "" : it->second;
}

// The pointer leads into _bones. A changed x or y shows in worldX and worldY only once
// computeWorld runs again.
SkeletonBone* SkeletonAnimation::findBone(const std::string& name) {
    for (auto& b : _bones)
        if (b.name == name) return &b;
    return nullptr;
}

const SkeletonAnimationData* SkeletonAnimation::findAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : &it->second;
}

bool SkeletonAnimation::hasEvent(const std::string& animation, const std::string& event) const {
    const SkeletonAnimationData* a = findAnimation(animation);
    if (!a) return false;
    for (const auto& e : a->events)
        if (e.second.name == event) return true;
    return false;
}

// Puts a new entry on the track and deletes the one there. The entry returned stays owned by the
// node, so a caller must not keep it past the next setAnimation or clear of that track.
TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* a = findAnimation(name);
    bool standIn = false;
    if (!a) {
        if (_file.empty()) return nullptr;  // no file read: the current animation stays
        // A name the file lacks: the file is damaged, and the animation ends at once, as one of
        // no length would, so whoever waits for its end goes on; a loop has no end and stays still.
        auto made = _missing.emplace(name, SkeletonAnimationData());
        // True on the first request for this name alone, so a game that asks every frame logs it
        // once.
        if (made.second) {
            made.first->second.name = name;
            tellDamagedFile(_file, formatLine("skeleton: %s has no animation \"%s\"; it ends at once", _file.c_str(),
                                              name.c_str()));
        }
        // Entries point at their animation inside _animations or _missing. Adding to a map leaves
        // its other elements in place, so these pointers stay good.
        a = &made.first->second;
        standIn = true;
    }
    auto it = _tracks.find(track);
    if (it != _tracks.end()) {
        // The end callback is not called here but when the new entry first advances. An entry that
        // never started asks for none, yet a flag set earlier remains: A started, B set, C set
        // before B begins gives a single end, for A.
        if (it->second->started) _endPending[track] = true;
        delete it->second;
    }
    auto* e = new TrackEntry();
    e->animation = a;
    e->loop = loop;
    e->holds = standIn && loop;
    e->setPass = passNow();
    e->serial = ++g_entrySerial;
    _tracks[track] = e;
    return e;
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : it->second;
}

// Drops the tracks without calling the end callback, those still pending included.
void SkeletonAnimation::clearTracks() {
    for (auto& kv : _tracks) delete kv.second;
    _tracks.clear();
    _endPending.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    auto it = _tracks.find(track);
    if (it == _tracks.end()) return;
    delete it->second;
    _tracks.erase(it);
    _endPending.erase(track);
}

void SkeletonAnimation::onEnter() { Node::onEnter(); }

void SkeletonAnimation::update(float dt) {
    // A callback may release the last reference to this node; the guard keeps it alive until the
    // loop is done.
    RefGuard keep(this);
    // The track numbers are copied because callbacks may set or clear tracks while they are
    // walked. One cleared meanwhile is passed over by advanceTrack's own lookup.
    std::vector<int> tracks;
    for (auto& kv : _tracks) tracks.push_back(kv.first);
    for (int t : tracks) advanceTrack(t, double(dt) * _timeScale);
}

// Moves one track on by dt seconds and fires what lies in that span. The order on a first advance
// is the end of the replaced entry, the start of this one, then its events and completion.
void SkeletonAnimation::advanceTrack(int track, double dt) {
    auto it = _tracks.find(track);
    if (it == _tracks.end()) return;
    TrackEntry* e = it->second;
    if (e->setPass >= passNow()) return;
    const uint64_t serial = e->serial;
    // Asked after a callback that more work follows, since the callback may have deleted e. On
    // false nothing of e may be touched. The track is looked up again and the serial compared, so
    // a new entry on the same track does not pass for the old.
    auto still = [&] {
        auto f = _tracks.find(track);
        return f != _tracks.end() && f->second->serial == serial;
    };
    double prev;
    if (!e->started) {
        e->started = true;
        if (_endPending[track]) {
            // Cleared before the call, since the callback may replace this entry and so set the
            // flag anew.
            _endPending[track] = false;
            if (_end) _end(track);
            if (!still()) return;
        }
        if (_start) _start(track);
        if (!still()) return;
        prev = -1e-9;  // the first advance includes time 0
    } else {
        if (e->completed && !e->loop) return;  // frozen at its end
        prev = e->time;
    }
    if (e->holds) return;
    const SkeletonAnimationData* a = e->animation;
    double d = a->duration;
    if (e->loop && d > 0 && d < kOneFrame) d = kOneFrame;
    // The small negative start serves only the comparison with event times; the clock itself
    // begins at 0.
    double cur = prev < 0 ? dt : prev + dt;
    // A loop of no length comes this way too: its events at 0 fire on the first advance, and
    // complete is called on each one.
    if (!e->loop || d <= 0) {
        if (d <= 0) cur = 0;
        // Time stops at the duration. With d 1, prev 0.9 and dt 0.2, cur is 1.1 but end is 1: an
        // event at 1.0 fires, one at 1.05 does not.
        double end = std::min(cur, d);
        for (auto& ev : a->events) {
            if (ev.first > prev && ev.first <= end + kEps) {
                // The callback gets a copy, so whatever it does to the event leaves the
                // animation's data as read.
                SkeletonEvent copy = ev.second;
                if (_event) _event(track, &copy);
                if (!still()) return;
            }
        }
        e->time = end;
        if (cur + kEps >= d) {
            // Set before the callback, which may delete e by setting another animation.
            e->completed = true;
            if (_complete) _complete(track, 1);
        }
        return;
    }
    // Loop numbers stay far below long's range even after years of play.
    double first = std::floor(std::max(prev, 0.0) / d), last = std::floor((cur + kEps) / d);
    // Written as a negated comparison so that NaN ends here as well as huge values; turning NaN
    // into a long is undefined.
    if (!(last < 1e15)) {
        log("skeleton: animation %s ran past any loop count; it restarts", a->name.c_str());
        e->time = 0;
        return;
    }
    long firstLoop = long(first), lastLoop = long(last);
    // After a stall that takes a track from loop 0 to loop 100, the walk starts at loop 36.
    if (lastLoop - firstLoop > kMaxCatchUpLoops) firstLoop = lastLoop - kMaxCatchUpLoops;
    for (long loopIdx = firstLoop; loopIdx <= lastLoop; ++loopIdx) {
        for (auto& ev : a->events) {
            // Puts the event on the track's running clock, which is not wrapped. With d 2, an
            // event at 0.5, prev 3.9 and cur 4.6, loops 1 and 2 are tried: 2.5 is already past,
            // 4.5 fires.
            double t = loopIdx * d + ev.first;
            if (t > prev && t <= cur + kEps) {
                SkeletonEvent copy = ev.second;
                if (_event) _event(track, &copy);
                if (!still()) return;
            }
        }
    }
    e->time = cur;
    int loops = lastLoop > INT_MAX ? INT_MAX : int(lastLoop);
    // One call per advance, with the number of loops finished so far: going from 0.9 to 3.2 with d
    // 1 calls complete once, with 3. The count is stored first because the callback may delete e.
    if (loops > e->loopCount) {
        e->loopCount = loops;
        if (_complete) _complete(track, loops);
    }
}

std::string SkeletonAnimation::dumpExtra() const {
    TrackEntry* e = getCurrent(0);
    return e ? " anim=" + e->animation->name : "";
}

namespace armature {

namespace {
// Upper bound passed for frame counts and event frames, which also keeps the player's frame + 1
// far from overflowing an int.
constexpr int kMaxFrames = 10000000;
ArmatureDataManager* g_adm = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_adm) g_adm = new ArmatureDataManager();
    return g_adm;
}

// A later getInstance makes a new, empty manager. Armatures already made go on, as they own their
// data.
void ArmatureDataManager::destroyInstance() {
    delete g_adm;
    g_adm = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    // A file already added is not read again until it is removed. One that failed was not entered,
    // so the next call tries it afresh.
    if (_fileToName.count(file)) return;
    std::string text;
    if (!readNeededFile(file, text, "armature")) return;
    rapidjson::Document d;
    if (!parseFile(d, text, "armature", file)) return;
    // Read as it stands: only the name holding the byte is garbled.
    checkUtf8(file, text, "armature");
    // Lets the lines from jstr, jnum and jbool be told for this file.
    ReadingFile reading(file);
    auto members = [&](const rapidjson::Value& o, std::initializer_list<const char*> known) {
        if (const char* m = strangeMember(o, known))
            tellDamagedFile(file, formatLine("armature: %s holds \"%s\", no member there; ignored", file.c_str(), m));
        if (const char* m = twiceHeldMember(o))
            tellDamagedFile(file, formatLine("armature: %s holds \"%s\" twice; the first is read", file.c_str(), m));
    };
    members(d, {"name", "width", "height", "movements"});
    auto data = std::make_shared<ArmatureData>();
    // The name to fall back on is the file's name up to its first dot: "ui/hero.v2.json" gives
    // "hero".
    std::string base = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    data->name = jstr(d, "name").empty() ? base : jstr(d, "name");
    data->file = file;
    data->width = float(jnum(d, "width"));
    data->height = float(jnum(d, "height"));
    if (auto* movements = jarray(d, "movements"))
        for (const auto& m : movements->GetArray()) {
            if (!isEntry(m, "armature", file)) continue;
            members(m, {"name", "frames", "loop", "events"});
            MovementData md;
            md.name = jstr(m, "name");
            md.frames = narrowToInt(jnum(m, "frames"), "armature: frame count", 0, kMaxFrames);
            md.loop = jbool(m, "loop");
            if (auto* events = jarray(m, "events"))
                for (const auto& e : events->GetArray()) {
                    if (!isEntry(e, "armature", file)) continue;
                    members(e, {"frame", "name"});
                    md.events.push_back(
                        {narrowToInt(jnum(e, "frame"), "armature: event frame", 0, kMaxFrames), jstr(e, "name")});
                }
            // One advance may reach several frames; theirs fire in frame order.
            std::stable_sort(md.events.begin(), md.events.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            data->movements[md.name] = md;
        }
    _data[data->name] = data;
    // Entered last, and needed by removeArmatureFileInfo to get from the file to the name its data
    // is kept under.
    _fileToName[file] = data->name;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = _fileToName.find(file);
    if (it == _fileToName.end()) return;
    _data.erase(it->second);
    _fileToName.erase(it);
}

// The pointer is the manager's and ends with the removal or replacement of that data, so whoever
// needs it longer copies it, as Armature::create does.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _data.find(name);
    return it == _data.end() ? nullptr : it->second.get();
}

Armature* Armature::create(const std::string& name) {
    auto* adm = ArmatureDataManager::getInstance();
    // Checked before anything is allocated, so an unknown name leaves nothing to undo.
    if (!adm->getArmatureData(name)) return nullptr;
    auto* a = new Armature();
    a->_armatureName = name;
    a->_animation = new ArmatureAnimation();
    a->_animation->_armature = a;
    // Existing armatures keep their data after the file is removed.
    for (auto& kv : std::map<std::string, std::string>()) (void)kv;
    a->_anchor = Vec2(0.5f, 0.5f);
    const ArmatureData* d = adm->getArmatureData(name);
    // play points _movement into this copy, so it has to last as long as the animation does.
    a->_animation->_data = std::make_shared<ArmatureData>(*d);
    a->setContentSize(Size(d->width, d->height));
    a->scheduleUpdate();
    a->autorelease();
    return a;
}

Armature::~Armature() {
    if (_animation) {
        // Others may still hold a reference to the animation. With the back pointer null its
        // advance returns at once instead of reaching a deleted armature.
        _animation->_armature = nullptr;
        _animation->release();
    }
    for (auto& kv : _bones) kv.second->release();
}

// Makes the bone on first request, whatever the name, so the answer is not null. The armature
// holds one reference and releases it in its destructor.
Bone* Armature::getBone(const std::string& name) {
    auto it = _bones.find(name);
    if (it != _bones.end()) return it->second;
    auto* b = new Bone();
    b->_name = name;
    b->_armature = this;
    _bones[name] = b;
    return b;
}

void Armature::onEnter() { Node::onEnter(); }

// The time passed is ignored: an update is one step of the animation however long the frame took.
// The guard is there for callbacks that release the armature.
void Armature::update(float) {
    RefGuard keep(this);
    _animation->advance();
}

std::string Armature::dumpExtra() const {
    return _animation->getCurrentMovementID().empty() ? "" : " anim=" + _animation->getCurrentMovementID();
}

int ArmatureAnimation::getMovementCount() const { return _data ? int(_data->movements.size()) : 0; }

bool ArmatureData::hasFrameEvent(const std::string& movement, const std::string& event) const {
    auto it = movements.find(movement);
    if (it == movements.end()) return false;
    for (const auto& e : it->second.events)
        if (e.second == event) return true;
    return false;
}

// Only records what to play; callbacks begin with a later advance. A negative loop takes the
// movement's own setting, 0 plays once, and a positive one repeats. The second argument has no
// effect.
void ArmatureAnimation::play(const std::string& name, int, int loop) {
    if (!_data) {
        assertLog(false, "ArmatureAnimation::play: no armature data for " + name);
        return;
    }
    auto it = _data->movements.find(name);
    const bool standIn = it == _data->movements.end();
    const MovementData* movement = standIn ? nullptr : &it->second;
    if (standIn) {
        // A name the file lacks: the file is damaged, and the movement ends at once, as one of no
        // frames would, so whoever waits for its end goes on; a loop has no end and stays still.
        auto made = _missing.emplace(name, MovementData());
        if (made.second) {
            made.first->second.name = name;
            tellDamagedFile(_data->file, formatLine("armature: %s has no movement \"%s\"; it ends at once",
                                                    _data->file.c_str(), name.c_str()));
        }
        movement = &made.first->second;
    }
    // Tells an advance that is still running, with this call coming from its callback, that its
    // movement is no longer the current one.
    ++_generation;
    _movement = movement;
    _current = name;
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _holds = standIn && _loop;
    _playing = true;
    _fresh = true;
    _frame = 0;
    _playPass = passNow();
}

// The index follows the order in which the movements are iterated; they are keyed by name, not by
// place in the file. Outside the range nothing changes.
void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!_data || index < 0 || size_t(index) >= _data->movements.size()) return;
    auto it = _data->movements.begin();
    std::advance(it, index);
    play(it->first, durationTo, loop);
}

// Calls no callback. The new generation makes an advance in progress break off after the callback
// it is in.
void ArmatureAnimation::stop() {
    ++_generation;
    _playing = false;
}

void ArmatureAnimation::advance() {
    if (!_playing || !_movement || !_armature || _playPass >= passNow()) return;
    RefGuard keep(this);
    uint64_t gen = _generation;
    Armature* arm = _armature;
    // Asked after a callback that more work follows: false once play or stop was called, the
    // armature was destroyed or it left the running scene.
    auto alive = [&] { return gen == _generation && _armature && arm->isRunning(); };
    const MovementData* m = _movement;
    // A copy, since a callback that calls play overwrites _current while this advance still
    // reports the old name.
    std::string id = _current;
    int from, to;
    if (_fresh) {
        _fresh = false;
        if (_movementCb) _movementCb(arm, MovementEventType::START, id);
        if (!alive() || _holds) return;
        from = 0;
        // The first advance covers frames 0 and 1 together. With 3 frames, the first reaches 1,
        // the second 2, and the third the end. A movement of no frames is at its end straight
        // away.
        to = std::min(1, m->frames);
    } else {
        if (_holds) return;
        from = _frame + 1;
        to = _frame + 1;
    }
    // Fires the events from lo to hi, both included, and returns false as soon as a callback has
    // ended this movement, after which the caller must leave the state alone.
    auto fire = [&](int lo, int hi) {
        for (auto& e : m->events)
            if (e.first >= lo && e.first <= hi) {
                if (_frameCb) _frameCb(arm->getBone(arm->getArmatureName()), e.second, e.first, e.first);
                if (!alive()) return false;
            }
        return true;
    };
    if (to < m->frames) {
        _frame = to;
        fire(from, to);
        return;
    }
    // The end of the movement is reached in this advance.
    if (!fire(from, m->frames)) return;
    _frame = m->frames;
    if (!_loop) {
        // Cleared before the callback, so that a play called from it is not switched off
        // afterwards.
        _playing = false;
        if (_movementCb) _movementCb(arm, MovementEventType::COMPLETE, id);
        return;
    }
    if (_movementCb) _movementCb(arm, MovementEventType::LOOP_COMPLETE, id);
    if (!alive()) return;
    // The next advance starts at frame 1, so the new round's events at frame 0 have to fire here,
    // after the loop was reported.
    _frame = 0;
    fire(0, 0);
}

}  // namespace armature
}  // namespace engine
