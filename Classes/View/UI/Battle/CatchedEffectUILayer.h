#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class HunshiDataManager;

// The least new-member reveal until its own screen exists: the member's head
// and name with a confirm button, which resumes the music, closes the reveal
// and posts CatchEffectDoneEvent. A second show replaces the first.
class CatchedEffectUILayer : public BaseUI {
    GAME_SINGLETON(CatchedEffectUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "CatchedEffectUI.csb";
    static inline const ScreenLayout kScreen{"CatchedEffectUILayer", kLayoutFile,
                                             {kPopupPanelName, "confirm_Button", "head_Image", "name_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;

    void show(HunshiDataManager* member);
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(HunshiDataManager* member);
    void destroyUiLayer() override { destroyInstance(); }
    void confirmButtonRespond();
    int getShownUid() const { return _shownUid; }

private:
    CatchedEffectUILayer() = default;
    int _shownUid = 0;
};
