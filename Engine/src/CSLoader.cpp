#include "engine/CSLoader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>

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

// A built entry's lookups in the order the build made them: a later build of the
// same entry takes each answer from here instead of searching the members again.
struct Lookups {
    struct Answer {
        const char* key;
        JValue::ConstMemberIterator at;
    };
    std::vector<Answer> answers;
};
// A layout file read once: its document, or why it is none. Every load tells a
// damaged file's line again, as reading it would.
struct LayoutFile {
    rapidjson::Document doc;
    bool valid = false;
    std::string why;
    mutable std::unordered_map<const JValue*, Lookups> lookups;
};
using LayoutRef = std::shared_ptr<const LayoutFile>;

struct LayoutFiles {
    unsigned long generation = 0;
    std::unordered_map<std::string, LayoutRef> byPath;
};
LayoutFiles& layoutFiles() {
    static LayoutFiles f;
    return f;
}

// The file's document (held by the answer), or null after its log line.
LayoutRef parseFile(const std::string& file) {
    auto* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(file);
    if (path.empty()) {
        log("layout: file not found: %s", file.c_str());
        return nullptr;
    }
    auto& files = layoutFiles();
    if (files.generation != fu->getContentGeneration()) {
        files.byPath.clear();
        files.generation = fu->getContentGeneration();
    }
    auto it = files.byPath.find(path);
    if (it == files.byPath.end()) {
        auto f = std::make_shared<LayoutFile>();
        std::string text = fu->getStringFromFile(path);
        f->why = "no object";
        f->valid = parseJson(f->doc, text, &f->why) && f->doc.IsObject();
        it = files.byPath.emplace(path, std::move(f)).first;
    }
    if (!it->second->valid) {
        log("layout: invalid layout file: %s (%s)", file.c_str(), it->second->why.c_str());
        return nullptr;
    }
    return it->second;
}

// "Not there", for members of any value; every reader below answers the default for an entry
// that is no object.
const JValue kEmptyObject(rapidjson::kObjectType);
inline JValue::ConstMemberIterator none() { return kEmptyObject.MemberEnd(); }

// The entry being built and its lookups, recorded on its first build, replayed on later ones.
struct Reading {
    const JValue* entry = nullptr;
    Lookups* lookups = nullptr;
    bool recording = false;
    size_t next = 0;
};
Reading g_reading;

JValue::ConstMemberIterator find(const JValue& o, const char* k) {
    if (!o.IsObject()) return none();
    Reading& r = g_reading;
    if (&o == r.entry && !r.recording) {
        // The same call sites ask in the same order; any other question is searched.
        if (r.next < r.lookups->answers.size() && r.lookups->answers[r.next].key == k)
            return r.lookups->answers[r.next++].at;
        auto it = o.FindMember(k);
        return it == o.MemberEnd() ? none() : it;
    }
    auto it = o.FindMember(k);
    it = it == o.MemberEnd() ? none() : it;
    if (&o == r.entry) r.lookups->answers.push_back({k, it});
    return it;
}
std::string str(const JValue& o, const char* k, const std::string& def = "") {
    auto it = find(o, k);
    return it != none() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength()) : def;
}
double num(const JValue& o, const char* k, double def = 0) {
    auto it = find(o, k);
    return it != none() && it->value.IsNumber() ? it->value.GetDouble() : def;
}
bool has(const JValue& o, const char* k) { return find(o, k) != none(); }
int integer(const JValue& o, const char* k, const char* what, int def = 0, int lo = INT_MIN, int hi = INT_MAX) {
    return has(o, k) ? narrowToInt(num(o, k, def), what, lo, hi) : def;
}
// Frame numbers stay far from int's ends, so differences between them cannot overflow.
constexpr int kMaxFrame = 10000000;
int frameOf(double v) { return narrowToInt(v, "layout: frame", 0, kMaxFrame); }
bool flag(const JValue& o, const char* k, bool def) {
    auto it = find(o, k);
    return it != none() && it->value.IsBool() ? it->value.GetBool() : def;
}
bool pair(const JValue& o, const char* k, float& a, float& b) {
    auto it = find(o, k);
    if (it == none() || !it->value.IsArray() || it->value.Size() < 2 || !it->value[0].IsNumber() ||
        !it->value[1].IsNumber())
        return false;
    a = float(it->value[0].GetDouble());
    b = float(it->value[1].GetDouble());
    return true;
}
bool color(const JValue& o, const char* k, Color3B& c) {
    auto it = find(o, k);
    if (it == none() || !it->value.IsArray() || it->value.Size() < 3) return false;
    const JValue& a = it->value;
    if (!a[0].IsNumber() || !a[1].IsNumber() || !a[2].IsNumber()) {
        log("layout: colour \"%s\" is no list of numbers, ignored", k);
        return false;
    }
    c = Color3B(narrowToByte(a[0].GetDouble(), "layout: colour"), narrowToByte(a[1].GetDouble(), "layout: colour"),
                narrowToByte(a[2].GetDouble(), "layout: colour"));
    return true;
}
Rect rect4(const JValue& o, const char* k) {
    auto it = find(o, k);
    if (it == none() || !it->value.IsArray() || it->value.Size() < 4) return Rect();
    const JValue& a = it->value;
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        if (!a[i].IsNumber()) return Rect();
    return Rect(float(a[0].GetDouble()), float(a[1].GetDouble()), float(a[2].GetDouble()), float(a[3].GetDouble()));
}

