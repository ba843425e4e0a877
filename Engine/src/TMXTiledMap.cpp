/*
 * Loads an orthogonal TMX map into tile layers, object groups and property tables.
 * TMXTiledMap::initWithTMXFile() does it in one pass: parse, report names and numbers outside the
 * format, check the sizes, read the tilesets' tile properties, then walk the map's children in
 * document order. Damage takes one of two paths: a bad map header or bad layer data refuses the
 * whole map, while an unreadable tileset, a bad property or an unsupported feature is reported and
 * loading goes on. Later size arithmetic relies on the limits checked near the start.
 */
#include "engine/TMXTiledMap.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/Base64.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

// ---- layer and object group -------------------------------------------------

TMXLayer* TMXLayer::create(const std::string& name, const Size& layerSize, std::vector<uint32_t> tiles,
                           const Size& mapPixelSize) {
    auto* l = new (std::nothrow) TMXLayer();
    if (!l || !l->init()) {
        delete l;
        return nullptr;
    }
    l->_layerName = name;
    l->setName(name);
    l->_layerSize = layerSize;
    l->_tiles = std::move(tiles);
    // Every layer gets the whole map's pixel size, even one with fewer tiles than the map.
    l->setContentSize(mapPixelSize);
    l->autorelease();
    return l;
}

// Returns the gid without its flip bits, which go to flags when that is given. Outside the layer
// both are 0. Row 0 is the first row in the file, and fractions are cut, so (3.9, 2.0) in a layer
// 10 wide reads index 2 * 10 + 3 = 23.
uint32_t TMXLayer::getTileGIDAt(const Vec2& tile, uint32_t* flags) const {
    if (flags) *flags = 0;
    int w = int(_layerSize.width), h = int(_layerSize.height);
    // Compared as floats first: a NaN or a huge value never reaches the int conversion.
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < float(w) && tile.y < float(h))) return 0;
    int x = int(tile.x), y = int(tile.y);
    size_t i = size_t(y) * size_t(w) + size_t(x);
    // The tile list comes from the caller of create() and may be shorter than the layer size says.
    if (i >= _tiles.size()) return 0;
    uint32_t raw = _tiles[i];
    if (flags) *flags = raw & kTMXFlipedAll;
    return raw & kTMXFlippedMask;
}

Value TMXLayer::getProperty(const std::string& name) const { return valueAt(_properties, name); }

TMXObjectGroup* TMXObjectGroup::create(const std::string& name) {
    auto* g = new (std::nothrow) TMXObjectGroup();
    if (!g) return nullptr;
    g->_groupName = name;
    g->autorelease();
    return g;
}

// Returns a copy of the first match in file order, so changing it does not change the group; an
// empty map means not found.
ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    for (const auto& o : _objects) {
        if (o.getType() != Value::Type::MAP) continue;
        const auto& m = o.asValueMap();
        if (valueAt(m, "name").asString() == name) return m;
    }
    return {};
}

Value TMXObjectGroup::getProperty(const std::string& name) const { return valueAt(_properties, name); }

// ---- parsing ------------------------------------------------------------------

