/*
 * Turns sound requests into calls on the audio engine. A request by id goes through an installed
 * lookup that gives its file; when the lookup answers NotReadYet, the request is held and
 * playHeldSounds() sends it round again. Wanted music is remembered even while a switch silences
 * it, and a story track can stand in front of it. Effects keep one channel per file, which is how
 * a later stop finds them. playSound() drives the same methods from a command map.
 */
#include "Base/Util/SoundPlayer.h"

#include <algorithm>

#include "Base/Util/GameSetDataManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace {
engine::audio::AudioEngine* audio() { return engine::audio::AudioEngine::getInstance(); }

// Built on first use and kept outside the player, so a lookup can be installed before a player
// exists and outlasts its destruction.
SoundPlayer::SoundFileLookup& soundFileLookup() {
    static SoundPlayer::SoundFileLookup lookup;
    return lookup;
}

int readKey(const std::map<std::string, int>& command, const char* key, int fallback) {
    auto it = command.find(key);
    return it == command.end() ? fallback : it->second;
}
}  // namespace

void SoundPlayer::onDestroyInstance() {
    // Clicks must not reach a player that is gone.
    if (SoundPlayerMedium::isInstance() && SoundPlayerMedium::getInstance()->getSoundPlayerDelegate() == this)
        SoundPlayerMedium::getInstance()->setSoundPlayerDelegate(nullptr);
}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::init() { return true; }

void SoundPlayer::setSoundFileLookup(SoundFileLookup lookup) { soundFileLookup() = std::move(lookup); }

SoundPlayer::SoundRow SoundPlayer::lookUp(int soundId, std::string& file) {
    const SoundFileLookup& lookup = soundFileLookup();
    if (!lookup) {
        engine::log("SoundPlayer: no \"Sound\" rows to look %d up in, nothing played", soundId);
        // Without a lookup the answer is Missing, not NotReadYet, so the request is dropped
        // instead of held.
        return SoundRow::Missing;
    }
    return lookup(soundId, file);  // the lookup tells why it found nothing
}

// NotReadYet counts as false here too, so a caller that needs to hold the request has to use
// lookUp() itself.
bool SoundPlayer::soundFileOf(int soundId, std::string& file) { return lookUp(soundId, file) == SoundRow::Found; }

void SoundPlayer::playHeldSounds() {
    std::vector<HeldSound> held;
    // The calls below erase from and add to _held, so the loop walks a swapped-out copy. A sound
    // that is still NotReadYet lands in _held again for the next call.
    held.swap(_held);
    for (const HeldSound& sound : held) {
        if (sound.music)
            playBgMusic(sound.soundId, sound.loop);
        else
            playEffectMusic(sound.soundId);
    }
}

void SoundPlayer::playBgMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    // Music asked later than a held one is the music to hear.
    _held.erase(std::remove_if(_held.begin(), _held.end(), [](const HeldSound& s) { return s.music; }), _held.end());
    // Remembered before the switches are checked, so playBgMusic() can start it once music is on
    // again. That overload passes _bgFile itself as the file, and the self-assignment leaves it
    // unchanged.
    _bgFile = file;
    _bgLoop = loop;
    if (!getIsPlayBg() || !_musicAllowed) return;
    // While a story track is in front, asking for other music starts the story's file; the new one
    // just waits in _bgFile.
    if (_overrideActive)
        audio()->playBackgroundMusic(_overrideFile, _overrideLoop);
    else
        audio()->playBackgroundMusic(_bgFile, _bgLoop);
}

void SoundPlayer::playBgMusic(int soundId, bool loop) {
    std::string file;
    SoundRow row = lookUp(soundId, file);
    if (row == SoundRow::Found) {
        playBgMusic(file, loop);
    } else if (row == SoundRow::NotReadYet) {
        // At most one music request waits: if 5 and then 7 are asked before the tables are in, 7
        // replaces 5.
        _held.erase(std::remove_if(_held.begin(), _held.end(), [](const HeldSound& s) { return s.music; }),
                    _held.end());
        _held.push_back({soundId, true, loop});
    }
}

void SoundPlayer::playBgMusic() {
    if (getIsPlayBg()) playBgMusic(_bgFile, _bgLoop);
}

void SoundPlayer::stopBgMusic() { audio()->stopBackgroundMusic(false); }
void SoundPlayer::pauseBgMusic() { audio()->pauseBackgroundMusic(); }
void SoundPlayer::resumeBgMusic() { audio()->resumeBackgroundMusic(); }

