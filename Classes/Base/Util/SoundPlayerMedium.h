#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// What the click-sound bridge hands sound ids to.
class SoundPlayerDelegate : public engine::Ref {
public:
    ~SoundPlayerDelegate() override = default;
    virtual void playEffectMusic(int soundId) = 0;
};

// Lets the widgets play their click sound without knowing the game's player.
class SoundPlayerMedium : public engine::Ref {
public:
    GAME_SINGLETON_MADE(SoundPlayerMedium, new SoundPlayerMedium(), installWidgetHook());

    ~SoundPlayerMedium() override;
    virtual SoundPlayerDelegate* getSoundPlayerDelegate() const;
    virtual void setSoundPlayerDelegate(SoundPlayerDelegate* delegate);

    void playEffectMusic(int soundId);
    // Points the widgets' click-sound hook at this bridge.
    static void installWidgetHook();

private:
    SoundPlayerMedium() = default;
    SoundPlayerDelegate* _delegate = nullptr;  // retained
};
