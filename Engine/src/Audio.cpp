/*
 * Tracks which music and effects count as playing, with their volumes and pause flags, and logs
 * each request as a line of text through record(). An empty _music means that no track is set.
 * Effects are known by the id that playEffect() returns.
 */
#include "engine/Audio.h"

#include "engine/Types.h"

namespace engine {
namespace audio {

namespace {
AudioEngine* g_audio = nullptr;
std::string b(bool v) { return v ? "true" : "false"; }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    // Created on first use. After destroyInstance() the next call builds a new engine with fresh
    // state, and pointers obtained earlier are no longer valid.
    if (!g_audio) g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::destroyInstance() {
    delete g_audio;
    g_audio = nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + " " + b(loop));
    _music = file;
    _musicLoop = loop;
    _musicPaused = false;
}
void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // releaseData goes into the log only; the state changes are the same for both values.
    record("stopBackgroundMusic " + b(releaseData));
    _music.clear();
    _musicPaused = false;
}
void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing without a track is logged but leaves the flag alone.
    if (!_music.empty()) _musicPaused = true;
}
void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    _musicPaused = false;
}
void AudioEngine::setBackgroundMusicVolume(float v) {
    record("setBackgroundMusicVolume " + formatNumber(v));
    _musicVolume = v;
}
unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned int id = _nextId++;
    // When the unsigned counter overflows to 0 it moves on to 1, so a wrap does not hand out 0 as
    // an id.
    if (_nextId == 0) _nextId = 1;
    record("playEffect " + file + " " + b(loop) + " " + formatNumber(pitch) + " " + formatNumber(pan) + " " +
           formatNumber(gain) + " -> " + std::to_string(id));
    // The entry stays until stopEffect() or stopAllEffects() erases it.
    _effects[id] = file;
    return id;
}
void AudioEngine::stopEffect(unsigned int id) {
    record("stopEffect " + std::to_string(id));
    // An unknown id is logged and otherwise ignored.
    _effects.erase(id);
}
void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    _effectsPaused = true;
}
void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    _effectsPaused = false;
}
void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    // _effectsPaused keeps its value here; only the pause and resume calls change it.
    _effects.clear();
}
void AudioEngine::preloadEffect(const std::string& file) { record("preloadEffect " + file); }
void AudioEngine::unloadEffect(const std::string& file) { record("unloadEffect " + file); }
void AudioEngine::setEffectsVolume(float v) {
    record("setEffectsVolume " + formatNumber(v));
    _effectsVolume = v;
}

}  // namespace audio
}  // namespace engine
