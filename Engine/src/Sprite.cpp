/*
 * Checks PNG files, caches them as textures that hold only a size and a path, and builds the nodes
 * that show them. A file name goes from Sprite through TextureCache::addImage() to
 * Texture2D::createWithFile(), which proves the file whole by its checksums without decoding a
 * pixel. Ownership is by reference count: the cache holds one reference per texture, each sprite
 * holds another, and the static create methods hand out autoreleased objects that the caller must
 * retain to keep. Scale9Sprite wraps an inner Sprite, and DrawNode only collects shapes in a list.
 */
#include "engine/Sprite.h"

#include <zlib.h>

#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Log.h"

namespace engine {

// Reads the size from the fixed start of a PNG: 8 signature bytes, then the IHDR chunk of 4
// length, 4 name, 13 data and 4 check bytes, 33 in all. Width sits at offset 16 and height at 20,
// high byte first, so 00 00 01 00 is 256. The check covers name and data, 17 bytes from offset 12.
bool readPngSize(const std::vector<unsigned char>& d, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (d.size() < 33) return false;
    for (int i = 0; i < 8; ++i)
        if (d[size_t(i)] != sig[i]) return false;
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return false;
    auto be = [&](size_t o) { return (uint32_t(d[o]) << 24) | (uint32_t(d[o + 1]) << 16) | (uint32_t(d[o + 2]) << 8) | d[o + 3]; };
    // The header's own check: any byte of it changed is caught, the size's too.
    if (be(8) != 13 || crc32(0, d.data() + 12, 17) != be(29)) return false;
    w = int(be(16));
    h = int(be(20));
    // A size of 2^31 or more turns negative in the int conversion and is refused here along with
    // zero.
    return w > 0 && h > 0;
}

namespace {
uint32_t bigEndian(const std::string& d, size_t o) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(d[o + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Every chunk after the header against its own check, up to the closing IEND chunk: a picture cut
// short or with a byte changed fails here without being decoded. "" when whole.
std::string brokenChunk(const std::string& d) {
    size_t at = 33;  // past the signature and the header's chunk, checked already
    for (int index = 1;; ++index) {
        // A chunk takes at least 12 bytes: length, name and check, 4 each. The unsigned
        // subtraction cannot wrap, because readPngSize() has already required 33 bytes and the
        // length test below keeps at within the data.
        if (d.size() - at < 12) return "it is cut short: no closing IEND chunk";
        const uint32_t length = bigEndian(d, at);
        // A chunk's name is four letters; any other bytes are not put in the line.
        std::string type = d.substr(at + 4, 4);
        for (char c : type)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) type = "no chunk name";
        // Compared by subtraction: adding a length near 2^32 to at could wrap where size_t has 32
        // bits.
        if (length > d.size() - at - 12) return formatLine("it is cut short inside chunk %d (%s)", index, type.c_str());
        const auto* bytes = reinterpret_cast<const Bytef*>(d.data() + at + 4);
        // The check covers name and data but not the length field, hence length + 4 bytes. With a
        // length of 10 the stored value starts at at + 18.
        if (crc32(0, bytes, uInt(length + 4)) != bigEndian(d, at + 8 + length))
            return formatLine("chunk %d (%s) fails its check", index, type.c_str());
        at += 12 + size_t(length);
        // Bytes after IEND are not looked at.
        if (type == "IEND") return "";
    }
}
}  // namespace

// Messages name the file as the caller asked for it, or by its full path when asked is empty. The
// header must pass first, since brokenChunk() starts behind it.
Texture2D* Texture2D::createWithFile(const std::string& fullPath, const std::string& asked) {
    const std::string& file = asked.empty() ? fullPath : asked;
    std::string bytes;
    if (!readNeededFile(file, fullPath, bytes, "texture")) return nullptr;
    int w = 0, h = 0;
    if (!readPngSize(std::vector<unsigned char>(bytes.begin(), bytes.end()), w, h)) {
        tellDamagedFileAt(file, fullPath,
                          formatLine("texture: %s is no PNG picture: its header does not read", file.c_str()));
        return nullptr;
    }
    const std::string broken = brokenChunk(bytes);
    if (!broken.empty()) {
        tellDamagedFileAt(file, fullPath, formatLine("texture: %s is a damaged PNG picture: %s", file.c_str(), broken.c_str()));
        return nullptr;
    }
    auto* t = new Texture2D();
    t->_w = w;
    t->_h = h;
    t->_path = fullPath;
    t->autorelease();
    return t;
}

TextureCache::~TextureCache() { removeAllTextures(); }

// Textures are keyed by the resolved path, so two names that lead to the same file share one
// texture. A failed load is not remembered: the next call tries the file again.
Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string path = findNeededFile(file, "texture");
    if (path.empty()) return nullptr;
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second;
    Texture2D* t = Texture2D::createWithFile(path, file);
    if (!t) return nullptr;
    // The cache's own reference, given back by removeUnusedTextures() or removeAllTextures().
    t->retain();
    _textures[path] = t;
    return t;
}

// Tries the key as a full path first, then as a name to resolve. It never loads: a texture not yet
// cached gives null.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means the cache's reference is the last one; a texture some sprite still
        // retains stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // Textures that sprites still hold live on outside the cache, and a later addImage() of the
    // same path makes a second object.
    for (auto& kv : _textures) kv.second->release();
    _textures.clear();
}

// ---- Sprite

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    if (s->initWithFile(file)) {
        s->autorelease();
        return s;
    }
    // Not handed to the autorelease pool yet, so it is deleted directly.
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = create(file);
    if (s) s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* tex) {
    if (!tex) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(tex, Rect(), false);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* tex, const Rect& rect) {
    if (!tex) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(tex, rect, true);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    _anchor = Vec2(0.5f, 0.5f);
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    if (!t) return false;
    _textureFile = file;
    return initWithTexture(t, Rect(), false);
}