bool entryIsObject(const JValue& e, const char* what, const std::string& file) {
    if (e.IsObject()) return true;
    log("layout: a timeline %s of %s is no object, skipped", what, file.c_str());
    return false;
}

// One tree's build: the nesting so far and the files being loaded, so that no layout can exhaust
// the stack or include itself.
struct Build {
    const LayoutFile* file = nullptr;  // the file whose entries are being built
    int level = 0;
    int includes = 0;
    std::vector<std::string> files;
};
constexpr int kMaxLevels = 100;
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludes = 256;

Node* buildNode(const JValue& v, Build& b);

void applyScrollFields(ui::ScrollView* s, const JValue& v) {
    std::string dir = str(v, "direction", "vertical");
    s->setDirection(dir == "horizontal" ? ui::ScrollView::Direction::HORIZONTAL
                    : dir == "both"     ? ui::ScrollView::Direction::BOTH
                    : dir == "none"     ? ui::ScrollView::Direction::NONE
                                        : ui::ScrollView::Direction::VERTICAL);
    s->setBounceEnabled(flag(v, "bounce", true));
}

Node* makeByKind(const std::string& kind, const JValue& v, Build& build, bool& sizeFromFile) {
    sizeFromFile = true;
    if (kind == "Node") return Node::create();
    if (kind == "Layer") return Layer::create();
    if (kind == "Sprite") {
        sizeFromFile = false;
        std::string img = str(v, "image");
        Sprite* s = img.empty() ? nullptr : Sprite::create(img);
        if (!s) {
            if (!img.empty()) log("layout: sprite image missing: %s", img.c_str());
            s = Sprite::create();
            sizeFromFile = true;
        }
        return s;
    }
    if (kind == "Panel" || kind == "Slider" || kind == "PageView") {
        auto* l = ui::Layout::create();
        Color3B c;
        if (color(v, "bgColor", c)) l->setBackGroundColor(c);
        if (has(v, "bgOpacity")) l->setBackGroundColorOpacity(narrowToByte(num(v, "bgOpacity"), "layout: bgOpacity"));
        if (has(v, "bgImage")) l->setBackGroundImage(str(v, "bgImage"));
        return l;
    }
    if (kind == "Button") {
        auto* b = ui::Button::create();
        if (flag(v, "scale9", false)) b->setScale9Enabled(true);
        b->loadTextures(str(v, "normal"), str(v, "pressed"), str(v, "disabled"));
        if (has(v, "title")) b->setTitleText(str(v, "title"));
        if (has(v, "titleFontSize")) b->setTitleFontSize(float(num(v, "titleFontSize")));
        Color3B c;
        if (color(v, "titleColor", c)) b->setTitleColor(c);
        if (has(v, "clickSound")) b->setClickSound(integer(v, "clickSound", "layout: clickSound"));
        return b;
    }
    if (kind == "CheckBox") {
        auto* c = ui::CheckBox::create(str(v, "back"), str(v, "cross"));
        c->setSelected(flag(v, "selected", false));
        return c;
    }
    if (kind == "ImageView") {
        auto* i = ui::ImageView::create();
        if (flag(v, "scale9", false)) i->setScale9Enabled(true);
        i->loadTexture(str(v, "image"));
        if (has(v, "capInsets")) i->setCapInsets(rect4(v, "capInsets"));
        return i;
    }
    if (kind == "Text") {
        auto* t = ui::Text::create(str(v, "text"), str(v, "font", "Arial"), float(num(v, "fontSize", 20)));
        Color3B c;
        if (color(v, "textColor", c)) t->setTextColor(Color4B(c));
        std::string h = str(v, "hAlign"), va = str(v, "vAlign");
        if (h == "center") t->setTextHorizontalAlignment(TextHAlignment::CENTER);
        if (h == "right") t->setTextHorizontalAlignment(TextHAlignment::RIGHT);
        if (va == "center") t->setTextVerticalAlignment(TextVAlignment::CENTER);
        if (va == "bottom") t->setTextVerticalAlignment(TextVAlignment::BOTTOM);
        return t;
    }
    if (kind == "BitmapFontLabel") {
        auto* b = ui::TextBMFont::create();
        std::string fnt = str(v, "fnt");
        // Drawn without its glyphs the label still measures; a missing font is only told.
        if (!fnt.empty() && FileUtils::getInstance()->fullPathForFilename(fnt).empty())
            log("layout: bitmap font missing: %s", fnt.c_str());
        b->setFntFile(fnt);
        b->setFontSize(float(num(v, "fontSize", 24)));
        b->setString(str(v, "text"));
        return b;
    }
    if (kind == "AtlasLabel")
        return ui::TextAtlas::create(str(v, "text"), str(v, "charMap"), integer(v, "itemWidth", "layout: itemWidth"),
                                     integer(v, "itemHeight", "layout: itemHeight"), str(v, "startChar", "0"));
    if (kind == "LoadingBar") {
        auto* l = ui::LoadingBar::create();
        l->loadTexture(str(v, "image"));
        l->setPercent(float(num(v, "percent", 100)));
        l->setDirection(str(v, "direction") == "right" ? ui::LoadingBar::Direction::RIGHT
                                                      : ui::LoadingBar::Direction::LEFT);
        return l;
    }
    if (kind == "ScrollView" || kind == "ListView") {
        ui::ScrollView* s = kind == "ListView" ? ui::ListView::create() : ui::ScrollView::create();
        applyScrollFields(s, v);
        if (auto* lv = dynamic_cast<ui::ListView*>(s)) {
            lv->setItemsMargin(float(num(v, "itemsMargin")));
            std::string g = str(v, "gravity");
            if (g == "left") lv->setGravity(ui::ListView::Gravity::LEFT);
            else if (g == "right") lv->setGravity(ui::ListView::Gravity::RIGHT);
            else if (g == "top") lv->setGravity(ui::ListView::Gravity::TOP);
            else if (g == "bottom") lv->setGravity(ui::ListView::Gravity::BOTTOM);
        }
        return s;
    }
    if (kind == "TextField") {
        auto* t = ui::TextField::create(str(v, "placeHolder"), str(v, "font", "Arial"), float(num(v, "fontSize", 20)));
        t->ignoreContentAdaptWithSize(false);
        Color3B c;
        if (color(v, "textColor", c)) t->setTextColor(Color4B(c));
        if (has(v, "maxLength")) {
            t->setMaxLengthEnabled(true);
            t->setMaxLength(integer(v, "maxLength", "layout: maxLength", 0, 0));
        }
        if (flag(v, "password", false)) t->setPasswordEnabled(true);
        t->setString(str(v, "text"));
        return t;
    }
    if (kind == "Particle") {
        sizeFromFile = false;
        ParticleSystemQuad* p = ParticleSystemQuad::create(str(v, "file"));
        if (!p) {
            log("layout: particle file missing: %s", str(v, "file").c_str());
            return Node::create();
        }
        p->setPositionType(ParticleSystem::PositionType(integer(v, "positionType", "layout: positionType", 0, 0, 2)));
        return p;
    }
    if (kind == "ProjectNode") {
        std::string file = str(v, "file");
        if (int(build.files.size()) > kMaxIncludeDepth) {
            log("layout: project nodes nested too deep: %s", file.c_str());
            return Node::create();
        }
        std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        if (!path.empty() && std::find(build.files.begin(), build.files.end(), path) != build.files.end()) {
            log("layout: %s includes itself; loaded as Node", file.c_str());
            return Node::create();
        }
        if (++build.includes > kMaxIncludes) {
            log("layout: more than %d project nodes in one tree; %s loaded as Node", kMaxIncludes, file.c_str());
            return Node::create();
        }
        Node* n = nullptr;
        LayoutRef f = parseFile(file);
        if (f && f->doc.HasMember("root") && f->doc["root"].IsObject()) {
            build.files.push_back(path);
            const LayoutFile* outer = build.file;
            build.file = f.get();
            n = buildNode(f->doc["root"], build);
            build.file = outer;
            build.files.pop_back();
        }
        if (!n) {
            log("layout: project node file missing: %s", file.c_str());
            n = Node::create();
        }
        sizeFromFile = has(v, "size");
        return n;
    }
    log("layout: unknown node kind \"%s\"; loaded as Node", kind.c_str());
    return Node::create();
}

