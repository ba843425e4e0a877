/*
 * Declares the reward queue that plugs into the base's notice loop through next() and dropQueue().
 * Rewards may be added at any time; the first opens the root and later ones wait their turn.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "Data/Player/DropItemDataManager.h"
#include "View/UI/Common/NoticeQueueUiLayer.h"
#include "engine/Vector.h"

// One line per reward handed out, near the bottom of the screen, with a sound
// (paid goods their own).
class RewardTipsUiLayer : public NoticeQueueUiLayer {
public:
    GAME_SINGLETON(RewardTipsUiLayer);
    void showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, bool paid);
    void showRewardItemTips(DropItemDataManager* drop);
    void showRewardItemTip();
    void hideRewardItemTips() { closeRoot(); }
    size_t getQueueSize() const { return _drops.size(); }

    static inline const ScreenLayout kScreen{"RewardTipsUiLayer", "TipsUiNode.csb", {"tip_Text", "bg_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kSound = 6011;
    static constexpr int kPaidSound = 6012;

private:
    RewardTipsUiLayer() = default;
    // Called by the base when a notice has faded; with nothing left to show, this closes the root.
    void next() override { showRewardItemTip(); }
    // Called by closeRoot(), so a starting story also discards unseen rewards.
    void dropQueue() override { _drops.clear(); }
    engine::Vector<DropItemDataManager*> _drops;
    bool _paid = false;
};
