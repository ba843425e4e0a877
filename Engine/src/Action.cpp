/*
 * Runs actions that change a Node over time or at one moment. For an interval action, step() adds
 * up seconds and turns them into a progress t, which update() applies to the target; t is 1 at the
 * end. Sequence, Spawn, Repeat and RepeatForever retain their children and drive them through
 * driveChild() instead of the child's step(). startWithTarget() has to run before the first
 * update, because it sets _target and captures the start state. stop() sets _target to null, and
 * composites test for that after driving a child to learn that a callback stopped them.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// Tolerance in seconds when comparing clocks with durations. Summed float frame times can land
// just short of the end: 0.9999995 of a 1 second action already counts as finished.
constexpr double kEps = 1e-6;
// Gives the creation reference to the autorelease pool, so a caller that wants to keep the object
// must retain it, as the composites do with their children.
template <class T>
T* autoreleased(T* p) {
    p->autorelease();
    return p;
}
}  // namespace

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
}

// The update() methods test _target, so an update that arrives after stop() changes nothing.
void Action::stop() { _target = nullptr; }

// ---- interval

bool ActionInterval::initWithDuration(float d) {
    // A negative duration becomes 0, which step() treats as complete on its first call.
    _duration = d < 0 ? 0 : d;
    _elapsed = 0;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

// _elapsed is summed in double to keep long runs accurate; only the final t is narrowed to float.
void ActionInterval::step(float dt) {
    _firstTick = false;
    _elapsed += double(dt);
    double t = _duration <= 0 ? 1.0 : std::min(1.0, _elapsed / _duration);
    // Snaps to exactly 1 under the same test isDone() uses, so an action stepped to its end has
    // written its end value before it reports done.
    if (_elapsed + kEps >= _duration) t = 1.0;
    update(float(t));
}

// With a duration of 0 the clock test is true from the start; _firstTick keeps the action from
// reporting done before it has been stepped once.
bool ActionInterval::isDone() const { return !_firstTick && _elapsed + kEps >= _duration; }

// Takes the place of step() for a child inside a composite. local is the time in seconds since the
// child started: 0.2 in a child of 0.5 seconds gives t = 0.4. A zero-length child gets t = 1
// straight away.
void driveChild(FiniteTimeAction* child, double local) {
    double d = child->getDuration();
    // The child's clock is set before its update because Repeat::update() works from _elapsed, not
    // only from t.
    child->setElapsedFromParent(std::min(local, d));
    double t = d <= 0 ? 1.0 : std::min(1.0, std::max(0.0, local / d));
    if (local + kEps >= d) t = 1.0;
    child->update(float(t));
}

// ---- instants

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

// Runs execute() once per start, however many updates follow. _done is set first, so an update
// triggered from inside execute() does not run it again; startWithTarget() clears it, which lets a
// Repeat fire the same instant every round.
void ActionInstant::update(float) {
    if (_done) return;
    _done = true;
    execute();
}

CallFunc* CallFunc::create(const std::function<void()>& fn) {
    auto* a = new CallFunc();
    a->_fn = fn;
    return autoreleased(a);
}
void CallFunc::execute() {
    if (!_fn) return;
    // Kept alive, with its function, through a call that lets go of it: cheaper
    // than copying the function (and what it holds) on every call.
    RefGuard keepTarget(_target);
    RefGuard keepSelf(this);
    _fn();
}
// The copy goes through create() and takes over only the function, not the target or the progress.
CallFunc* CallFunc::clone() const { return create(_fn); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
    auto* a = new CallFuncN();
    a->_fn = fn;
    return autoreleased(a);
}
void CallFuncN::execute() {
    if (!_fn) return;
    // The callback may stop this action and so clear _target; the local pointer keeps naming the
    // node that is guarded and passed on.
    Node* t = _target;
    RefGuard keepTarget(t);
    RefGuard keepSelf(this);
    _fn(t);
}
CallFuncN* CallFuncN::clone() const { return create(_fn); }

Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() { if (_target) _target->setVisible(true); }
ActionInstant* Show::reverse() const { return Hide::create(); }
Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() { if (_target) _target->setVisible(false); }
ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return autoreleased(a);
}
void RemoveSelf::execute() {
    if (!_target) return;
    // Leaving the parent can drop the last reference to the node while its own method is still
    // running, so one is held until the call returns.
    RefGuard keep(_target);
    _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& p) {
    auto* a = new Place();
    a->_pos = p;
    return autoreleased(a);
}
void Place::execute() { if (_target) _target->setPosition(_pos); }

// ---- simple intervals

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleased(a);
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d, delta);
    return autoreleased(a);
}
bool MoveBy::initWithDuration(float d, const Vec2& delta) {
    ActionInterval::initWithDuration(d);
    _positionDelta = delta;
    return true;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
    // Has to go back to 0 on each start; otherwise a second round in a Repeat would begin with a
    // step back from t = 1.
    _previousT = 0;
}
// Adds only the share of the delta gained since the last call. With a delta of 100 in x, going
// from t = 0.25 to 0.75 moves the node by 50. A position change made elsewhere between two updates
// is kept.
void MoveBy::update(float t) {
    if (!_target) return;
    // Incremental, so several moves on one node add up.
    Vec2 step = _positionDelta * (t - _previousT);
    _previousT = t;
    _target->setPosition(_target->getPosition() + step);
    _previousPosition = _target->getPosition();
}

MoveTo* MoveTo::create(float d, const Vec2& p) {
    auto* a = new MoveTo();
    // The delta is zero for now; the distance is only known once the start position is, in
    // startWithTarget().
    a->initWithDuration(d, Vec2());
    a->_endPosition = p;
    return autoreleased(a);
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Computed anew on each start, so a reused action heads for _endPosition from wherever the
    // node then stands. update() still adds steps, so another move running at the same time shifts
    // the place of arrival.
    _positionDelta = _endPosition - target->getPosition();
}

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->_endX = sx;
    a->_endY = sy;
    return autoreleased(a);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_startX + (_endX - _startX) * t);
    _target->setScaleY(_startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->_byX = sx;
    a->_byY = sy;
    return autoreleased(a);
}
// The base class must capture the start scale first, because the end is derived from it: from 2
// with a factor of 1.5 the end is 3. Each restart multiplies the scale reached by then.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

RotateTo* RotateTo::create(float d, float angle) {
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->_end = angle;
    return autoreleased(a);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // A plain difference with no search for the shorter way round: from 350 to 10 the delta is
    // -340.
    _delta = _end - _start;
}
void RotateTo::update(float t) { if (_target) _target->setRotation(_start + _delta * t); }

RotateBy* RotateBy::create(float d, float angle) {
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->_delta = angle;
    return autoreleased(a);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}
// Writes an absolute angle from the captured start, so of two rotations running on one node the
// later write wins; they don't add up as moves do.
void RotateBy::update(float t) { if (_target) _target->setRotation(_start + _delta * t); }

FadeTo* FadeTo::create(float d, uint8_t o) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->_to = o;
    return autoreleased(a);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounds to the nearest step rather than cutting off: 0 to 255 at t = 0.5 gives 127.5, stored
    // as 128.
    if (_target) _target->setOpacity(uint8_t(std::lround(_from + (float(_to) - float(_from)) * t)));
}
FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d);
    a->_to = 255;
    return autoreleased(a);
}
// Fades to 0 from the opacity found when the reversed action starts; the value before this fade in
// is not remembered.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }
FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d);
    a->_to = 0;
    return autoreleased(a);
}
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->_to = Color3B(r, g, b);
    return autoreleased(a);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintTo::update(float t) {
    if (!_target) return;
    // Blends one colour channel, in float so that it can go down as well as up: 200 to 100 at t =
    // 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - float(a)) * t)); };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

Blink* Blink::create(float d, int times) {
    auto* a = new Blink();
    a->initWithDuration(d);
    // At least one blink, because update() divides by _times.
    a->_times = times < 1 ? 1 : times;
    return autoreleased(a);
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}
// Splits the run into _times slices, hidden in the first half of each and visible in the second.
// With 2 blinks a slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
void Blink::update(float t) {
    if (!_target) return;
    float slice = 1.0f / _times;
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // The last update may leave the node hidden, so the visibility from the start is put back.
    // This has to come before the base stop(), which clears _target.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

CardinalSplineTo* CardinalSplineTo::create(float d, const PointArray& points, float tension) {
    auto* a = new CardinalSplineTo();
    a->initWithDuration(d);
    a->_points = points;
    a->_tension = tension;
    return autoreleased(a);
}

// Finds the point at t on a cardinal spline through pts, giving each of the n - 1 segments an
// equal share of t. p is the segment and u the position inside it: with 5 points, t = 0.625 gives
// 2.5, so p = 2 and u = 0.5, halfway from the third point to the fourth.
Vec2 CardinalSplineTo::positionAt(const PointArray& pts, float tension, float t) {
    if (pts.empty()) return Vec2();
    int n = int(pts.size());
    if (n == 1) return pts[0];
    int p;
    float u;
    if (t >= 1) {
        // With u = 0 the weight b1 is 1 and the others are 0, so the path ends exactly on the last
        // point.
        p = n - 1;
        u = 0;
    } else {
        p = int(std::floor(t * (n - 1)));
        u = t * (n - 1) - p;
    }
    // The curve needs a neighbour on both sides of a segment; clamping the index lets the first
    // and last points stand in for neighbours that don't exist.
    auto at = [&](int i) { return pts[std::min(std::max(i, 0), n - 1)]; };
    Vec2 P0 = at(p - 1), P1 = at(p), P2 = at(p + 1), P3 = at(p + 2);
    // s scales the tangents at the points. Tension 0 gives s = 0.5, a Catmull-Rom curve; tension 1
    // gives s = 0, and the path runs straight from point to point. The four weights add up to 1
    // for any s and u.
    float s = (1 - tension) / 2;
    float u2 = u * u, u3 = u2 * u;
    float b0 = -s * u3 + 2 * s * u2 - s * u;
    float b1 = (2 - s) * u3 + (s - 3) * u2 + 1;
    float b2 = (s - 2) * u3 + (3 - 2 * s) * u2 + s * u;
    float b3 = s * u3 - s * u2;
    return Vec2(P0.x * b0 + P1.x * b1 + P2.x * b2 + P3.x * b3, P0.y * b0 + P1.y * b1 + P2.y * b2 + P3.y * b3);
}

void CardinalSplineTo::update(float t) {
    if (_target) _target->setPosition(positionAt(_points, _tension, t));
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    PointArray r(_points.rbegin(), _points.rend());
    return create(_duration, r, _tension);
}

// ---- composites

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> v;
    for (auto* a : actions) v.push_back(a);
    return createWithList(v);
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0;
    for (auto* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        s->_starts.push_back(total);
        total += a->getDuration();
    }
    s->initWithDuration(float(total));
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (auto* a : _actions) a->release();
}

// No child is started here. update() starts each one when its turn comes, so that it captures the
// state its predecessors left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

// A single call can finish several children. With children of 1 and 2 seconds, a jump from 0.5 to
// 1.5 completes the first, starts the second and drives it at local time 0.5.
void Sequence::update(float t) {
    if (!_target) return;
    double time = _duration <= 0 ? 0 : double(t) * _duration;
    if (t >= 1) time = _duration;
    // A child's callback may let go of the last outside reference to this sequence; the guard
    // keeps its members valid until the loop returns.
    RefGuard keep(this);
    Node* target = _target;
    while (_current < _actions.size()) {
        FiniteTimeAction* child = _actions[_current];
        if (!_currentStarted) {
            child->startWithTarget(target);
            _currentStarted = true;
        }
        double local = time - _starts[_current];
        bool ends = local + kEps >= child->getDuration();
        // At t = 1 the remaining children are run to their ends even if the float total rounded
        // slightly below the sum of their times.
        if (!ends && t < 1) {
            driveChild(child, local);
            return;
        }
        // The child gets its full duration, so its end value is written however far the frame
        // overshot.
        driveChild(child, child->getDuration());
        if (!_target) return;  // stopped from inside the child
        child->stop();
        ++_current;
        _currentStarted = false;
    }
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped in update() and later
    // ones have not been started.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> v;
    for (auto* a : _actions) v.push_back(a->clone());
    return createWithList(v);
}

// Plays the reversed children in the opposite order. A child whose reverse() returns null is left
// out, which shortens the result by its duration.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> v;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (r) v.push_back(r);
    }
    return createWithList(v);
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float d = 0;
    for (auto* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        // The longest child sets the length of the whole.
        d = std::max(d, a->getDuration());
    }
    s->initWithDuration(d);
    return autoreleased(s);
}

Spawn::~Spawn() {
    for (auto* a : _actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // Unlike in a Sequence, the children start together, before any of them is updated.
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::update(float t) {
    if (!_target) return;
    RefGuard keep(this);
    double time = t >= 1 ? _duration : double(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        // A short child ends on its own time. With children of 1 and 3 seconds, the first update
        // at or past 1 second gives the first child its end value, stops it and flags it, and
        // later updates pass over it.
        if (time + kEps >= a->getDuration() || t >= 1) {
            driveChild(a, a->getDuration());
            if (!_target) return;
            a->stop();
            _finished[i] = true;
        } else {
            driveChild(a, time);
            if (!_target) return;
        }
    }
}

void Spawn::stop() {
    // Finished children were already stopped in update(). The size test covers a Spawn that was
    // never started, whose _finished is still empty.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> v;
    for (auto* a : _actions) v.push_back(a->clone());
    return createWithList(v);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> v;
    for (auto* a : _actions)
        if (auto* r = a->reverse()) v.push_back(r);
    return createWithList(v);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->_inner = action;
    r->_times = times;
    // Multiplied in double and narrowed once, to lose as little as possible with large counts.
    r->initWithDuration(float(double(action->getDuration()) * times));
    return autoreleased(r);
}

Repeat::~Repeat() { safeRelease(_inner); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _count = 0;
    _inner->startWithTarget(target);
    _innerRunning = true;
}

// The count of finished rounds decides as well, so rounding in the float total cannot keep a
// completed repeat alive.
bool Repeat::isDone() const { return _count >= _times || ActionInterval::isDone(); }

void Repeat::update(float t) {
    if (!_target) return;
    RefGuard keep(this);
    Node* target = _target;
    double d = _inner->getDuration();
    // Time since start, in seconds, taken from the own clock (t loses precision for long repeats).
    double time = t >= 1 ? double(d) * _times : _elapsed;
    // Catches up on rounds that ended since the last call. With rounds of 0.5 seconds, one done
    // and 1.2 on the clock, local is 0.7, so round two ends; local then becomes 0.2 and round
    // three is driven to t = 0.4.
    while (_count < _times) {
        double loopStart = d * _count;
        double local = time - loopStart;
        if (local + kEps >= d) {
            if (!_innerRunning) {
                _inner->startWithTarget(target);
                _innerRunning = true;
            }
            driveChild(_inner, d);
            if (!_target) return;
            _inner->stop();
            _innerRunning = false;
            ++_count;
            // The next round starts at once, but not after the last, which leaves the inner action
            // stopped.
            if (_count < _times) {
                _inner->startWithTarget(target);
                _innerRunning = true;
            }
            continue;
        }
        if (!_innerRunning) {
            _inner->startWithTarget(target);
            _innerRunning = true;
        }
        // A round may end up to kEps early, which makes the next local time slightly negative; it
        // is raised to 0.
        driveChild(_inner, std::max(0.0, local));
        return;
    }
}

void Repeat::stop() {
    // The flag avoids a second stop() on an inner action that update() has already stopped after
    // its last round.
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// The inner action is cloned too, because it holds run state that two repeats cannot share.
Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }
Repeat* Repeat::reverse() const {
    auto* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->_inner = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() { safeRelease(_inner); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _local = 0;
    _inner->startWithTarget(target);
}

// Replaces step() itself, since an endless action has no total duration from which to compute a t.
void RepeatForever::step(float dt) {
    if (!_target) return;
    RefGuard keep(this);
    Node* target = _target;
    _firstTick = false;
    _elapsed += dt;
    double d = _inner->getDuration();
    // Without this branch the loop below would never end, as subtracting a duration of 0 leaves
    // _local unchanged.
    if (d <= 0) {
        // A zero-length body runs once per pass.
        driveChild(_inner, 0);
        if (!_target) return;
        _inner->stop();
        _inner->startWithTarget(target);
        return;
    }
    _local += dt;
    // Whole rounds are taken off and the rest is carried over, so the rhythm does not drift with
    // the frame rate. With rounds of 0.5 seconds, _local at 0.4 and a dt of 0.8, two rounds finish
    // and 0.2 remains.
    while (_local + kEps >= d) {
        driveChild(_inner, d);
        // A callback stopped this action, and stop() has already stopped the inner one; going on
        // would start it again.
        if (!_target) return;
        _inner->stop();
        _local -= d;
        // A round that ended within kEps of its time would leave a tiny negative rest.
        if (_local < 0) _local = 0;
        _inner->startWithTarget(target);
    }
    driveChild(_inner, _local);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }
RepeatForever* RepeatForever::reverse() const {
    auto* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
