/*
 * Works through the queue of new skills: a call to show one removes the front entry at once and
 * schedules a check for when its time is over, and a check that finds the queue empty destroys the
 * instance.
 */
#include "View/UI/Party/LearnNewSkillUILayer.h"

#include "engine/Action.h"

engine::Node* LearnNewSkillUILayer::createUiLayer() {
    if (!_layer) setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _layer->setCascadeOpacityEnabled(true);
    return _layer;
}

void LearnNewSkillUILayer::popFront() {
    if (!_skillQueue.empty()) _skillQueue.erase(_skillQueue.begin());
}

void LearnNewSkillUILayer::showNewSkill(int) {
    // Without a layer nothing would ever look at the queue again, so look now.
    if (!_layer) {
        popFront();
        checkNewSkillState();
        return;
    }
    // The delayed call tests this flag before it touches the object, which may be gone by then.
    std::weak_ptr<bool> alive = _alive;
    _layer->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                               engine::CallFunc::create([this, alive] {
                                                   if (alive.lock() && *alive.lock()) checkNewSkillState();
                                               })));
    popFront();
}

void LearnNewSkillUILayer::checkNewSkillState() {
    // hide() destroys this object, so no caller touches a member after this check.
    if (_skillQueue.empty()) hide();
}

void LearnNewSkillUILayer::replaceSkillCallBack(bool present, int skillKid) {
    if (present) {
        showNewSkill(skillKid);
        return;
    }
    popFront();
    checkNewSkillState();
}
