#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class IArenaDataManager;

// The three pop-ups a story opens around an endless-arena run. Each answers
// the story's "closeui" with 1 (confirmed) or 0, after it has destroyed
// itself; the field scene's close request leaves it open.
class InfiniteArenaScreen : public BaseUI {
public:
    static constexpr const char* kTitleText = "title_Text";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kParticle = "challenge_Particle";
    static constexpr int kConfirmSound = 6007;
    static constexpr int kCloseSound = 6008;
    static constexpr int kZOrder = 26;

    // Nothing opens a screen without an arena: the bare layout of a confirmation.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int arenaId);
    void destroyUiLayer() override {}
    // Replaces a root left from before and shows the screen in the running scene.
    void show(int arenaId);
    virtual void initInfo() = 0;
    virtual void confirmButtonRespond() = 0;
    virtual void closeButtonRespond() = 0;
    int getArenaId() const { return _arenaId; }

protected:
    virtual const char* layoutFile() const = 0;
    virtual const char* secondButton() const { return kCloseButton; }
    // The arena's progress record (made at level 1 when the arena has none).
    IArenaDataManager* arena() const;
    void setText(const char* name, const std::string& text);
    void setLabel(const char* name, int value);
    // Sends the trail endlessly around the confirm button's border.
    void runParticleTrail();
    int _arenaId = 0;
};

class InfiniteArenaUILayer : public InfiniteArenaScreen {
    GAME_SINGLETON(InfiniteArenaUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "InfiniteArenaUI.csb";
    static inline const ScreenLayout kScreen{
        "InfiniteArenaUILayer", kLayoutFile,
        {kPopupPanelName, kTitleText, "rule_Text", "highestRank_BitmapFontLabel", "moneyIcon_Sprite",
         "costCount_BitmapFontLabel", kConfirmButton, kCloseButton, kParticle}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void initInfo() override;
    // Pays, records where the player stands, answers 1; short of money it
    // stays open beside the money-shortage prompt.
    void confirmButtonRespond() override;
    void closeButtonRespond() override;
    static void sendAddMoneyEvent(int moneyType, int amount);
    void showMoneyNotEnoughUILayer(int moneyType);

protected:
    const char* layoutFile() const override { return kLayoutFile; }

private:
    InfiniteArenaUILayer() = default;
};

class InfiniteArenaEnterConfirmUILayer : public InfiniteArenaScreen {
    GAME_SINGLETON(InfiniteArenaEnterConfirmUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "InfiniteArenaEnterConfirmUI.csb";
    static inline const ScreenLayout kScreen{
        "InfiniteArenaEnterConfirmUILayer", kLayoutFile,
        {kPopupPanelName, kTitleText, "titleRank_BitmapFontLabel", kConfirmButton, kCloseButton, kParticle}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void initInfo() override;
    void confirmButtonRespond() override;
    void closeButtonRespond() override;

protected:
    const char* layoutFile() const override { return kLayoutFile; }

private:
    InfiniteArenaEnterConfirmUILayer() = default;
};

class InfiniteArenaQuitConfirmUILayer : public InfiniteArenaScreen {
    GAME_SINGLETON(InfiniteArenaQuitConfirmUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "InfiniteArenaQuitConfirmUI.csb";
    static inline const ScreenLayout kScreen{"InfiniteArenaQuitConfirmUILayer", kLayoutFile,
                                             {kPopupPanelName, kTitleText, kConfirmButton, kCancelButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void initInfo() override;
    void confirmButtonRespond() override;
    void closeButtonRespond() override;
    // Ends the run: level 1, state 0; the highest level stays.
    void quit();

protected:
    const char* layoutFile() const override { return kLayoutFile; }
    const char* secondButton() const override { return kCancelButton; }

private:
    InfiniteArenaQuitConfirmUILayer() = default;
};