void applyRules(ui::Widget* w, const JValue& v) {
    auto& r = w->layoutRules();
    float a, b;
    if (pair(v, "percentPos", a, b)) {
        r.usePercentPosition = true;
        r.percentPosition = Vec2(a, b);
    }
    if (pair(v, "percentSize", a, b)) {
        r.usePercentSize = true;
        r.percentSize = Vec2(a, b);
    }
    auto it = find(v, "margins");
    if (it != none() && it->value.IsObject()) {
        const JValue& m = it->value;
        if (has(m, "left")) { r.pinLeft = true; r.left = float(num(m, "left")); }
        if (has(m, "right")) { r.pinRight = true; r.right = float(num(m, "right")); }
        if (has(m, "top")) { r.pinTop = true; r.top = float(num(m, "top")); }
        if (has(m, "bottom")) { r.pinBottom = true; r.bottom = float(num(m, "bottom")); }
        r.stretchWidth = flag(m, "stretchWidth", false);
        r.stretchHeight = flag(m, "stretchHeight", false);
    }
}

Node* buildNode(const JValue& v, Build& build) {
    if (!v.IsObject()) return nullptr;
    if (build.level >= kMaxLevels) {
        log("layout: nodes nested deeper than %d levels; the deeper ones are dropped", kMaxLevels);
        return nullptr;
    }
    struct Level {
        Build& b;
        explicit Level(Build& x) : b(x) { ++b.level; }
        ~Level() { --b.level; }
    } level(build);
    struct Entry {
        Reading saved = g_reading;
        Entry(const JValue& v, const LayoutFile* f) {
            g_reading = Reading();
            if (!f) return;
            auto it = f->lookups.find(&v);
            g_reading.recording = it == f->lookups.end();
            if (g_reading.recording) it = f->lookups.emplace(&v, Lookups()).first;
            g_reading.entry = &v;
            g_reading.lookups = &it->second;
        }
        ~Entry() { g_reading = saved; }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    } entry(v, build.file);
    std::string kind = str(v, "kind", "Node");
    bool sizeFromFile = true;
    Node* n = makeByKind(kind, v, build, sizeFromFile);
    if (!n) return nullptr;
    auto* w = dynamic_cast<ui::Widget*>(n);
    if (has(v, "name")) n->setName(str(v, "name"));
    if (has(v, "tag")) n->setTag(integer(v, "tag", "layout: tag"));
    float a, b;
    if (pair(v, "anchor", a, b)) n->setAnchorPoint(Vec2(a, b));
    if (w && has(v, "ignoreSize")) w->ignoreContentAdaptWithSize(flag(v, "ignoreSize", true));
    if (pair(v, "size", a, b) && sizeFromFile && !(w && w->isIgnoreContentAdaptWithSize())) n->setContentSize(Size(a, b));
    n->setPosition(Vec2(float(num(v, "x", n->getPositionX())), float(num(v, "y", n->getPositionY()))));
    auto sc = find(v, "scale");
    if (sc != none()) {
        if (sc->value.IsNumber()) n->setScale(float(sc->value.GetDouble()));
        else if (pair(v, "scale", a, b)) n->setScale(a, b);
    }
    if (has(v, "rotation")) n->setRotation(float(num(v, "rotation")));
    if (has(v, "visible")) n->setVisible(flag(v, "visible", true));
    if (has(v, "opacity")) n->setOpacity(narrowToByte(num(v, "opacity", 255), "layout: opacity"));
    Color3B c;
    if (color(v, "color", c)) n->setColor(c);
    if (has(v, "z")) n->setLocalZOrder(integer(v, "z", "layout: z"));
    if (has(v, "cascadeOpacity")) n->setCascadeOpacityEnabled(flag(v, "cascadeOpacity", false));
    if (has(v, "cascadeColor")) n->setCascadeColorEnabled(flag(v, "cascadeColor", false));
    if (w) {
        if (has(v, "touchEnabled")) w->setTouchEnabled(flag(v, "touchEnabled", false));
        if (has(v, "enabled")) w->setEnabled(flag(v, "enabled", true));
        if (has(v, "bright")) w->setBright(flag(v, "bright", true));
        if (has(v, "swallow")) w->setSwallowTouches(flag(v, "swallow", true));
        if (has(v, "propagate")) w->setPropagateTouchEvents(flag(v, "propagate", true));
        if (auto* l = dynamic_cast<ui::Layout*>(w))
            if (has(v, "clipping")) l->setClippingEnabled(flag(v, "clipping", false));
        applyRules(w, v);
    }
    auto kids = find(v, "children");
    if (kids != none() && kids->value.IsArray()) {
        for (const auto& cv : kids->value.GetArray()) {
            Node* child = buildNode(cv, build);
            if (child) n->addChild(child, child->getLocalZOrder(), child->getName());
        }
    }
    if (auto* s = dynamic_cast<ui::ScrollView*>(n)) {
        if (pair(v, "innerSize", a, b)) s->setInnerContainerSize(Size(a, b));
        if (auto* lv = dynamic_cast<ui::ListView*>(s)) lv->refreshView();
    }
    return n;
}

}  // namespace

