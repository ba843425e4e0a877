/*
 * Plays the part of the platform for a running application: boots it, sends it to background and
 * foreground, feeds it touches, and finds or prints nodes. Touch helpers funnel into send, which
 * keeps one touch object alive from begin to end and dispatches through the director. Node lookups
 * search the notification node and the running scene, and tapNode joins the two halves by turning
 * a name into a tap at the node's centre.
 */
#include "engine/HostScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace host {

namespace {
// The single touch in flight, holding the reference from new. There is one slot whatever the id,
// so a second begin replaces the first touch.
Touch* g_touch = nullptr;

void send(EventTouch::EventCode code, int id, float x, float y) {
    // A move or end with no touch in flight also makes one, so g_touch is set for the lines below.
    if (code == EventTouch::EventCode::BEGAN || !g_touch) {
        safeRelease(g_touch);
        g_touch = new Touch();
    }
    g_touch->setTouchInfo(id, x, y);
    auto* e = new EventTouch();
    e->autorelease();  // lives until the next drain, like every event
    e->setEventCode(code);
    e->setTouches({g_touch});
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(e);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) safeRelease(g_touch);
}
}  // namespace

void setFrameSize(float w, float h) { GLView::setDefaultFrameSize(Size(w, h)); }

bool bootApplication(Application* app) {
    if (!app) return false;
    // Called for its side effect: the director exists before the application's own hooks run.
    Director::getInstance();
    app->initGLContextAttrs();
    return app->applicationDidFinishLaunching();
}

void enterBackground() {
    if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void touchBegan(int id, float x, float y) { send(EventTouch::EventCode::BEGAN, id, x, y); }
void touchMoved(int id, float x, float y) { send(EventTouch::EventCode::MOVED, id, x, y); }
void touchEnded(int id, float x, float y) { send(EventTouch::EventCode::ENDED, id, x, y); }
void touchCancelled(int id, float x, float y) { send(EventTouch::EventCode::CANCELLED, id, x, y); }

void tap(float x, float y) {
    touchBegan(0, x, y);
    touchEnded(0, x, y);
}

// Moves in equal steps and ends on the target: from x 0 to 100 in 4 steps the moves go to 25, 50,
// 75 and 100. Frames run before each move and before the end, so (steps + 1) * passesBetween in
// total.
void drag(const Vec2& from, const Vec2& to, int steps, int passesBetween) {
    if (steps < 1) steps = 1;
    touchBegan(0, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        stepFrames(passesBetween);
        float t = float(i) / float(steps);
        touchMoved(0, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    stepFrames(passesBetween);
    touchEnded(0, to.x, to.y);
}

Node* findNode(const std::string& nameOrPath) {
    auto* d = Director::getInstance();
    // The notification node is searched first, so it wins when both trees hold the same name.
    for (Node* root : {d->getNotificationNode(), static_cast<Node*>(d->getRunningScene())}) {
        if (!root) continue;
        // A slash anywhere in the text selects lookup by path instead of by name.
        Node* n = nameOrPath.find('/') != std::string::npos ? root->findByPath(nameOrPath) : root->seekByName(nameOrPath);
        if (n) return n;
    }
    return nullptr;
}

bool isHittable(Node* node) {
    if (!node || !node->isRunning() || !node->isEffectivelyVisible()) return false;
    // Widgets are asked about their centre point, the same spot tapNode uses; for other nodes,
    // running and visible is enough.
    if (auto* w = dynamic_cast<ui::Widget*>(node)) {
        Rect r = node->getWorldRect();
        return w->canBeTouchedAt(Vec2(r.getMidX(), r.getMidY()));
    }
    return true;
}

// Returns true once the touch pair was sent. The tap goes through normal dispatch, so the result
// does not tell which listener took it.
bool tapNode(const std::string& nameOrPath) {
    Node* n = findNode(nameOrPath);
    if (!n) {
        log("host: tapNode: no node named %s", nameOrPath.c_str());
        return false;
    }
    if (!isHittable(n)) {
        log("host: tapNode: %s cannot be touched", nameOrPath.c_str());
        return false;
    }
    Rect r = n->getWorldRect();
    tap(r.getMidX(), r.getMidY());
    return true;
}

// Writes a node before its children, two spaces deeper per level. Hidden state and opacity appear
// only when they differ from visible and 255.
static void dumpInto(Node* n, int depth, std::string& out) {
    out.append(size_t(depth) * 2, ' ');
    out += n->getKind() + " \"" + n->getName() + "\" tag=" + std::to_string(n->getTag()) +
           " z=" + std::to_string(n->getLocalZOrder()) + " pos=(" + formatNumber(n->getPositionX()) + "," +
           formatNumber(n->getPositionY()) + ") size=(" + formatNumber(n->getContentSize().width) + "," +
           formatNumber(n->getContentSize().height) + ")";
    if (!n->isVisible()) out += " hidden";
    if (n->getOpacity() != 255) out += " op=" + std::to_string(n->getOpacity());
    out += n->dumpExtra();
    out += "\n";
    for (auto* c : n->getRawChildren()) dumpInto(c, depth + 1, out);
}

std::string dumpTree(Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    // Drops the last line break so callers decide how trees are joined.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string dump(const std::string& nameOrPath) {
    if (!nameOrPath.empty()) {
        Node* n = findNode(nameOrPath);
        return n ? dumpTree(n) : "(no node " + nameOrPath + ")";
    }
    auto* d = Director::getInstance();
    std::string out;
    if (d->getNotificationNode()) out += dumpTree(d->getNotificationNode()) + "\n";
    if (d->getRunningScene()) out += dumpTree(d->getRunningScene());
    else out += "(no running scene)";
    return out;
}

}  // namespace host
}  // namespace engine
