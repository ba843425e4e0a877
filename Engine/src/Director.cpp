#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/MainThread.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"

namespace engine {
namespace ui {
void formatDirtyRichTexts();
}

namespace {
Director* g_director = nullptr;
Director::GLContextAttrs g_glAttrs;
uint64_t g_generation = 0;
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::destroyInstance() {
    delete g_director;
    g_director = nullptr;
}

uint64_t Director::generation() { return g_generation; }

void Director::setGLContextAttrs(const GLContextAttrs& a) { g_glAttrs = a; }
Director::GLContextAttrs Director::getGLContextAttrs() { return g_glAttrs; }

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {
    ++g_generation;
}

bool Director::isInstance() { return g_director != nullptr; }

Director::~Director() {
    // Nodes released here still reach the director's services in their destructors.
    releaseScenes();
    _actionManager->removeAllActions();
    AutoreleasePool::getInstance()->clear();
    releaseScenes();
    if (g_director == this) g_director = nullptr;
    _actionManager->release();
    _scheduler->release();
    _eventDispatcher->release();
}

void Director::mainLoop(double dt) {
    if (!_animating) return;
    ++_totalFrames;
    _inPass = true;
    // What workers queue during this pass waits for the next one: a quick worker is
    // not answered a pass sooner than a slow one.
    const uint64_t answersBefore = mainThreadQueueMark();
    _engineTime += dt;
    const uint64_t pass = _totalFrames;
    _actionManager->update(float(dt));
    _scheduler->runUpdates(dt, pass);
    _scheduler->runTimers(dt, pass);
    drainMainThreadQueue(answersBefore);
    applySceneSwitch();
    if (_sceneSwitchHook) _sceneSwitchHook();
    ui::formatDirtyRichTexts();
    AutoreleasePool::getInstance()->clear();
    _inPass = false;
    // The settings changed during the pass reach the disk once.
    UserDefault::getInstance()->writePending();
}

}  // namespace engine
