#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class HunshiDataManager;

// Presents the skills a party member newly learnt, one after another for
// kShowSeconds each, on an empty full-screen panel; closes itself once none is left.
class LearnNewSkillUILayer : public BaseUI {
    GAME_SINGLETON(LearnNewSkillUILayer);
    void onDestroyInstance() { remove(); }

public:
    static constexpr const char* kLayoutFile = "EmptyPanelUI.csb";
    static inline const ScreenLayout kScreen{"LearnNewSkillUILayer", kLayoutFile, {}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr float kShowSeconds = 2.0f;

    // The layer (built once); the caller adds it to a scene.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    // Only remembers the member.
    void show(HunshiDataManager* member) { _member = member; }
    // Adds a skill to the end of the queue of those waiting.
    void queueSkill(int skillKid) { _skillQueue.push_back(skillKid); }
    void showNewSkill(int skillKid);
    void checkNewSkillState();
    void replaceSkillCallBack(bool present, int skillKid);
    void hide() { destroyInstance(); }
    void sendSkillLearnEvent(HunshiDataManager*, int) {}

    HunshiDataManager* getMember() const { return _member; }
    const std::vector<int>& getSkillQueue() const { return _skillQueue; }

private:
    LearnNewSkillUILayer() = default;
    void popFront();

    HunshiDataManager* _member = nullptr;  // not held
    std::vector<int> _skillQueue;
};
