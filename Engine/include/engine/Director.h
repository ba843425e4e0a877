#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class GLView;
class Node;
class Scene;
class TextureCache;
class Scheduler;
class ActionManager;
class EventDispatcher;

// Owns the frame loop. One pass: actions, per-frame updates, timers, the
// main-thread queue, the pending scene switch, dirty rich texts, the pool drain.
class Director {
public:
    enum class Projection { _2D, _3D, DEFAULT };
    struct GLContextAttrs { int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8; };

    static Director* getInstance();
    // Tears the director down (tests); the next getInstance starts afresh.
    static void destroyInstance();
    // Counts director instances, so process-wide registries can tell a reset runtime.
    static uint64_t generation();
    static bool isInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    uint64_t getTotalFrames() const { return _totalFrames; }
    // Index of the pass in progress, or of the last one between passes.
    uint64_t currentPass() const { return _totalFrames; }
    bool isInPass() const { return _inPass; }
    double getEngineTime() const { return _engineTime; }

    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }

    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    void setProjection(Projection p) { _projection = p; }
    Projection getProjection() const { return _projection; }
    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();

    // One pass of dt seconds; nothing happens while the loop is stopped.
    void mainLoop(double dt = 1.0 / 60.0);

    // Runs after step 5 of each pass, for whoever follows the scene switches (the host).
    using PassHook = std::function<void()>;
    void setSceneSwitchHook(PassHook h) { _sceneSwitchHook = std::move(h); }

    // Scene stack. Requests change the stack at once; the running scene changes
    // at step 5 of the pass in progress (or of the next pass).
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    const std::vector<Scene*>& getSceneStack() const { return _sceneStack; }
    // Step 5 of a pass; public for the host.
    void applySceneSwitch();

    // Lives outside every scene and is drawn in front of the running one.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _glView; }
    // Design size (1280x720 until a view sets one).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }

    TextureCache* getTextureCache();
    void purgeCachedData();

private:
    Director();
    void releaseScenes();
    ~Director();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    uint64_t _totalFrames = 0;
    double _engineTime = 0;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _inPass = false;
    bool _displayStats = false;
    Projection _projection = Projection::DEFAULT;
    PassHook _sceneSwitchHook;
    std::vector<Scene*> _sceneStack;
    Scene* _runningScene = nullptr;
    Node* _notificationNode = nullptr;
    GLView* _glView = nullptr;
    TextureCache* _textureCache = nullptr;
};

}  // namespace engine
