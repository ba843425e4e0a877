#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "Base/Util/SoundPlayerMedium.h"

// Every sound of the game: music and effects by file or by "Sound" row id,
// the story's sound commands and the player's switches.
class SoundPlayer : public SoundPlayerDelegate {
public:
    GAME_SINGLETON_MADE(SoundPlayer, new SoundPlayer(), (instance->init(), SoundPlayerMedium::getInstance()->setSoundPlayerDelegate(instance)));
    // Lets go of the click-sound bridge.
    void onDestroyInstance();

    ~SoundPlayer() override;
    void playEffectMusic(int soundId) override;
    virtual bool getIsSEEnable() const;
    virtual void setIsSEEnable(bool enable);

    bool init();

    // The file of a "Sound" row. The rows live in the tables above this layer,
    // so the start-up hands the lookup in (installSoundRows()).
    enum class SoundRow { Found, Missing, NotReadYet };
    using SoundFileLookup = std::function<SoundRow(int soundId, std::string& file)>;
    static void setSoundFileLookup(SoundFileLookup lookup);
    // The logo's toast and the title's clicks come before the tables are read:
    // those sounds wait, and play once the tables are in.
    void playHeldSounds();
    size_t heldSoundCount() const { return _held.size(); }

    void playBgMusic(const std::string& file, bool loop);
    void playBgMusic(int soundId, bool loop);
    void playBgMusic();
    void stopBgMusic();
    void pauseBgMusic();
    void resumeBgMusic();

    void playEffectMusic(const std::string& file);
    void stopEffectMusic(int soundId);
    void stopEffectMusic(const std::string& file);
    void setSoundEffectPlay(const std::string& file, unsigned int channel);
    void setSoundEffectStop(const std::string& file);

    // A story's sound command: keys "state", "soundid" and "loop".
    void playSound(const std::map<std::string, int>& command);
    void stopSound(const std::map<std::string, int>& command);

    bool getIsPlayBg() const;
    bool getIsPlayEffect() const;

    // Tests and the host: what the player remembers.
    const std::string& getBgMusicFile() const { return _bgFile; }
    bool isOverrideActive() const { return _overrideActive; }
    bool isMusicAllowed() const { return _musicAllowed; }
    const std::map<std::string, unsigned int>& getEffectChannels() const { return _effectChannels; }

private:
    SoundPlayer() = default;
    // The file of a "Sound" row; false (with a log line) when there is none.
    static bool soundFileOf(int soundId, std::string& file);
    static SoundRow lookUp(int soundId, std::string& file);

    struct HeldSound {
        int soundId;
        bool music;
        bool loop;
    };
    std::vector<HeldSound> _held;

    std::string _bgFile;
    bool _bgLoop = true;
    bool _overrideActive = false;
    std::string _overrideFile;
    bool _overrideLoop = false;
    bool _musicAllowed = true;
    bool _isSEEnable = true;
    std::map<std::string, unsigned int> _effectChannels;
};
