/*
 * Runs a tagged action on the bar that calls increase() a fixed number of times and then done().
 * scrollToPercent() works out the step count and size from the bar's present percent, and
 * increateAction() starts the run. The running value counts on past 100 while the bar gets a
 * wrapped one; the delegate is not retained, so it has to outlive the run.
 */
#include "View/UI/LoadingBarScrollHelper.h"

#include <cmath>

#include "engine/Action.h"

LoadingBarScrollHelper::LoadingBarScrollHelper(engine::ui::LoadingBar* bar,
                                               LoadingBarScrollHelperrDelegate* delegate, int scrollType)
    : _scrollType(scrollType), _delegate(delegate), _bar(bar) {
    engine::safeRetain(_bar);
}

LoadingBarScrollHelper::~LoadingBarScrollHelper() {
    // The run calls back into this helper, so it must not outlive it.
    if (_bar) _bar->stopAllActionsByTag(kRunActionTag);
    engine::safeRelease(_bar);
}

int LoadingBarScrollHelper::getScrollType() const { return _scrollType; }
void LoadingBarScrollHelper::setScrollType(int type) { _scrollType = type; }
bool LoadingBarScrollHelper::getChangeColor() const { return _changeColor; }
void LoadingBarScrollHelper::setChangeColor(bool change) { _changeColor = change; }
engine::ui::LoadingBar* LoadingBarScrollHelper::getLoadingBar() const { return _bar; }

void LoadingBarScrollHelper::setLoadingBar(engine::ui::LoadingBar* bar) {
    if (bar == _bar) return;
    if (_bar) _bar->stopAllActionsByTag(kRunActionTag);
    // The new bar is retained before the old one is released. A run on the old bar has been
    // stopped by now and does not resume on the new one.
    engine::safeRetain(bar);
    engine::safeRelease(_bar);
    _bar = bar;
}

int LoadingBarScrollHelper::stepCountFor(float percent) {
    // Each further hundred adds three quarters of the steps the one before did.
    int count = 25;
    int term = 25;
    int hundreds = int(percent / 100);
    for (int i = 0; i < hundreds && term > 0; ++i) {
        // Truncated each round: 250 gives 25 + 18 + 13 = 56 steps. The term shrinks to 0 in the
        // end, so the count stays at 81 from 800 upwards.
        term = int(term * 0.75f);
        count += term;
    }
    return count;
}

void LoadingBarScrollHelper::scrollToPercent(float percent) {
    if (!_bar) return;
    _stepCount = stepCountFor(percent);
    _bar->stopAllActions();
    _target = int(percent);
    // The start is what the bar shows, so a run cut short continues from the wrapped percent. From
    // 20 to 250 the step is 230 / 56, about 4.1.
    _currentValue = _bar->getPercent();
    _stepSize = std::abs(percent - _currentValue) / float(_stepCount);
    increateAction();
}

void LoadingBarScrollHelper::increateAction() {
    auto* step = engine::Sequence::create(engine::CallFunc::create([this] { increase(); }),
                                          engine::DelayTime::create(kStepInterval));
    auto* run = engine::Sequence::create(engine::Repeat::create(step, unsigned(_stepCount)),
                                         engine::CallFunc::create([this] { done(); }));
    run->setTag(kRunActionTag);
    _bar->runAction(run);
}

void LoadingBarScrollHelper::increase() {
    changeColor();
    if (_currentValue < float(_target))
        _currentValue += _stepSize;
    else
        _currentValue -= _stepSize;
    int v = int(_currentValue);
    int shown;
    // The types differ just past a full bar: at 100.4 type 0 still shows 100, the others already
    // show 0.
    if (_scrollType == 0)
        shown = v == 100 ? 100 : v % 100;
    else
        shown = _currentValue == 100.0f ? 100 : v % 100;
    _bar->setPercent(float(shown));
    if (_delegate) _delegate->onExecutePerRound(v);
}

void LoadingBarScrollHelper::done() {
    // Float rounding can leave the last step beside the target, so the end value is set outright.
    // A target of 100 shows full, 200 shows 0.
    _bar->setPercent(float(_target == 100 ? 100 : _target % 100));
    if (_delegate) _delegate->onExecutePerDone();
}

void LoadingBarScrollHelper::changeColor() {
    if (!_changeColor || !_bar) return;
    // Judged by the unwrapped value before this step moves it, so past 100 the bar stays green.
    // Exactly 50 falls into the next band.
    if (_currentValue > 50)
        _bar->setColor(engine::Color3B(38, 183, 62));
    else if (_currentValue > 30)
        _bar->setColor(engine::Color3B(244, 182, 13));
    else if (_currentValue > 20)
        _bar->setColor(engine::Color3B(244, 121, 1));
    else if (_currentValue >= 0)
        _bar->setColor(engine::Color3B(228, 40, 38));
}
