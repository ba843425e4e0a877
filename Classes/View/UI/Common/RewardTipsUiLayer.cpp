/*
 * Feeds queued rewards one by one to the base's notice loop and plays a sound with each.
 */
#include "View/UI/Common/RewardTipsUiLayer.h"

#include "Base/Util/SoundPlayer.h"
#include "Base/Util/VisibleRect.h"
#include "Data/Player/DropItemDataManager.h"

void RewardTipsUiLayer::showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, bool paid) {
    for (auto* d : drops) _drops.pushBack(d);
    if (_layer) return;
    // An empty list opens the root only for showRewardItemTip() to close it again.
    openRoot();
    _paid = paid;
    showRewardItemTip();
}

void RewardTipsUiLayer::showRewardItemTips(DropItemDataManager* drop) {
    if (drop) _drops.pushBack(drop);
    if (openRoot()) showRewardItemTip();
}

void RewardTipsUiLayer::showRewardItemTip() {
    if (_drops.empty()) {
        hideRewardItemTips();
        return;
    }
    const std::string text = _drops.at(0)->getDescription();
    showNotice(text, VisibleRect::bottom() + engine::Vec2(0, 200));
    // The reward on screen leaves the queue here, so getQueueSize() counts only those still
    // waiting.
    _drops.erase(0);
    SoundPlayer::getInstance()->playEffectMusic(_paid ? kPaidSound : kSound);
}