namespace {

using tinyxml2::XMLElement;

std::string attr(const XMLElement* e, const char* name, const char* def = "") {
    const char* v = e->Attribute(name);
    return v ? v : def;
}

// Keeps the slash, so a relative name can be appended as it is: "maps/a.tmx" gives "maps/" and
// "a.tmx" gives "".
std::string dirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string trim(const std::string& s) {
    // For text that is all blanks both searches fail, and only a is tested.
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A number that must be whole (or real) from end to end: "12x" or "" is no number.
bool wholeText(const std::string& v, double& out, bool real) {
    const char* p = v.c_str();
    char* end = nullptr;
    // With real false, "12.5" fails: the parse stops at the point, and what is left is not blank.
    // Both parsers skip leading blanks themselves.
    out = real ? std::strtod(p, &end) : double(std::strtoll(p, &end, 10));
    // Nothing was consumed, so there is no number at all, as with "" or "abc".
    if (end == p) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    return *end == '\0';
}

// Every attribute the map format writes as a number, on any element.
bool isNumberAttribute(const char* name) {
    static const std::set<std::string> names = {
        "width", "height", "tilewidth", "tileheight", "firstgid", "spacing", "margin", "tilecount", "columns",
        "id", "x", "y", "opacity", "visible", "offsetx", "offsety", "parallaxx", "parallaxy", "rotation", "gid",
        "nextlayerid", "nextobjectid", "infinite", "tileid", "duration", "probability", "locked",
        "compressionlevel", "hexsidelength"};
    return names.count(name) != 0;
}

// The map format's element and attribute names, read or not: any other is a damaged one.
bool isFormatElement(const char* name) {
    static const std::set<std::string> names = {
        "map", "tileset", "tileoffset", "grid", "image", "terraintypes", "terrain", "tile", "animation", "frame",
        "wangsets", "wangset", "wangcolor", "wangtile", "transformations", "layer", "data", "chunk", "objectgroup",
        "object", "ellipse", "point", "polygon", "polyline", "text", "imagelayer", "group", "properties", "property",
        "editorsettings", "chunksize", "export"};
    return names.count(name) != 0;
}
bool isFormatAttribute(const char* name) {
    static const std::set<std::string> names = {
        "version", "tiledversion", "orientation", "renderorder", "staggeraxis", "staggerindex", "parallaxoriginx",
        "parallaxoriginy", "backgroundcolor", "class", "source", "name", "type", "objectalignment",
        "tilerendersize", "fillmode", "format", "trans", "encoding", "compression", "tintcolor", "color",
        "draworder", "template", "value", "propertytype", "points", "repeatx", "repeaty", "terrain", "tile",
        "wangid", "hflip", "vflip", "rotate", "preferuntransformed", "target", "fontfamily", "pixelsize", "wrap",
        "bold", "italic", "underline", "strikeout", "kerning", "halign", "valign"};
    return isNumberAttribute(name) || names.count(name) != 0;
}

// Names outside the format and number attributes that read as none ("4x", "") are told, once
// per file and kind; the reader then takes what the parser makes of them, as it always did.
void checkFormat(const XMLElement* root, const std::string& file) {
    std::set<std::string> told;
    auto tell = [&](const std::string& key, const std::string& line) {
        // insert() reports whether the key is new, so a fault repeated on thousands of tiles gives
        // one line. The keys differ in form, \"<\" for elements, \"@\" for attributes and
        // \"element attribute\" for bad numbers, so one kind does not silence another.
        if (told.insert(key).second) tellDamagedFile(file, line);
    };
    // An explicit stack instead of recursion; elements are visited from the last sibling back,
    // which affects only the order of the messages.
    std::vector<const XMLElement*> todo{root};
    while (!todo.empty()) {
        const XMLElement* e = todo.back();
        todo.pop_back();
        if (!isFormatElement(e->Name()))
            tell(std::string("<") + e->Name(), formatLine("TMX: %s: <%s> is no element of a map", file.c_str(), e->Name()));
        for (auto* a = e->FirstAttribute(); a; a = a->Next()) {
            // Receives the parsed value, which is not used: only whether the text is a number
            // matters here. Numbers are tested as real, so a width of "1.5" is not reported.
            double d = 0;
            if (!isFormatAttribute(a->Name()))
                tell(std::string("@") + a->Name(), formatLine("TMX: %s: <%s> \"%s\" is no attribute of a map",
                                                              file.c_str(), e->Name(), a->Name()));
            else if (isNumberAttribute(a->Name()) && !wholeText(a->Value(), d, true))
                tell(std::string(e->Name()) + ' ' + a->Name(),
                     formatLine("TMX: %s: <%s> \"%s\" = \"%s\" is no number", file.c_str(), e->Name(), a->Name(),
                                a->Value()));
        }
        // The children of an unknown element are still checked.
        for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) todo.push_back(c);
    }
}

// Custom properties by their declared type; untyped (and colour, file, ...) stay strings.
void readProperties(const XMLElement* owner, ValueMap& out, const std::string& file) {
    // Reads only the owner's direct <properties> child, so a layer does not pick up the properties
    // of what is inside it. Results are added to out: a name already there is overwritten, and of
    // two equal names the last wins.
    const XMLElement* props = owner->FirstChildElement("properties");
    if (!props) return;
    for (auto* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        std::string name = attr(p, "name");
        std::string type = attr(p, "type", "string");
        // Multi-line strings are written as the element text.
        std::string value = p->Attribute("value") ? attr(p, "value") : (p->GetText() ? p->GetText() : "");
        // A bad number is reported but still stored with the value its leading digits give, or 0
        // when it has none.
        double d = 0;
        if ((type == "int" || type == "float") && !wholeText(value, d, type == "float"))
            tellDamagedFile(file, formatLine("TMX: %s: %s property \"%s\" = \"%s\" is no number, 0 used", file.c_str(),
                                             type.c_str(), name.c_str(), value.c_str()));
        // Parsed as 64 bits and then narrowed, so a value outside int goes through narrowToInt()
        // instead of a plain cast.
        if (type == "int") out[name] = Value(narrowToInt(double(std::strtoll(value.c_str(), nullptr, 10)), "TMX: int property"));
        else if (type == "float") out[name] = Value(std::strtod(value.c_str(), nullptr));
        else if (type == "bool") out[name] = Value(value == "true" || value == "1");
        else out[name] = Value(value);
    }
}

// Inflates no more than limit bytes: a layer needs only its tiles' bytes, however large the stream claims to be.
bool inflateAll(const std::string& in, std::string& out, size_t limit) {
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // 15 + 32: zlib or gzip header, detected.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    // zlib's input pointer is not const here, but inflate() only reads through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    char buf[16384];
    int rc = Z_OK;
    // Runs until the stream's end marker, the only way to succeed. Each round fills buf once and
    // appends what was written: sizeof(buf) less the space left.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof(buf);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof(buf) - zs.avail_out);
        // Tested after each append, so out can pass limit by at most one 16384-byte buffer before
        // the stream is refused. Exactly limit bytes is allowed.
        if (out.size() > limit) {
            rc = Z_BUF_ERROR;
            break;
        }
        // Input used up with output space to spare means inflate() has nothing more to give. rc is
        // still Z_OK then, so the result is false.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated stream
    }
    // Reached on every way out of the loop, as zlib's own memory must be freed on failure too.
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// Far beyond any real map; products of these stay inside int.
constexpr int64_t kMaxTiles = int64_t(1) << 22;
// Limits each side in pixels. Up to 2^24 a float holds every whole number exactly, so the pixel
// sizes kept as float lose nothing.
constexpr int64_t kMaxPixels = int64_t(1) << 24;
// Widened before multiplying, so two large ints cannot overflow: 2048 x 2048 just fits, 2049 x
// 2048 does not.
bool fitsTiles(int w, int h) { return int64_t(w) * h <= kMaxTiles; }

// Decodes a layer's <data> into count raw gids; false with a reason on bad data.
bool readLayerData(const XMLElement* data, size_t count, std::vector<uint32_t>& tiles, std::string& why) {
    // Four forms end in the same list: <tile> elements (no encoding), csv, plain base64 and base64
    // over zlib or gzip. Flip bits stay in the gids, and the count test at the end is common to
    // all. On failure tiles may hold part of the data.
    std::string encoding = attr(data, "encoding");
    std::string compression = attr(data, "compression");
    tiles.clear();
    if (data->FirstChildElement("chunk")) {
        why = "chunked (infinite) layers are not supported";
        return false;
    }
    if (encoding.empty()) {
        // Stops at count + 1 entries: enough to prove a surplus without reading the rest. With a
        // count of 4 and ten tiles, the message says 5 were found.
        for (auto* t = data->FirstChildElement("tile"); t && tiles.size() <= count; t = t->NextSiblingElement("tile"))
            tiles.push_back(uint32_t(t->UnsignedAttribute("gid", 0)));
    } else if (encoding == "csv") {
        if (!compression.empty()) {
            why = "csv data cannot be compressed";
            return false;
        }
        // Plain decimal gids between commas, blanks around them: no sign, no blank inside one,
        // none past 32 bits. Only the last may be empty (a trailing comma).
        const std::string text = data->GetText() ? data->GetText() : "";
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        size_t at = 0;
        // at reaches text.size() after a trailing comma and passes it after a last value. In
        // "1,2," the third round starts at 4, finds an empty last field and stops with two tiles.
        while (at <= text.size() && tiles.size() <= count) {
            size_t end = text.find(',', at);
            if (end == std::string::npos) end = text.size();
            size_t a = at, b = end;
            while (a < b && blank(text[a])) ++a;
            while (b > a && blank(text[b - 1])) --b;
            const bool last = end == text.size();
            if (a == b && last) break;
            uint64_t v = 0;
            // An empty field before another comma starts out false here, so "1,,2" is refused.
            bool digits = a < b;
            for (size_t i = a; digits && i < b; ++i) {
                digits = text[i] >= '0' && text[i] <= '9';
                // Growth stops once v is past 32 bits, so a long run of digits cannot wrap the
                // 64-bit value back into range.
                if (v <= 0xffffffffu) v = v * 10 + uint64_t(text[i] - '0');
            }
            if (!digits || v > 0xffffffffu) {
                // At most 32 bytes of the bad field are shown, with line breaks turned into blanks
                // so the message stays on one line.
                std::string shown = text.substr(a, std::min<size_t>(b - a, 32));
                for (char& c : shown)
                    if (blank(c)) c = ' ';
                why = "csv value \"" + shown + "\" is no tile number";
                return false;
            }
            tiles.push_back(uint32_t(v));
            at = end + 1;
        }
    } else if (encoding == "base64") {
        bool ok = false;
        // Trimmed first because the element's text commonly has line breaks and indentation around
        // the data.
        std::string bytes = base64Decode(trim(data->GetText() ? data->GetText() : ""), kStandardBase64Alphabet, &ok);
        if (!ok) {
            why = "bad base64 data";
            return false;
        }
        if (compression == "zlib" || compression == "gzip") {
            std::string raw;
            // Four bytes per tile is all a correct layer holds, so longer data fails while
            // inflating; shorter data falls through to the count test.
            if (!inflateAll(bytes, raw, count * 4)) {
                why = "cannot inflate " + compression + " data to " + std::to_string(count) + " tiles";
                return false;
            }
            bytes.swap(raw);
        } else if (!compression.empty()) {
            why = "unsupported compression " + compression;
            return false;
        }
        if (bytes.size() % 4 != 0) {
            why = "data is not a whole number of gids";
            return false;
        }
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        // Gids are stored low byte first and put together by shifts, whatever the machine's byte
        // order: 02 01 00 00 gives 258.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            tiles.push_back(uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 |
                            uint32_t(b[i + 3]) << 24);
    } else {
        why = "unsupported encoding " + encoding;
        return false;
    }
    if (tiles.size() != count) {
        why = "expected " + std::to_string(count) + " tiles, found " + std::to_string(tiles.size());
        return false;
    }
    return true;
}

}  // namespace

