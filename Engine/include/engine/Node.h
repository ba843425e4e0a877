#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Action;
class GLProgram;
class PhysicsBody;
class PhysicsWorld;
class Scene;

// One retained attachment of a node, released with it; detach runs first.
struct NodeAttachment {
    Ref* ref = nullptr;
    void (*detach)(Ref*) = nullptr;
    NodeAttachment() = default;
    NodeAttachment(const NodeAttachment&) = delete;
    NodeAttachment& operator=(const NodeAttachment&) = delete;
    ~NodeAttachment() {
        if (!ref) return;
        if (detach) detach(ref);
        ref->release();
    }
};

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p))
    AffineTransform concat(const AffineTransform& o) const;
    AffineTransform inverse() const;
};

// Scene-graph node. Children are kept in (local z, arrival) order; arrival is
// renewed by every add, reorder and z change.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Kind shown by the dump and the host queries.
    virtual std::string getKind() const { return "Node"; }

    // Identity
    void setName(const std::string& n) { _name = n; }
    const std::string& getName() const { return _name; }
    virtual void setTag(int t) { _tag = t; }
    int getTag() const { return _tag; }
    void setUserData(void* d) { _userData = d; }
    void* getUserData() const { return _userData; }
    void setUserObject(Ref* o);
    Ref* getUserObject() const { return _userObject; }

    // Placement
    virtual void setPosition(const Vec2& p) { _position = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setScale(float s) { _scaleX = _scaleY = s; }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual void setScaleY(float s) { _scaleY = s; }
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float r) { _rotation = r; }
    float getRotation() const { return _rotation; }
    virtual void setAnchorPoint(const Vec2& a) { _anchor = a; }
    const Vec2& getAnchorPoint() const { return _anchor; }
    virtual void setContentSize(const Size& s);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    // This node and all its ancestors are visible.
    bool isEffectivelyVisible() const;

    // Colour and opacity
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& c) { _color = c; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool e) { _cascadeOpacity = e; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool e) { _cascadeColor = e; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    virtual std::vector<Node*> getChildren() const { return _children; }
    virtual size_t getChildrenCount() const { return _children.size(); }
    // The real children, whatever a container shows (the dump and the lookups).
    const std::vector<Node*>& getRawChildren() const { return _children; }
    Node* getParent() const { return _parent; }
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent(bool cleanup) { removeFromParentAndCleanup(cleanup); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setZOrder(int z) { setLocalZOrder(z); }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    // Changes whenever any node gains, loses or reorders a child: orders derived
    // from the trees hold while it stays.
    static uint64_t treeGeneration();
    // Depth-first pre-order search from this node itself, into every container.
    Node* seekByName(const std::string& name);
    // The layout file a tree was built from, kept on its root and on each layout it includes, so a
    // lookup that misses can name the file that lacks the name.
    void setLayoutFile(const std::string& file) { _layoutFile = file; }
    const std::string& getLayoutFile() const { return _layoutFile; }
    // The layout file of this node or of its nearest parent that has one; "" when none.
    const std::string& layoutFileAbove() const;
    // "a/b/c": each step a recursive search below the previous match.
    Node* findByPath(const std::string& path);

    // Running state
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }
    bool isActive() const { return _running && !_paused; }
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Scheduling (the node is the target and its active state rules)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(const SchedulerFunc& fn, float interval, const std::string& key);
    void schedule(const SchedulerFunc& fn, float interval, unsigned int repeat, float delay, const std::string& key);
    void schedule(const SchedulerFunc& fn, const std::string& key) { schedule(fn, 0.f, key); }
    void scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& p) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& p) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Rect getBoundingBox() const;
    // World-space bounding box of (0,0,w,h).
    Rect getWorldRect() const;

    // Shader bookkeeping
    void setGLProgram(GLProgram* p);
    GLProgram* getGLProgram() const { return _glProgram; }

    // Copy of this node and its subtree (properties, children; no actions or timers).
    virtual Node* cloneNode() const;
    // Extra dump fields ("text=..." etc.), already space-prefixed.
    virtual std::string dumpExtra() const { return ""; }

    // Root of this node's tree.
    Node* getRootNode();

    // A hit area that follows this node (retained; null removes it).
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const;

protected:
    Node();
    void copyNodeProperties(const Node* from);
    void cloneChildrenFrom(const Node* from);
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    virtual void onContentSizeChanged() {}
    void activate();
    void deactivate();

    std::string _name;
    std::string _layoutFile;
    int _tag = -1;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    Vec2 _position;
    float _scaleX = 1, _scaleY = 1, _rotation = 0;
    Vec2 _anchor;
    Size _contentSize;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _running = false;
    bool _paused = false;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    GLProgram* _glProgram = nullptr;
    NodeAttachment _physicsBody;
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getKind() const override { return "Scene"; }
    // A scene that owns a physics world for point queries.
    static Scene* createWithPhysics();
    bool initWithPhysics();
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

private:
    std::shared_ptr<PhysicsWorld> _physicsWorld;
};

// A node of visible size that hosts touch listeners.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getKind() const override { return "Layer"; }
    Node* cloneNode() const override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float w, float h);
    bool initWithColor(const Color4B& color, float w, float h);
    std::string getKind() const override { return "LayerColor"; }
    Node* cloneNode() const override;
};

// Depth-first in-order walk (z < 0 children, the node, z >= 0 children).
void visitInOrder(Node* root, const std::function<void(Node*)>& fn);

}  // namespace engine
