/*
 * Gives nodes polygon bodies and finds the shapes under a point; it holds no simulation step.
 * Node::setPhysicsBody() links node and body both ways and lists the body in one registry shared
 * by all scenes. PhysicsWorld queries walk that registry, keep bodies whose root is their own
 * scene, and ask each shape, so results come in attachment order. Mass and moment are worked out
 * when a shape is made and can be summed into the body when it is added.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);

// Bodies attached to nodes, in attachment order (not retained: each node holds its own).
struct PhysicsRegistry {
    static std::vector<PhysicsBody*>& bodies() {
        static std::vector<PhysicsBody*> list;
        return list;
    }
    static void detach(Ref* r) {
        auto* body = static_cast<PhysicsBody*>(r);
        body->_node = nullptr;
        auto& list = bodies();
        list.erase(std::remove(list.begin(), list.end(), body), list.end());
    }
};

// ---- shapes and bodies ------------------------------------------------------

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset) {
    if (!points || count < 3) {
        log("physics: a polygon needs at least 3 points, got %d", count);
        return nullptr;
    }
    auto* s = new (std::nothrow) PhysicsShapePolygon();
    if (!s) return nullptr;
    s->_points.assign(points, points + count);
    s->_offset = offset;
    s->_material = material;
    // Shoelace area and the polygon's moment about its own origin.
    double cross = 0, inertia = 0;
    // Sums over the edges, the last one closing back to point 0. A 10 by 10 square with a corner
    // at the origin gives cross 200, so area 100, and inertia 80000; the moment is then mass *
    // 80000 / 1200, about 66.7 times the mass.
    for (int i = 0; i < count; ++i) {
        Vec2 a = points[i] + offset, b = points[(i + 1) % count] + offset;
        double c = double(a.x) * b.y - double(b.x) * a.y;
        cross += c;
        inertia += c * (a.x * a.x + a.y * a.y + a.x * b.x + a.y * b.y + b.x * b.x + b.y * b.y);
    }
    s->_area = float(std::fabs(cross) / 2);
    s->_mass = s->_area * material.density;
    // Clockwise points make both sums negative, so the signs cancel. Points on one line give cross
    // 0 and would divide by zero.
    s->_moment = cross != 0 ? float(s->_mass * inertia / (6 * cross)) : 0.f;
    s->autorelease();
    return s;
}

bool PhysicsShapePolygon::containsPoint(const Vec2& p) const {
    Node* node = _body ? _body->getNode() : nullptr;
    // A shape has no place in the world until its body sits on a node.
    if (!node) return false;
    // The node's anchor point in the world, scaled along the chain; rotation is ignored.
    Node* parent = node->getParent();
    Vec2 origin = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    float sx = 1, sy = 1;
    for (Node* n = node; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    std::vector<Vec2> w;
    w.reserve(_points.size());
    for (const Vec2& q : _points) w.emplace_back(origin.x + (q.x + _offset.x) * sx, origin.y + (q.y + _offset.y) * sy);
    const double eps = 1e-4;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = w.size() - 1; i < w.size(); j = i++) {
        const Vec2 &a = w[i], &b = w[j];
        // On the edge counts as inside.
        double cr = double(b.x - a.x) * (p.y - a.y) - double(b.y - a.y) * (p.x - a.x);
        if (std::fabs(cr) <= eps * std::max(1.0, double(std::fabs(b.x - a.x) + std::fabs(b.y - a.y))) &&
            p.x >= std::min(a.x, b.x) - eps && p.x <= std::max(a.x, b.x) + eps &&
            p.y >= std::min(a.y, b.y) - eps && p.y <= std::max(a.y, b.y) + eps)
            return true;
        // Counts edges crossed by a ray to the right; an odd count means inside. The first test
        // also rules out level edges, which would divide by zero. For (5, 5) in a square from 0 to
        // 10 only the right edge flips the flag.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

PhysicsBody* PhysicsBody::create() {
    auto* b = new (std::nothrow) PhysicsBody();
    if (b) b->autorelease();
    return b;
}

PhysicsBody::~PhysicsBody() {
    // A shape held elsewhere may outlive the body and must not keep pointing at it.
    for (auto* s : _shapes) s->_body = nullptr;
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
    if (!shape) {
        log("physics: adding a null shape is refused");
        return nullptr;
    }
    if (shape->_body && shape->_body != this) {
        log("physics: the shape already belongs to another body");
        return nullptr;
    }
    // Adding the same shape twice must not count its mass twice.
    if (shape->_body == this) return shape;
    shape->_body = this;
    _shapes.pushBack(shape);
    if (addMassAndMoment) {
        _mass += shape->getMass();
        _moment += shape->getMoment();
    }
    return shape;
}

// ---- node and scene ------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body && body == _physicsBody.ref) return;
    if (body) {
        // Retained before the old node lets go, since that may be the last other reference.
        body->retain();
        if (body->_node) body->_node->setPhysicsBody(nullptr);
    }
    if (_physicsBody.ref) {
        Ref* old = _physicsBody.ref;
        _physicsBody.ref = nullptr;
        PhysicsRegistry::detach(old);
        old->release();
    }
    if (!body) return;
    _physicsBody.ref = body;  // takes the retain above
    _physicsBody.detach = &PhysicsRegistry::detach;
    body->_node = this;
    PhysicsRegistry::bodies().push_back(body);
}

PhysicsBody* Node::getPhysicsBody() const { return static_cast<PhysicsBody*>(_physicsBody.ref); }

Scene* Scene::createWithPhysics() {
    auto* s = new (std::nothrow) Scene();
    if (s && s->initWithPhysics()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    _physicsWorld = std::make_shared<PhysicsWorld>(this);
    return true;
}

// ---- world ------------------------------------------------------------------------

std::vector<PhysicsShape*> PhysicsWorld::getShapes(const Vec2& point) const {
    std::vector<PhysicsShape*> found;
    for (PhysicsBody* body : PhysicsRegistry::bodies()) {
        // The registry spans all scenes, so the body's topmost node decides whether it belongs to
        // this world.
        Node* root = body->getNode();
        while (root && root->getParent()) root = root->getParent();
        if (root != _scene) continue;
        for (PhysicsShape* s : body->getShapes())
            if (s->containsPoint(point)) found.push_back(s);
    }
    return found;
}

PhysicsShape* PhysicsWorld::getShape(const Vec2& point) const {
    // The first hit belongs to the body attached earliest, whatever the z order of the nodes.
    auto all = getShapes(point);
    return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::queryPoint(const QueryPointFunc& fn, const Vec2& point, void* data) {
    if (!fn) return;
    // Keep the shapes alive across the callbacks.
    Vector<PhysicsShape*> shapes;
    for (auto* s : getShapes(point)) shapes.pushBack(s);
    for (auto* s : shapes)
        if (!fn(*this, *s, data)) break;
}

}  // namespace engine
