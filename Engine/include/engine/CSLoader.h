#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

namespace timeline {

class ActionTimeline;

// An event frame reported to the frame-event callback.
class Frame : public Ref {
public:
    const std::string& getEvent() const { return _event; }
    int getFrameIndex() const { return _index; }
    Node* getNode() const { return _node; }

private:
    friend class ActionTimeline;
    std::string _event;
    int _index = 0;
    Node* _node = nullptr;
};
using EventFrame = Frame;

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Frame-driven clip: each pass with the node active reaches the next frame.
class ActionTimeline : public Action {
public:
    struct Key { int frame; std::vector<float> v; };
    struct Track { std::string target, property; std::vector<Key> keys; };
    struct EventDef { int frame; std::string name, target; size_t order; };

    static ActionTimeline* create();
    ActionTimeline* clone() const override;
    const char* getKind() const override { return "ActionTimeline"; }
    void step(float dt) override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;

    void play(const std::string& name, bool loop);
    void gotoFrameAndPlay(int start, bool loop);
    void gotoFrameAndPlay(int start, int end, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { if (_hasRange) _playing = true; }
    bool isPlaying() const { return _playing; }
    int getCurrentFrame() const { return _current; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    int getDuration() const { return _duration; }
    bool IsAnimationInfoExists(const std::string& name) const { return _animations.count(name) > 0; }
    AnimationInfo getAnimationInfo(const std::string& name) const;
    // Name of the named animation being played ("" when none or a frame range).
    const std::string& getPlayingAnimation() const { return _playingName; }
    void setLastFrameCallFunc(const std::function<void()>& fn) { _lastFrameFn = fn; }
    void clearLastFrameCallFunc() { _lastFrameFn = nullptr; }
    void setFrameEventCallFunc(const std::function<void(Frame*)>& fn) { _frameEventFn = fn; }
    void clearFrameEventCallFunc() { _frameEventFn = nullptr; }

    void addAnimationInfo(const AnimationInfo& info) { _animations[info.name] = info; }
    void addTrack(const Track& t);
    void addEvent(const EventDef& e) { _events.push_back(e); }
    void setDuration(int frames) { _duration = frames; }

private:
    void applyFrame(int frame);
    // Fires the frame's events; false when a callback stopped or replayed the clip.
    bool reach(int frame);
    Node* resolve(const std::string& path) const;

    std::map<std::string, AnimationInfo> _animations;
    std::vector<Track> _tracks;
    std::vector<EventDef> _events;
    int _duration = 0;
    int _start = 0, _end = 0, _current = 0;
    bool _playing = false, _loop = false, _hasRange = false, _fresh = false;
    uint64_t _playPass = 0;
    uint64_t _generation = 0;
    std::string _playingName;
    std::function<void()> _lastFrameFn;
    std::function<void(Frame*)> _frameEventFn;
};

}  // namespace timeline

// Builds node trees and timelines from our JSON layout files (".csb" names).
class CSLoader {
public:
    static CSLoader* getInstance();
    // A new tree on every call; null (and a log line) for a missing or invalid file.
    static Node* createNode(const std::string& file);
    // A new timeline on every call; null when the file is missing.
    static timeline::ActionTimeline* createTimeline(const std::string& file);
};

}  // namespace engine
