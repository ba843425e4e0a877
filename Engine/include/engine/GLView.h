#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The window stand-in: a frame size set by the host and the design size.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect, float zoom = 1.0f);
    const std::string& getTitle() const { return _title; }
    const Rect& getCreationRect() const { return _rect; }
    float getZoom() const { return _zoom; }
    void setFrameSize(float w, float h) { _frame = Size(w, h); }
    const Size& getFrameSize() const { return _frame; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _design; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    bool hasDesignSize() const { return _designSet; }

    // Frame size given to views created afterwards (default 1280x720).
    static void setDefaultFrameSize(const Size& s);
    static Size getDefaultFrameSize();

private:
    std::string _title;
    Rect _rect;
    float _zoom = 1;
    Size _frame;
    Size _design;
    bool _designSet = false;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
};

// The game's application object; the host drives these entry points.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