CSLoader* CSLoader::getInstance() {
    static CSLoader l;
    return &l;
}

Node* CSLoader::createNode(const std::string& file) {
    LayoutRef f = parseFile(file);
    if (!f) return nullptr;
    const auto& doc = f->doc;
    auto it = doc.FindMember("root");
    if (it == doc.MemberEnd() || !it->value.IsObject()) {
        log("layout: no root node in %s", file.c_str());
        return nullptr;
    }
    Build build;
    build.file = f.get();
    build.files.push_back(FileUtils::getInstance()->fullPathForFilename(file));
    return buildNode(it->value, build);
}

timeline::ActionTimeline* CSLoader::createTimeline(const std::string& file) {
    LayoutRef f = parseFile(file);
    if (!f) return nullptr;
    const auto& doc = f->doc;
    auto* tl = timeline::ActionTimeline::create();
    auto it = doc.FindMember("timeline");
    if (it == doc.MemberEnd() || !it->value.IsObject()) return tl;
    const JValue& t = it->value;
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
            if (fr == tr.MemberEnd() || !fr->value.IsArray()) continue;
            for (const auto& k : fr->value.GetArray()) {
                if (!k.IsArray() || k.Size() < 2 || !k[0].IsNumber()) continue;
                timeline::ActionTimeline::Key key;
                key.frame = frameOf(k[0].GetDouble());
                if (k[1].IsArray()) {
                    for (const auto& x : k[1].GetArray())
                        if (x.IsNumber()) key.v.push_back(float(x.GetDouble()));
                } else if (k[1].IsBool()) {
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
            timeline::ActionTimeline::EventDef d{frameOf(num(e, "frame")), str(e, "name"), str(e, "target"), order++};
            tl->addEvent(d);
            duration = std::max(duration, d.frame);
        }
    }
    tl->setDuration(duration);
    return tl;
}

