/*
 * Describes changes to a node over time as objects that can be copied, nested and in some cases
 * reversed. A pass calls step with seconds; an interval turns its clock into a fraction of its
 * duration for update, while an instant passes 1 straight away. startWithTarget has to come first,
 * as the action gets its node there. Composites hold finite children and drive them by local time,
 * so a child's clock follows its parent's. ActionManager reaches the bookkeeping fields in the
 * base.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/Vector.h"

namespace engine {

class Node;

// The constructor is protected and clone is pure, so only concrete subclasses can be created. The
// defaults make an action that changes nothing and reports itself done at once.
class Action : public Ref {
public:
    // An action that was never given a tag carries this value, so a tag of -1 cannot be told from
    // no tag.
    static constexpr int INVALID_TAG = -1;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // One pass of the action phase.
    virtual void step(float dt) {}
    virtual void update(float t) {}
    // An action that lasts longer than one step must override this, or it counts as finished
    // before it has run.
    virtual bool isDone() const { return true; }
    // The inline overrides below rebuild the action from its settings through create, so elapsed
    // time, target and tag are not carried over to the copy.
    virtual Action* clone() const = 0;
    // Null means the action cannot be reversed, as with ScaleTo or TintTo, whose settings give
    // only the end value. Check the result before using it.
    virtual Action* reverse() const { return nullptr; }
    // Kind shown by the host queries.
    virtual const char* getKind() const { return "Action"; }
    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    // Changes _target alone and leaves _originalTarget as it was, so the two can differ. The
    // pointer is stored without retaining the node.
    void setTarget(Node* t) { _target = t; }
    int getTag() const { return _tag; }
    void setTag(int t) { _tag = t; }
    virtual double getElapsedTime() const { return 0; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    // _addedPass and _removed have no accessors; the manager needs friendship to use them.
    friend class ActionManager;
    uint64_t _addedPass = 0;
    bool _removed = false;
};

// The child type that Sequence, Spawn and Repeat accept. RepeatForever is stricter and takes an
// ActionInterval.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    // Redeclared with the narrower return type so that a composite can clone or reverse a child
    // without a cast.
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }
    // Composites keep their children's clocks in step; an instant keeps none.
    virtual void setElapsedFromParent(double) {}

protected:
    float _duration = 0;
};

// t = elapsed / duration, linear. Time is kept in double; the end is reached
// within 1e-6 s.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return float(_elapsed); }
    double getElapsedTime() const override { return _elapsed; }
    // Overwrites the clock instead of adding to it: after a call with 0.4 the elapsed time is 0.4,
    // whatever it was before. Clearing _firstTick as well keeps a parent-driven action from still
    // counting as not yet ticked.
    void setElapsedFromParent(double e) override {
        _elapsed = e;
        _firstTick = false;
    }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    const char* getKind() const override { return "ActionInterval"; }

protected:
    // A float would lose accuracy as many small steps are added up; getElapsed narrows only the
    // value it returns.
    double _elapsed = 0;
    bool _firstTick = true;
};

// The duration stays 0 unless set. _done starts false, so unlike the base an instant is not done
// before it has run. Subclasses put their effect in execute.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // dt is ignored, since an instant has no progress between start and end.
    void step(float dt) override { update(1); }
    void update(float t) override;
    bool isDone() const override { return _done; }
    virtual void execute() {}
    ActionInstant* clone() const override = 0;
    // An instant has no direction, so its reverse is a plain copy unless a subclass overrides
    // this, as Show and Hide do.
    ActionInstant* reverse() const override { return clone(); }

protected:
    bool _done = false;
};

// The std::function is held by value, but raw pointers captured in it are not retained; what they
// point to must live until the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
    void execute() override;
    CallFunc* clone() const override;
    const char* getKind() const override { return "CallFunc"; }

protected:
    std::function<void()> _fn;
};

// The callback takes a Node pointer, so it need not capture a node itself.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& fn);
    void execute() override;
    CallFuncN* clone() const override;
    const char* getKind() const override { return "CallFuncN"; }

protected:
    std::function<void(Node*)> _fn;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void execute() override;
    Show* clone() const override { return create(); }
    // The return type is wider than Show, so the reverse may be an instant of another class.
    ActionInstant* reverse() const override;
    const char* getKind() const override { return "Show"; }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void execute() override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    const char* getKind() const override { return "Hide"; }
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void execute() override;
    RemoveSelf* clone() const override { return create(_cleanup); }
    const char* getKind() const override { return "RemoveSelf"; }

protected:
    bool _cleanup = true;
};

// The inherited reverse is a clone, so reversing sets the same position again and does not bring
// back the old one.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& p);
    void execute() override;
    Place* clone() const override { return create(_pos); }
    const char* getKind() const override { return "Place"; }

protected:
    Vec2 _pos;
};

// There is no update override, so only the clock advances. A pause is as long backwards as
// forwards, hence reverse equals clone.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return create(_duration); }
    const char* getKind() const override { return "DelayTime"; }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    bool initWithDuration(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(_duration, _positionDelta); }
    // A move by (100, 0) reverses to one by (-100, 0) of the same duration.
    MoveBy* reverse() const override { return create(_duration, -_positionDelta); }
    const char* getKind() const override { return "MoveBy"; }

protected:
    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    float _previousT = 0;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Vec2& p);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(_duration, _endPosition); }
    // Hides MoveBy's version, which would build a relative move from _positionDelta, a value that
    // is not among the settings of a MoveTo.
    MoveTo* reverse() const override { return nullptr; }
    const char* getKind() const override { return "MoveTo"; }

protected:
    Vec2 _endPosition;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }
    const char* getKind() const override { return "ScaleTo"; }

protected:
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};

// Overrides startWithTarget but not update, so ScaleTo's update does the scaling from the start
// and end fields it inherits.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s) { return create(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(_duration, _byX, _byY); }
    // The inverse factor undoes the scaling: 2 becomes 0.5, and 2 * 0.5 = 1. Both factors must be
    // non-zero for this to be finite.
    ScaleBy* reverse() const override { return create(_duration, 1 / _byX, 1 / _byY); }
    const char* getKind() const override { return "ScaleBy"; }

protected:
    // Kept apart from _endX and _endY because clone and reverse need the factors, not the
    // resulting scale.
    float _byX = 1, _byY = 1;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(_duration, _end); }
    const char* getKind() const override { return "RotateTo"; }

protected:
    // _end is the setting that clone passes on; _start and _delta are not copied.
    float _start = 0, _end = 0, _delta = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(_duration, _delta); }
    RotateBy* reverse() const override { return create(_duration, -_delta); }
    const char* getKind() const override { return "RotateBy"; }

protected:
    float _start = 0, _delta = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(_duration, _to); }
    const char* getKind() const override { return "FadeTo"; }

protected:
    uint8_t _from = 255, _to = 255;
};

// Differs from FadeTo in how it is created; starting and updating are inherited. clone is
// overridden so that a copy stays a FadeIn.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
    const char* getKind() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
    const char* getKind() const override { return "FadeOut"; }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(_duration, _to.r, _to.g, _to.b); }
    const char* getKind() const override { return "TintTo"; }

protected:
    Color3B _from, _to;
};

// Blinking has no direction, so reverse gives the same blink again.
class Blink : public ActionInterval {
public:
    static Blink* create(float d, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(_duration, _times); }
    Blink* reverse() const override { return create(_duration, _times); }
    const char* getKind() const override { return "Blink"; }

protected:
    int _times = 1;
    bool _originalVisible = true;
};

using PointArray = std::vector<Vec2>;

// Stores only the points and the tension, with no start position of its own.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float d, const PointArray& points, float tension);
    void update(float t) override;
    CardinalSplineTo* clone() const override { return create(_duration, _points, _tension); }
    CardinalSplineTo* reverse() const override;
    const char* getKind() const override { return "CardinalSplineTo"; }
    const PointArray& getPoints() const { return _points; }
    // Position on the spline at t in [0, 1].
    static Vec2 positionAt(const PointArray& pts, float tension, float t);

protected:
    PointArray _points;
    float _tension = 0;
};

class Sequence : public ActionInterval {
public:
    template <class... A>
    static Sequence* create(A... actions) {
        // The cast gives mixed action types one element type. A nullptr argument also compiles and
        // lands in the list as a null entry.
        std::vector<FiniteTimeAction*> v{static_cast<FiniteTimeAction*>(actions)...};
        return createWithList(v);
    }
    // For a Vector argument this non-template overload wins over the template, which would
    // otherwise take the Vector as a single action.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    const char* getKind() const override { return "Sequence"; }

protected:
    // Plain pointers: the vector neither retains nor releases the children, so that is left to
    // creation and the destructor.
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    size_t _current = 0;
    // Needed beside _current, because index 0 alone cannot tell a first child that is running from
    // one not yet started.
    bool _currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        std::vector<FiniteTimeAction*> v{static_cast<FiniteTimeAction*>(actions)...};
        return createWithList(v);
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    const char* getKind() const override { return "Spawn"; }

protected:
    std::vector<FiniteTimeAction*> _actions;
    // One flag for each child, since children of different lengths end at different times within
    // the same run.
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // Overridden so that the end need not rest on the elapsed time alone, as it does for a plain
    // interval.
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    const char* getKind() const override { return "Repeat"; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

protected:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 1;
    unsigned int _count = 0;
    bool _innerRunning = false;
};

// Never reports itself done, so it runs until something stops or removes it. It overrides step and
// not update, as an endless run has no fraction of a duration to pass on.
class RepeatForever : public ActionInterval {
public:
    // An instant is rejected at compile time, because the parameter asks for an ActionInterval.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    const char* getKind() const override { return "RepeatForever"; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionInterval* _inner = nullptr;
    double _local = 0;
};

// Drives a finite action to local time (seconds) from its composite parent.
void driveChild(FiniteTimeAction* child, double localTime);

}  // namespace engine
