/*
 * Keeps the state a player would report, made up of the current music, the effect channels and the
 * volumes, in plain fields that the getters read back. Calls can be noted as text lines in a log.
 * Getters that return references point into the shared instance, so those references end with
 * destroyInstance.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace audio {

// Recording stand-in for the audio engine: state plus a call log; files are
// neither read nor checked.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // An empty file name stands for no music. Paused music gives false here although currentMusic
    // still names it.
    bool isBackgroundMusicPlaying() const { return !_music.empty() && !_musicPaused; }
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    const std::string& currentMusic() const { return _music; }
    bool isMusicLooping() const { return _musicLoop; }
    bool isMusicPaused() const { return _musicPaused; }

    // Channel ids 1, 2, 3 ..., never 0.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return _effectsVolume; }
    // Playing channels and their files.
    const std::map<unsigned int, std::string>& playingEffects() const { return _effects; }
    bool effectsPaused() const { return _effectsPaused; }

    // This is the live log, not a copy, so clearCallLog also empties what a caller sees through
    // it.
    const std::vector<std::string>& callLog() const { return _log; }
    void clearCallLog() { _log.clear(); }

private:
    void record(const std::string& line) { _log.push_back(line); }
    std::string _music;
    // One pause flag covers all effect channels; there is none per channel.
    bool _musicLoop = false, _musicPaused = false, _effectsPaused = false;
    float _musicVolume = 1, _effectsVolume = 1;
    unsigned int _nextId = 1;
    std::map<unsigned int, std::string> _effects;
    std::vector<std::string> _log;
};

}  // namespace audio
}  // namespace engine
