/*
 * Counts a label's number up or down to a target through a repeated action on the label.
 * scrollToNum reads the shown number, works out step size and count, and starts the roll; each
 * step calls increaseNum, and finishChangeCall then sets the exact target and tells the delegate.
 * The actions capture this helper, so it has to live as long as the roll, and its destructor stops
 * the roll.
 */
#include "Base/Util/LabelScrollHelper.h"

#include <cstdlib>
#include <new>
#include <string>

#include "engine/Action.h"

LabelScrollHelper* LabelScrollHelper::create(engine::ui::TextBMFont* label, LabelScrollHelperDelegate* delegate) {
    auto* h = new (std::nothrow) LabelScrollHelper(label, delegate);
    if (!h) return nullptr;
    h->autorelease();
    return h;
}

LabelScrollHelper::LabelScrollHelper(engine::ui::TextBMFont* label, LabelScrollHelperDelegate* delegate)
    : _label(label), _delegate(delegate) {
    engine::safeRetain(_label);
}

LabelScrollHelper::~LabelScrollHelper() {
    // The roll calls back into this helper; it must not outlive it.
    if (_label) _label->stopActionByTag(kRollActionTag);
    engine::safeRelease(_label);
}

LabelScrollHelperDelegate* LabelScrollHelper::getDelegate() const { return _delegate; }
// The delegate is not retained, so one that goes away before the helper has to be replaced or set
// to null here.
void LabelScrollHelper::setDelegate(LabelScrollHelperDelegate* delegate) { _delegate = delegate; }

void LabelScrollHelper::scrollToNum(int number) {
    if (!_label) return;
    if (!_label->isRunning()) {
        _label->setString(std::to_string(number));
        return;
    }
    _label->stopAllActions();
    // atoi stops at the percent sign, so "45%" gives 45 and a roll cut short goes on from the
    // number shown.
    _currentNum = std::atoi(_label->getString().c_str());
    _targetNum = number;
    int distance = std::abs(_targetNum - _currentNum);
    _stepCount = 30;
    // Rounds down, so the steps never pass the target: from 0 to 100 it takes 30 steps of 3 to
    // reach 90, and finishChangeCall sets 100. A distance of 12 gives step 0, which becomes 12
    // steps of 1.
    _step = distance / 30;
    if (_step == 0) {
        _step = 1;
        _stepCount = distance;
    }
    if (_targetNum == _currentNum) {
        _label->setString(std::to_string(number) + "%");
        return;
    }
    auto* one = engine::Sequence::create(engine::CallFunc::create([this] { increaseNum(); }),
                                         engine::DelayTime::create(0.05f));
    auto* roll = engine::Sequence::create(engine::Repeat::create(one, unsigned(_stepCount)),
                                          engine::CallFunc::create([this] { finishChangeCall(); }));
    roll->setTag(kRollActionTag);
    _label->runAction(roll);
}

void LabelScrollHelper::increaseNum() {
    _currentNum += _currentNum < _targetNum ? _step : -_step;
    changeLabelNum(_currentNum);
}

void LabelScrollHelper::changeLabelNum(int number) {
    _label->setString(std::to_string(number) + "%");
    if (_delegate) _delegate->onLabelNumChanged(number);
}

void LabelScrollHelper::finishChangeCall() {
    changeLabelNum(_targetNum);
    if (_delegate) _delegate->onLabelScrollDone(this, _label);
}
