#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonBone {
    std::string name;
    std::string parent;
    float x = 0, y = 0;
    float worldX = 0, worldY = 0;  // in the skeleton node's space
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<std::pair<float, SkeletonEvent>> events;  // by time
};

class TrackEntry {
public:
    const std::string& getAnimationName() const { return animation->name; }
    float getTime() const { return float(time); }
    bool getLoop() const { return loop; }
    const SkeletonAnimationData* animation = nullptr;
    double time = 0;
    bool loop = false;
    int loopCount = 0;
    bool started = false;
    bool completed = false;
    bool holds = false;  // stands in for a looping animation its file lacks: starts, then stays still
    uint64_t setPass = 0;
    // Unique per entry: a replacement may reuse the freed entry's address.
    uint64_t serial = 0;
};

// Skeletons from our JSON (name.json + name.atlas); advances in the update phase.
class SkeletonAnimation : public Node {
public:
    using StartListener = std::function<void(int)>;
    using EndListener = std::function<void(int)>;
    using CompleteListener = std::function<void(int, int)>;
    using EventListener = std::function<void(int, SkeletonEvent*)>;

    // Null when either file is missing or the JSON is invalid.
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas, float scale = 1);
    bool initWithJsonFile(const std::string& json, const std::string& atlas, float scale);
    ~SkeletonAnimation() override;
    std::string getKind() const override { return "Skeleton"; }
    virtual void draw() {}

    bool setSkin(const std::string& name);
    const std::string& getSkin() const { return _skin; }
    bool setAttachment(const std::string& slot, const std::string& attachment);
    std::string getAttachment(const std::string& slot) const;
    SkeletonBone* findBone(const std::string& name);
    void setToSetupPose() { ++_setupPoses; }
    void setBonesToSetupPose() { ++_setupPoses; }
    int setupPoseCount() const { return _setupPoses; }

    // Null when the file lacks it (a probe: nothing is told).
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    // Whether that animation holds an event of that name (false when there is no such animation).
    bool hasEvent(const std::string& animation, const std::string& event) const;
    // The skeleton file it was read from, as asked for; "" for one read from none.
    const std::string& getFileName() const { return _file; }
    // An animation the skeleton's file lacks tells the file damaged and ends at once (a loop
    // stays still); on a skeleton read from no file it is null and the current one stays.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);

    void setStartListener(const StartListener& l) { _start = l; }
    void setEndListener(const EndListener& l) { _end = l; }
    void setCompleteListener(const CompleteListener& l) { _complete = l; }
    void setEventListener(const EventListener& l) { _event = l; }
    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }

    void onEnter() override;
    void update(float dt) override;
    std::string dumpExtra() const override;

protected:
    void computeWorld();
    void advanceTrack(int track, double dt);
    void tellMissingName(const char* kind, const std::string& name);

    float _scale = 1, _timeScale = 1;
    std::string _skin = "default";
    std::map<std::string, std::vector<std::string>> _skins;
    std::map<std::string, std::string> _slots;  // slot -> attachment
    std::vector<SkeletonBone> _bones;
    std::map<std::string, SkeletonAnimationData> _animations;
    std::map<std::string, SkeletonAnimationData> _missing;  // stand-ins for names the file lacks
    std::set<std::string> _toldNames;  // skins and slots asked for that the file lacks, told once
    std::string _file;                                       // the skeleton file, as asked for
    std::map<int, TrackEntry*> _tracks;
    std::map<int, bool> _endPending;  // a replaced entry had started: end notice at the next advance
    int _setupPoses = 0;
    StartListener _start;
    EndListener _end;
    CompleteListener _complete;
    EventListener _event;
};

namespace armature {

class Armature;

class Bone : public Ref {
public:
    const std::string& getName() const { return _name; }
    Armature* getArmature() const { return _armature; }

private:
    friend class Armature;
    std::string _name;
    Armature* _armature = nullptr;
};

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

struct MovementData {
    std::string name;
    int frames = 0;
    bool loop = false;
    std::vector<std::pair<int, std::string>> events;  // frame, name; by frame, file order within one
};

struct ArmatureData {
    std::string name;
    std::string file;  // as asked for
    float width = 0, height = 0;
    std::map<std::string, MovementData> movements;
    // Whether that movement holds a frame event of that name (false when there is no such movement).
    bool hasFrameEvent(const std::string& movement, const std::string& event) const;
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();
    void addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    const ArmatureData* getArmatureData(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<ArmatureData>> _data;
    std::map<std::string, std::string> _fileToName;
};

class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
    using FrameCallback = std::function<void(Bone*, const std::string&, int, int)>;
    // A movement the armature's file lacks tells the file damaged and ends at once (its start and
    // completion, as one of no frames); one asked to loop starts and stays still.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    const std::string& getCurrentMovementID() const { return _current; }
    bool isPlaying() const { return _playing; }
    int getCurrentFrameIndex() const { return _frame; }
    void setMovementEventCallFunc(const MovementCallback& cb) { _movementCb = cb; }
    void setFrameEventCallFunc(const FrameCallback& cb) { _frameCb = cb; }
    int getMovementCount() const;

private:
    friend class Armature;
    void advance();
    Armature* _armature = nullptr;
    std::shared_ptr<ArmatureData> _data;
    std::string _current;
    const MovementData* _movement = nullptr;
    std::map<std::string, MovementData> _missing;  // stand-ins for names the file lacks
    bool _playing = false, _loop = false, _fresh = false, _holds = false;
    int _frame = 0;
    uint64_t _playPass = 0, _generation = 0;
    MovementCallback _movementCb;
    FrameCallback _frameCb;
};

class Armature : public Node {
public:
    static Armature* create(const std::string& name);
    ~Armature() override;
    std::string getKind() const override { return "Armature"; }
    ArmatureAnimation* getAnimation() const { return _animation; }
    Bone* getBone(const std::string& name);
    const std::string& getArmatureName() const { return _armatureName; }
    void onEnter() override;
    void update(float dt) override;
    std::string dumpExtra() const override;

private:
    std::string _armatureName;
    ArmatureAnimation* _animation = nullptr;
    std::map<std::string, Bone*> _bones;
};

}  // namespace armature
}  // namespace engine