// useRect tells a given rect from none: with false the sprite takes the whole texture, and with
// true even an empty rect is used as it is, giving a content size of zero.
bool Sprite::initWithTexture(Texture2D* tex, const Rect& rect, bool useRect) {
    if (!_glProgram) init();
    // Retained before the old one is released: tex may be the texture already held, and releasing
    // first could free it.
    if (tex) tex->retain();
    safeRelease(_texture);
    _texture = tex;
    // A name set by initWithFile() is kept; only a sprite without one takes the texture's path.
    if (tex && _textureFile.empty()) _textureFile = tex->getPath();
    setTextureRect(useRect ? rect : Rect(0, 0, tex ? float(tex->getPixelsWide()) : 0, tex ? float(tex->getPixelsHigh()) : 0));
    return true;
}

Sprite::~Sprite() { safeRelease(_texture); }

void Sprite::setTexture(const std::string& file) {
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    if (!t) {
        assertLog(false, "Sprite::setTexture: cannot load " + file);
        safeRelease(_texture);
        _textureFile.clear();
        return;
    }
    // Set before the call below, which fills the name from the texture's full path only when it is
    // empty.
    _textureFile = file;
    setTexture(t);
}

// Setting the same texture again returns early and so keeps a rect chosen earlier; a different one
// resets the rect to its full size. Null drops the texture but leaves rect and size alone.
void Sprite::setTexture(Texture2D* tex) {
    if (tex == _texture) return;
    if (tex) tex->retain();
    safeRelease(_texture);
    _texture = tex;
    if (tex) {
        if (_textureFile.empty()) _textureFile = tex->getPath();
        setTextureRect(Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

// The copy shares the texture instead of loading it again. The members are written directly
// because setTexture() would reset the rect to the whole picture.
Node* Sprite::cloneNode() const {
    Sprite* s = Sprite::create();
    s->copyNodeProperties(this);
    if (_texture) {
        // The copy's destructor releases the texture, so it needs a reference of its own.
        _texture->retain();
        s->_texture = _texture;
    }
    s->_textureFile = _textureFile;
    s->_rect = _rect;
    s->_flippedX = _flippedX;
    s->_flippedY = _flippedY;
    s->cloneChildrenFrom(this);
    return s;
}

std::string Sprite::dumpExtra() const { return _textureFile.empty() ? "" : " img=" + _textureFile; }

// ---- Scale9Sprite

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->initWithFile("", Rect());
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& caps) {
    auto* s = new Scale9Sprite();
    if (s->initWithFile(file, caps)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

// An empty name is no failure: it leaves an empty inner sprite for a later setTexture() to fill.
// With a name, this node starts at the picture's size.
bool Scale9Sprite::initWithFile(const std::string& file, const Rect& caps) {
    _anchor = Vec2(0.5f, 0.5f);
    _capInsets = caps;
    if (file.empty()) {
        _sprite = Sprite::create();
        _sprite->retain();
        return true;
    }
    Sprite* s = Sprite::create(file);
    if (!s) return false;
    s->retain();
    _sprite = s;
    setContentSize(s->getContentSize());
    return true;
}

Scale9Sprite::~Scale9Sprite() { safeRelease(_sprite); }

// Changes the inner sprite only; this node's own content size stays as it was.
void Scale9Sprite::setTexture(const std::string& file) {
    if (!_sprite) {
        _sprite = Sprite::create();
        _sprite->retain();
    }
    _sprite->setTexture(file);
}

// The inner sprite's size, which does not follow when this node is resized.
Size Scale9Sprite::getOriginalSize() const { return _sprite ? _sprite->getContentSize() : Size(); }

const std::string& Scale9Sprite::getTextureFile() const {
    // Static, so the returned reference stays valid when there is no inner sprite.
    static const std::string none;
    return _sprite ? _sprite->getTextureFile() : none;
}

// Unlike Sprite::cloneNode(), this sets the picture by file name, through the texture cache.
Node* Scale9Sprite::cloneNode() const {
    Scale9Sprite* s = Scale9Sprite::create();
    s->copyNodeProperties(this);
    if (_sprite && !_sprite->getTextureFile().empty()) s->setTexture(_sprite->getTextureFile());
    s->_contentSize = _contentSize;
    s->_state = _state;
    s->_capInsets = _capInsets;
    s->cloneChildrenFrom(this);
    return s;
}

// ---- DrawNode

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->autorelease();
    return d;
}

// Stores the shape only. The kind string tells a reader which other fields of the Primitive were
// filled in; this one has a single point, the centre.
void DrawNode::drawSolidCircle(const Vec2& c, float radius, float angle, unsigned int segments, float sx, float sy,
                               const Color4F& color) {
    Primitive p;
    p.kind = "circle";
    p.points = {c};
    p.radius = radius;
    p.angle = angle;
    p.segments = int(segments);
    p.scaleX = sx;
    p.scaleY = sy;
    p.fill = color;
    _primitives.push_back(p);
}

// The two points are opposite corners, and the colour goes to the border, not the fill.
void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Primitive p;
    p.kind = "rect";
    p.points = {origin, dest};
    p.border = color;
    _primitives.push_back(p);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& pts, const Color4F& fill, float bw, const Color4F& border) {
    Primitive p;
    p.kind = "polygon";
    p.points = pts;
    p.fill = fill;
    p.borderWidth = bw;
    p.border = border;
    _primitives.push_back(p);
}

}  // namespace engine