// ---- map ------------------------------------------------------------------------

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    auto* m = new (std::nothrow) TMXTiledMap();
    if (m && m->initWithTMXFile(tmxFile)) {
        m->autorelease();
        return m;
    }
    // A refusal can come after some layers were added; deleting the map here keeps a half-built
    // one from reaching the caller.
    delete m;
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const { return valueAt(_properties, name); }

ValueMap TMXTiledMap::getPropertiesForGID(int gid) const {
    // Flip bits are masked off, so a flipped tile finds the same properties as the plain one.
    auto it = _tileProperties.find(uint32_t(gid) & kTMXFlippedMask);
    return it == _tileProperties.end() ? ValueMap() : it->second;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    // Layer names need not be unique: the first in file order is returned.
    for (auto* l : _layers)
        if (l->getLayerName() == name) return l;
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (auto* g : _objectGroups)
        if (g->getGroupName() == name) return g;
    return nullptr;
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    if (!Node::init()) return false;
    auto* fu = FileUtils::getInstance();
    std::string path = findNeededFile(tmxFile, "TMX");
    std::string text;
    if (path.empty() || !readNeededFile(tmxFile, path, text, "TMX")) return false;
    // A map the reader refuses is damaged, whatever the reason: it cannot be built.
    auto refuse = [&](const std::string& line) {
        tellDamagedFile(tmxFile, line);
        return false;
    };
    ReadingFile reading(tmxFile);
    tinyxml2::XMLDocument doc;
    const XMLElement* map = nullptr;
    // Refuses both broken XML and a document whose top element is not <map>. Every element pointer
    // used below belongs to doc and is valid only while it lives.
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !(map = doc.FirstChildElement("map")))
        return refuse(formatLine("TMX: %s is not a valid map file", tmxFile.c_str()));
    checkFormat(map, tmxFile);
    checkUtf8(tmxFile, text, "TMX");
    std::string orientation = attr(map, "orientation", "orthogonal");
    if (orientation != "orthogonal")
        return refuse(formatLine("TMX: %s: orientation %s is not supported", tmxFile.c_str(), orientation.c_str()));
    // A missing or unreadable number reads as 0, so the test for positive sizes below also catches
    // absent attributes.
    int mw = map->IntAttribute("width"), mh = map->IntAttribute("height");
    int tw = map->IntAttribute("tilewidth"), th = map->IntAttribute("tileheight");
    if (map->IntAttribute("infinite") != 0)
        return refuse(formatLine("TMX: %s: an infinite map is not supported", tmxFile.c_str()));
    if (mw <= 0 || mh <= 0 || tw <= 0 || th <= 0)
        return refuse(formatLine("TMX: %s: bad map size %dx%d tiles of %dx%d", tmxFile.c_str(), mw, mh, tw, th));
    // Sizes are checked before any product of them is taken.
    if (!fitsTiles(mw, mh) || int64_t(mw) * tw > kMaxPixels || int64_t(mh) * th > kMaxPixels)
        return refuse(formatLine("TMX: %s: map of %dx%d tiles of %dx%d is too large", tmxFile.c_str(), mw, mh, tw, th));
    _mapSize = Size(float(mw), float(mh));
    _tileSize = Size(float(tw), float(th));
    // Multiplied as int, which the pixel limits just above make possible without overflow.
    const Size pixelSize(float(mw * tw), float(mh * th));
    setContentSize(pixelSize);
    readProperties(map, _properties, tmxFile);

    // The folder of the resolved path, not of the name asked for, so tilesets are looked up beside
    // the file that was really read.
    const std::string baseDir = dirOf(path);
    // Keep the external tileset documents alive while their elements are read.
    for (auto* ts = map->FirstChildElement("tileset"); ts; ts = ts->NextSiblingElement("tileset")) {
        // Taken from the map's own element even for an external tileset: the offset belongs to
        // this map, and another map may use the same set with a different one.
        uint32_t firstGid = ts->UnsignedAttribute("firstgid", 1);
        // Declared inside the loop but ahead of set, which may point into it, so it lasts until
        // this tileset's tiles are read.
        tinyxml2::XMLDocument tsxDoc;
        const XMLElement* set = ts;
        std::string source = attr(ts, "source");
        if (!source.empty()) {
            // Beside the map first, then by the search.
            std::string tsxPath = source[0] == '/' ? source : baseDir + source;
            if (!fu->isFileExist(tsxPath)) tsxPath = findNeededFile(source, "TMX");
            // The tiles still load; only that set's properties are lost.
            std::string tsx;
            if (tsxPath.empty() || !readNeededFile(source, tsxPath, tsx, "TMX")) continue;
            if (tsxDoc.Parse(tsx.data(), tsx.size()) != tinyxml2::XML_SUCCESS ||
                !(set = tsxDoc.FirstChildElement("tileset"))) {
                tellDamagedFile(source, formatLine("TMX: %s: cannot read tileset %s", tmxFile.c_str(), source.c_str()));
                continue;
            }
            checkUtf8(source, tsx, "TMX");
        }
        // Messages should name the file the element stands in: the map for an embedded set, the
        // source for an external one.
        const std::string& setFile = set == ts ? tmxFile : source;
        // An embedded set was already covered by checkFormat(map, ...), which walks the whole map
        // document.
        if (set != ts) checkFormat(set, source);
        for (auto* t = set->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
            ValueMap props;
            readProperties(t, props, setFile);
            // Only tiles with properties get an entry. The key is the map-wide gid: with firstgid
            // 65, tile id 3 is stored under 68.
            if (!props.empty())
                _tileProperties[firstGid + t->UnsignedAttribute("id", 0)] = props;
        }
    }

    // What the reader leaves out is said once per file and kind, so a map that loses
    // layers or objects to it never does so silently.
    std::set<std::string> notTaken;
    auto leftOut = [&](const std::string& what) {
        if (notTaken.insert(what).second) log("TMX: %s: %s not read", tmxFile.c_str(), what.c_str());
    };
    // Offsets default to 0 and parallax factors to 1, so only a layer that really uses them is
    // mentioned.
    auto checkPlacement = [&](const XMLElement* e) {
        if (e->FloatAttribute("offsetx") != 0.f || e->FloatAttribute("offsety") != 0.f) leftOut("layer offsets are");
        if (e->FloatAttribute("parallaxx", 1.f) != 1.f || e->FloatAttribute("parallaxy", 1.f) != 1.f)
            leftOut("layer parallax is");
    };
    int layerIndex = 0;
    // Tilesets and properties were read above; here they only pass the test for unknown elements.
    // The children of a <group> are not visited, so layers inside it do not load.
    for (auto* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string kind = e->Name();
        if (kind == "group") {
            leftOut("<group> (its layers and objects) is");
        } else if (kind == "imagelayer") {
            leftOut("<imagelayer> is");
        } else if (kind != "layer" && kind != "objectgroup" && kind != "tileset" && kind != "properties" &&
                   kind != "editorsettings") {
            leftOut("<" + kind + "> is");
        }
        if (kind == "layer" || kind == "objectgroup") checkPlacement(e);
        if (kind == "layer") {
            std::string name = attr(e, "name");
            // A layer without its own size takes the map's. Its size is checked again because its
            // own attributes may give a larger one.
            int lw = e->IntAttribute("width", mw), lh = e->IntAttribute("height", mh);
            const XMLElement* data = e->FirstChildElement("data");
            std::vector<uint32_t> tiles;
            std::string why = "no data";
            if (lw > 0 && lh > 0 && !fitsTiles(lw, lh)) why = "layer too large";
            // The order of the tests matters: the tile count is multiplied only once both sides
            // are known positive and within the limit, and data is used only when present.
            if (lw <= 0 || lh <= 0 || !fitsTiles(lw, lh) || !data || !readLayerData(data, size_t(lw) * size_t(lh), tiles, why))
                return refuse(formatLine("TMX: %s: layer \"%s\": %s", tmxFile.c_str(), name.c_str(), why.c_str()));
            auto* layer = TMXLayer::create(name, Size(float(lw), float(lh)), std::move(tiles), pixelSize);
            ValueMap props;
            readProperties(e, props, tmxFile);
            layer->setProperties(props);
            layer->setVisible(e->IntAttribute("visible", 1) != 0);
            // Rounded before the range check, so a full opacity (the default) is 255, not 255.5.
            layer->setOpacity(narrowToByte(std::round(double(e->FloatAttribute("opacity", 1.f) * 255.0)), "TMX: layer opacity"));
            // The index counts tile layers only, so object groups between them leave no gaps. The
            // layer is both a child of the map and an entry in _layers, which getLayer() searches.
            addChild(layer, layerIndex, layerIndex);
            _layers.pushBack(layer);
            ++layerIndex;
        } else if (kind == "objectgroup") {
            auto* group = TMXObjectGroup::create(attr(e, "name"));
            // Written straight into the group's own map, so no copy has to be set afterwards.
            readProperties(e, group->getProperties(), tmxFile);
            for (auto* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
                if (o->Attribute("template")) leftOut("an object's template (its gid, size, name, type, properties) is");
                for (const char* shape : {"ellipse", "point", "polygon", "polyline", "text"})
                    if (o->FirstChildElement(shape)) leftOut(std::string("an object's <") + shape + "> shape is");
                // Built afresh for each object and copied into the group as a Value.
                ValueMap obj;
                obj["name"] = Value(attr(o, "name"));
                // Newer files call the type "class".
                obj["type"] = Value(o->Attribute("type") ? attr(o, "type") : attr(o, "class"));
                obj["id"] = Value(o->IntAttribute("id"));
                // The file measures y downwards from the map's top. It is turned upwards from the
                // bottom here: in a map 320 high, an object with y 64 and height 32 gets 320 - 64
                // - 32 = 224, its lower edge.
                float x = o->FloatAttribute("x"), y = o->FloatAttribute("y");
                float w = o->FloatAttribute("width"), h = o->FloatAttribute("height");
                obj["x"] = Value(x);
                obj["width"] = Value(w);
                obj["height"] = Value(h);
                if (o->Attribute("gid")) {
                    // The flip bits are dropped, which also lets the gid fit a signed int. For
                    // such an object the file's y is already the lower edge, so its height is not
                    // subtracted: y 64 in a map 320 high gives 256.
                    obj["gid"] = Value(int(o->UnsignedAttribute("gid") & kTMXFlippedMask));
                    // Tile objects are anchored at their bottom edge.
                    obj["y"] = Value(pixelSize.height - y);
                } else {
                    obj["y"] = Value(pixelSize.height - y - h);
                }
                // Read last, so a custom property named like a built-in key, such as "x" or
                // "type", replaces the value set above.
                readProperties(o, obj, tmxFile);
                group->getObjects().push_back(Value(obj));
            }
            // Groups are kept in this list only and are not added as children of the map.
            _objectGroups.pushBack(group);
        }
    }
    return true;
}

}  // namespace engine
