#pragma once
#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Vector.h"

namespace engine {

struct PhysicsMaterial {
    float density = 0, restitution = 0, friction = 0;
    PhysicsMaterial() = default;
    PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};
extern const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT;

class PhysicsBody;

// A polygon in its node's space; only point queries use it (nothing is simulated).
class PhysicsShapePolygon : public Ref {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2());
    PhysicsBody* getBody() const { return _body; }
    const std::vector<Vec2>& getPoints() const { return _points; }
    const Vec2& getOffset() const { return _offset; }
    const PhysicsMaterial& getMaterial() const { return _material; }
    float getArea() const { return _area; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    // World point inside the shape, edges included.
    bool containsPoint(const Vec2& worldPoint) const;

private:
    friend class PhysicsBody;
    std::vector<Vec2> _points;
    Vec2 _offset;
    PhysicsMaterial _material;
    float _area = 0, _mass = 0, _moment = 0;
    PhysicsBody* _body = nullptr;  // the owner
};
using PhysicsShape = PhysicsShapePolygon;

class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    ~PhysicsBody() override;
    // Adds the shape's mass and moment to the body's when asked.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    Node* getNode() const { return _node; }
    void setGroup(int group) { _group = group; }
    int getGroup() const { return _group; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    void setDynamic(bool d) { _dynamic = d; }
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool e) { _gravityEnabled = e; }
    bool isGravityEnabled() const { return _gravityEnabled; }

private:
    friend class Node;
    friend struct PhysicsRegistry;
    Vector<PhysicsShape*> _shapes;
    Node* _node = nullptr;  // the node that retains this body
    int _group = 0;
    float _mass = 0, _moment = 0;
    bool _dynamic = true, _gravityEnabled = true;
};

// Owned by its scene. Queries cover the bodies of nodes in that scene's tree,
// visible or not, in the order the bodies were attached.
class PhysicsWorld {
public:
    using QueryPointFunc = std::function<bool(PhysicsWorld&, PhysicsShape&, void*)>;
    explicit PhysicsWorld(Scene* scene) : _scene(scene) {}
    void setGravity(const Vec2& g) { _gravity = g; }
    const Vec2& getGravity() const { return _gravity; }
    Scene* getScene() const { return _scene; }
    std::vector<PhysicsShape*> getShapes(const Vec2& point) const;
    PhysicsShape* getShape(const Vec2& point) const;
    // fn returns false to stop.
    void queryPoint(const QueryPointFunc& fn, const Vec2& point, void* data = nullptr);

private:
    Scene* _scene;
    Vec2 _gravity = Vec2(0, -98.f);
};

}  // namespace engine
