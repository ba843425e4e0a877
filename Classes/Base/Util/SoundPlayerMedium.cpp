#include "Base/Util/SoundPlayerMedium.h"

#include "engine/ui/Widget.h"

SoundPlayerMedium::~SoundPlayerMedium() { engine::safeRelease(_delegate); }

SoundPlayerDelegate* SoundPlayerMedium::getSoundPlayerDelegate() const { return _delegate; }

void SoundPlayerMedium::setSoundPlayerDelegate(SoundPlayerDelegate* delegate) {
    // Hooks may have been reset since this bridge was made.
    installWidgetHook();
    if (delegate == _delegate) return;
    if (delegate) delegate->retain();
    if (_delegate) _delegate->release();
    _delegate = delegate;
}

void SoundPlayerMedium::playEffectMusic(int soundId) {
    if (_delegate) _delegate->playEffectMusic(soundId);
}

void SoundPlayerMedium::installWidgetHook() {
    // Looks the bridge up on every click: a destroyed bridge must not be called.
    engine::ui::widgetHooks().clickSound = [](int soundId) {
        if (instance) instance->playEffectMusic(soundId);
    };
}
