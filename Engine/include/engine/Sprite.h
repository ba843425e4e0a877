#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// A picture's size, read from the PNG header; no pixels are kept.
class Texture2D : public Ref {
public:
    // Null for a non-PNG or unreadable file, told damaged under the name it was asked by.
    static Texture2D* createWithFile(const std::string& fullPath, const std::string& asked = "");
    int getPixelsWide() const { return _w; }
    int getPixelsHigh() const { return _h; }
    Size getContentSize() const { return Size(float(_w), float(_h)); }
    const std::string& getPath() const { return _path; }

private:
    int _w = 0, _h = 0;
    std::string _path;
};

// Reads width and height from a PNG header; false when it is not a PNG or fails its check.
bool readPngSize(const std::vector<unsigned char>& data, int& w, int& h);

class TextureCache : public Ref {
public:
    // Cached by full path; null when the file cannot be found or read.
    Texture2D* addImage(const std::string& file);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return _textures.size(); }
    ~TextureCache() override;

private:
    std::map<std::string, Texture2D*> _textures;
};

class Sprite : public Node {
public:
    static Sprite* create();
    // Null when the file cannot be resolved or read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* tex);
    static Sprite* createWithTexture(Texture2D* tex, const Rect& rect);
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* tex, const Rect& rect, bool useRect);
    ~Sprite() override;
    std::string getKind() const override { return "Sprite"; }

    void setTexture(const std::string& file);
    void setTexture(Texture2D* tex);
    Texture2D* getTexture() const { return _texture; }
    // The file the texture came from ("" when none).
    const std::string& getTextureFile() const { return _textureFile; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setFlippedX(bool f) { _flippedX = f; }
    void setFlippedY(bool f) { _flippedY = f; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    Node* cloneNode() const override;
    std::string dumpExtra() const override;

protected:
    Texture2D* _texture = nullptr;
    std::string _textureFile;
    Rect _rect;
    bool _flippedX = false, _flippedY = false;
};

// Nine-slice picture with a settable size; GRAY is the grey look.
class Scale9Sprite : public Node {
public:
    enum class State { NORMAL, GRAY };
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    bool initWithFile(const std::string& file, const Rect& capInsets);
    ~Scale9Sprite() override;
    std::string getKind() const override { return "Scale9Sprite"; }
    Sprite* getSprite() const { return _sprite; }
    void setState(State s) { _state = s; }
    State getState() const { return _state; }
    void setCapInsets(const Rect& r) { _capInsets = r; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setTexture(const std::string& file);
    Size getOriginalSize() const;
    const std::string& getTextureFile() const;
    Node* cloneNode() const override;

protected:
    Sprite* _sprite = nullptr;  // not a child: the inner picture
    State _state = State::NORMAL;
    Rect _capInsets;
};

// Records its primitives; nothing is drawn.
class DrawNode : public Node {
public:
    struct Primitive {
        std::string kind;  // "circle", "rect", "polygon"
        std::vector<Vec2> points;
        float radius = 0, angle = 0, scaleX = 1, scaleY = 1;
        int segments = 0;
        Color4F fill, border;
        float borderWidth = 0;
    };
    static DrawNode* create();
    std::string getKind() const override { return "DrawNode"; }
    void drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    void clear() { _primitives.clear(); }
    const std::vector<Primitive>& getPrimitives() const { return _primitives; }

private:
    std::vector<Primitive> _primitives;
};

}  // namespace engine