namespace timeline {

ActionTimeline* ActionTimeline::create() {
    auto* t = new ActionTimeline();
    t->autorelease();
    return t;
}

ActionTimeline* ActionTimeline::clone() const {
    auto* t = create();
    t->_animations = _animations;
    t->_tracks = _tracks;
    t->_events = _events;
    t->_duration = _duration;
    return t;
}

void ActionTimeline::addTrack(const Track& t) {
    Track s = t;
    std::stable_sort(s.keys.begin(), s.keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
    _tracks.push_back(s);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_hasRange) applyFrame(_current);
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? AnimationInfo() : it->second;
}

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
        if (tr.keys.empty() || f < tr.keys.front().frame) continue;
        Node* n = resolve(tr.target);
        if (!n) continue;
        const Key* a = &tr.keys.back();
        const Key* b = nullptr;
        for (size_t i = 0; i + 1 < tr.keys.size(); ++i)
            if (f >= tr.keys[i].frame && f < tr.keys[i + 1].frame) {
                a = &tr.keys[i];
                b = &tr.keys[i + 1];
                break;
            }
        auto val = [&](size_t i) {
            float va = i < a->v.size() ? a->v[i] : 0;
            if (!b || tr.property == "visible") return va;
            float vb = i < b->v.size() ? b->v[i] : va;
            float u = float(f - a->frame) / float(b->frame - a->frame);
            return va + (vb - va) * u;
        };
        const std::string& p = tr.property;
        if (p == "position") n->setPosition(Vec2(val(0), val(1)));
        else if (p == "scale") n->setScale(val(0), a->v.size() > 1 ? val(1) : val(0));
        else if (p == "rotation") n->setRotation(val(0));
        else if (p == "opacity") n->setOpacity(byteOf(val(0)));
        else if (p == "color") n->setColor(Color3B(byteOf(val(0)), byteOf(val(1)), byteOf(val(2))));
        else if (p == "visible") n->setVisible(val(0) != 0);
    }
}