void SoundPlayer::playEffectMusic(int soundId) {
    if (!getIsPlayEffect() || soundId == 0) return;
    std::string file;
    SoundRow row = lookUp(soundId, file);
    if (row == SoundRow::Found) {
        playEffectMusic(file);
    } else if (row == SoundRow::NotReadYet) {
        // The same effect asked twice while waiting plays once.
        for (const HeldSound& s : _held)
            if (!s.music && s.soundId == soundId) return;
        _held.push_back({soundId, false, false});
    }
}

void SoundPlayer::playEffectMusic(const std::string& file) {
    if (!getIsPlayEffect() || file.empty()) return;
    // The map has room for one channel per file, so the earlier one is stopped before its number
    // is overwritten.
    stopEffectMusic(file);
    unsigned int channel = audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    setSoundEffectPlay(file, channel);
}

void SoundPlayer::stopEffectMusic(int soundId) {
    if (!getIsPlayEffect() || soundId == 0) return;
    // Also drops a waiting request, or the effect would start after it had been stopped.
    _held.erase(std::remove_if(_held.begin(), _held.end(),
                               [soundId](const HeldSound& s) { return !s.music && s.soundId == soundId; }),
                _held.end());
    std::string file;
    if (soundFileOf(soundId, file)) stopEffectMusic(file);
}

void SoundPlayer::stopEffectMusic(const std::string& file) {
    auto it = _effectChannels.find(file);
    if (it == _effectChannels.end()) return;
    audio()->stopEffect(it->second);
    _effectChannels.erase(it);
}

void SoundPlayer::setSoundEffectPlay(const std::string& file, unsigned int channel) {
    if (file.empty()) return;
    _effectChannels[file] = channel;
}

// Forgets the channel without touching the audio engine; stopEffectMusic() is the one that
// silences it.
void SoundPlayer::setSoundEffectStop(const std::string& file) {
    if (file.empty()) return;
    _effectChannels.erase(file);
}

void SoundPlayer::playSound(const std::map<std::string, int>& command) {
    if (command.empty()) return;
    // Missing keys fall back to state 0, sound 0 and loop 1, so {"soundid": 12} plays effect 12
    // once.
    int state = readKey(command, "state", 0);
    int soundId = readKey(command, "soundid", 0);
    int loop = readKey(command, "loop", 1);
    switch (state) {
        case 0: playEffectMusic(soundId); break;
        case 1: stopBgMusic(); break;
        case 2:
            // Cleared before the restart, because playBgMusic() would otherwise pick the story's
            // file again.
            _overrideActive = false;
            stopBgMusic();
            playBgMusic();
            break;
        case 3: pauseBgMusic(); break;
        case 4: resumeBgMusic(); break;
        case 5: {
            _overrideActive = true;
            std::string file;
            if (soundFileOf(soundId, file)) _overrideFile = file;
            _overrideLoop = loop != 0;
            // A story's own track plays whatever the switches say.
            if (!_overrideFile.empty()) {
                stopBgMusic();
                audio()->playBackgroundMusic(_overrideFile, _overrideLoop);
            }
            break;
        }
        // Just lowers the flag: the running track goes on until music is next started, while state
        // 2 switches back at once.
        case 6: _overrideActive = false; break;
        // Blocks later starts through playBgMusic() but does not stop what is playing; state 5
        // does not look at this flag.
        case 7: _musicAllowed = false; break;
        case 8: _musicAllowed = true; break;
        case 9: playBgMusic(soundId, loop != 0); break;
        default: break;
    }
}

void SoundPlayer::stopSound(const std::map<std::string, int>& command) {
    int state = readKey(command, "state", 0);
    int soundId = readKey(command, "soundid", 0);
    int loop = readKey(command, "loop", 1);
    // Since loop falls back to 1, a stop has to say loop 0: {"soundid": 12, "loop": 0} stops
    // effect 12.
    if (state == 0 && loop == 0) stopEffectMusic(soundId);
}

bool SoundPlayer::getIsPlayBg() const { return GameSetDataManager::getInstance()->getIsPlayBg(); }

bool SoundPlayer::getIsPlayEffect() const {
    if (!_isSEEnable) return false;
    return GameSetDataManager::getInstance()->getIsPlayEffect();
}

bool SoundPlayer::getIsSEEnable() const { return _isSEEnable; }
void SoundPlayer::setIsSEEnable(bool enable) { _isSEEnable = enable; }
