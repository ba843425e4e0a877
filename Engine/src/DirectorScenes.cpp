/*
 * Holds the view, the application pointer and the director's scene stack. Pushing, popping and
 * replacing only change the stack; applySceneSwitch, called once per pass from mainLoop, compares
 * its top with the running scene and makes the exit and enter calls. The stack owns one reference
 * per entry and _runningScene another, so a scene taken off the stack lives until the switch.
 * releaseScenes gives everything back at shutdown.
 */
#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
Size g_defaultFrame(1280, 720);
Application* g_app = nullptr;
}  // namespace

GLView* GLView::create(const std::string& title) {
    return createWithRect(title, Rect(0, 0, g_defaultFrame.width, g_defaultFrame.height), 1.0f);
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float zoom) {
    auto* v = new GLView();
    v->_title = title;
    v->_rect = rect;
    v->_zoom = zoom;
    v->_frame = g_defaultFrame;  // a phone's screen, whatever the window asked for
    v->autorelease();
    return v;
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // Another policy is logged and replaced, but the size is still taken.
    if (policy != ResolutionPolicy::EXACT_FIT) log("GLView: only EXACT_FIT is supported; using it");
    _design = Size(w, h);
    _designSet = true;
    _policy = ResolutionPolicy::EXACT_FIT;
}

void GLView::setDefaultFrameSize(const Size& s) { g_defaultFrame = s; }
Size GLView::getDefaultFrameSize() { return g_defaultFrame; }

Application::Application() { g_app = this; }
Application::~Application() {
    // An older application going away must not clear the pointer to a newer one.
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() { return g_app; }

void Director::setOpenGLView(GLView* view) {
    // Retained before the old one is released, so setting the same view again cannot free it.
    if (view) view->retain();
    safeRelease(_glView);
    _glView = view;
}

// The design size wins over the frame size; without a view a fixed size is given.
Size Director::getWinSize() const {
    if (_glView) {
        if (_glView->hasDesignSize()) return _glView->getDesignResolutionSize();
        return _glView->getFrameSize();
    }
    return Size(1280, 720);
}

TextureCache* Director::getTextureCache() {
    if (!_textureCache) _textureCache = new TextureCache();
    return _textureCache;
}

void Director::purgeCachedData() {
    if (_textureCache) _textureCache->removeAllTextures();
}

void Director::setNotificationNode(Node* node) {
    if (node) node->retain();
    safeRelease(_notificationNode);
    _notificationNode = node;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!_sceneStack.empty()) {
        assertLog(false, "Director::runWithScene: a scene is already running; use replaceScene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    _sceneStack.push_back(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old one is released, since both may be the same scene.
    scene->retain();
    Scene* old = _sceneStack.back();
    _sceneStack.back() = scene;
    // The running scene keeps the director's own reference until the switch.
    old->release();
}

void Director::popScene() {
    // The last scene stays, so popping cannot empty the stack.
    if (_sceneStack.size() <= 1) {
        assertLog(false, "Director::popScene: cannot pop the last scene");
        return;
    }
    Scene* old = _sceneStack.back();
    _sceneStack.pop_back();
    old->release();
}

void Director::applySceneSwitch() {
    Scene* top = _sceneStack.empty() ? nullptr : _sceneStack.back();
    // Only the top at this moment counts: pushing A and then B in one pass enters B alone, and a
    // push undone by a pop switches nothing.
    if (top == _runningScene) return;
    Scene* old = _runningScene;
    // Tells a push from a replace. With A running, pushing B leaves A in the stack, so A exits but
    // is not cleaned up and can be entered again; replacing A with B cleans it up.
    bool oldStillInStack = old && std::find(_sceneStack.begin(), _sceneStack.end(), old) != _sceneStack.end();
    if (old) {
        RefGuard keep(old);
        old->onExitTransitionDidStart();
        old->onExit();
        if (!oldStillInStack) old->cleanup();
    }
    _runningScene = top;
    if (top) top->retain();
    // The director's running reference.
    if (old) old->release();
    // The old scene has fully exited before the new one enters. An emptied stack leaves no running
    // scene.
    if (top) {
        RefGuard keep(top);
        top->onEnter();
        top->onEnterTransitionDidFinish();
    }
}

void Director::releaseScenes() {
    if (_runningScene) {
        Scene* s = _runningScene;
        // Cleared before the callbacks, so code they run no longer finds this scene as the running
        // one.
        _runningScene = nullptr;
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s->release();
    }
    std::vector<Scene*> stack;
    // Emptied before the releases, so a destructor that reaches the director sees no scene about
    // to be freed.
    stack.swap(_sceneStack);
    for (auto* s : stack) s->release();
    if (_notificationNode) {
        Node* n = _notificationNode;
        _notificationNode = nullptr;
        if (n->isRunning()) n->onExit();
        n->cleanup();
        n->release();
    }
    safeRelease(_glView);
    if (_textureCache) {
        _textureCache->release();
        _textureCache = nullptr;
    }
}

}  // namespace engine
