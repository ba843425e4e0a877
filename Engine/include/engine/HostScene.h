#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Application;
class Node;

namespace host {

// Boot: frame size for the view, then initGLContextAttrs and applicationDidFinishLaunching.
void setFrameSize(float w, float h);
bool bootApplication(Application* app);
void enterBackground();
void enterForeground();

// Scripted touches in design coordinates (y up), dispatched synchronously.
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);
void tap(float x, float y);
// Taps the world centre of the node found by name or path (notification tree
// first, then the running scene); false, with a log line, when it cannot be hit.
bool tapNode(const std::string& nameOrPath);
void drag(const Vec2& from, const Vec2& to, int steps, int passesBetween);

// Recursive name or "a/b" path, notification tree first, then the running scene.
Node* findNode(const std::string& nameOrPath);
// Some touch listener's node or widget would take a touch at its centre.
bool isHittable(Node* node);

// One line per node: Kind "name" tag=N z=Z pos=(x,y) size=(w,h) [hidden] [op=..] [text=".."] ...
std::string dumpTree(Node* root);
// The notification tree and the running scene; or the subtree of the node named.
std::string dump(const std::string& nameOrPath = "");

}  // namespace host
}  // namespace engine
