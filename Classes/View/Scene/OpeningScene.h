/*
 * The scene tracks its progress with a piece index and an over flag: actionOver only raises the
 * flag, and moving on is left to the touch handling.
 */
#pragma once
#include "View/UI/ScreenLayout.h"
#include "engine/CSLoader.h"
#include "engine/Node.h"

// The story introduction: pieces of one timeline, advanced by taps, then the field.
class OpeningScene : public engine::Scene {
public:
    static constexpr const char* kLayoutFile = "OpeningUI.csb";
    static inline const ScreenLayout kScreen{
        "OpeningScene", kLayoutFile, {"root_Panel", "Arrow_Sprite", "rightArrow_Sprite_9", "skip_Button"},
        {"animation0", "actionOver"}};
    // Same text as the last name in kScreen, so the two must change together.
    static constexpr const char* kOverEvent = "actionOver";
    static OpeningScene* create();
    bool init() override;
    std::string getKind() const override { return "OpeningScene"; }
    void playAction(int n);
    void littleFrameDone();
    void actionOver() { _isActionOver = true; }
    void rootPanelTouchedRespond();
    // Looks at neither _actionIndex nor _isActionOver, so a skip can leave in the middle of a
    // piece.
    void skipButtonRespond() { goVillage(); }
    void goVillage();
    int getActionIndex() const { return _actionIndex; }
    bool isActionOver() const { return _isActionOver; }

private:
    // Private, so other code gets its scene from create().
    OpeningScene() = default;
    int _actionIndex = 0;
    bool _isActionOver = false;
    bool _left = false;
    engine::Node* _arrowSprite = nullptr;
    engine::timeline::ActionTimeline* _actionTimeline = nullptr;
    engine::Node* _layout = nullptr;  // a child
};