bool ActionTimeline::reach(int f) {
    _current = f;
    applyFrame(f);
    uint64_t gen = _generation;
    for (const auto& e : _events) {
        if (e.frame != f) continue;
        if (!_frameEventFn) continue;
        Frame* fr = new Frame();
        fr->_event = e.name;
        fr->_index = f;
        fr->_node = resolve(e.target);
        RefGuard keepNode(fr->_node);
        auto fn = _frameEventFn;
        fn(fr);
        fr->release();
        if (gen != _generation || !_target) return false;
    }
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

void ActionTimeline::step(float) {
    if (!_playing || !_target) return;
    if (_playPass >= Director::getInstance()->currentPass()) return;  // played during this pass
    RefGuard keep(this);
    RefGuard keepTarget(_target);
    if (_fresh) {
        _fresh = false;
        if (!reach(_start)) return;
        if (_start < _end) reach(_start + 1);
        return;
    }
    if (_current >= _end) reach(_start);
    else reach(_current + 1);
}

void ActionTimeline::play(const std::string& name, bool loop) {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        assertLog(false, "ActionTimeline::play: no animation named " + name);
        return;
    }
    gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
    _playingName = name;
}

void ActionTimeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, _duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    ++_generation;
    _start = start;
    _end = std::max(start, end);
    _loop = loop;
    _hasRange = true;
    _playing = true;
    _fresh = true;
    _playingName.clear();
    _playPass = Director::getInstance()->currentPass();
    if (!Director::getInstance()->isInPass()) _playPass = Director::getInstance()->currentPass();
    _current = start;
    if (_target) applyFrame(start);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _playing = false;
    _fresh = false;
    _current = frame;
    _playingName.clear();
    if (_target) applyFrame(frame);
}

}  // namespace timeline
}  // namespace engine
