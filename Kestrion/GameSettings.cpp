/*
 * Holds the settings in one file-local record, filled from the preference store on first use and
 * read from there afterwards. Getters and setters both pass through EnsureLoaded; a setter then
 * updates the record, pushes it to the mixer if it concerns sound, and stores its own key. Volumes
 * are bounded on loading and on setting alike, so the record stays within 0..1.
 */
#include "Kestrion/GameSettings.h"
#include "engine/audio/Audio.h"
#include "engine/storage/PreferenceStore.h"
#include <algorithm>
#include <cmath>

namespace Orvanta::Kestrion {
namespace {

struct Values {
    bool loaded = false;
    bool muted = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    bool shake = true;
};

Values values;

// Bounds a volume to 0..1: 1.7 gives 1 and -0.2 gives 0. NaN and the infinities give full volume;
// they are tested first because clamp's comparisons cannot bound NaN.
float Volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void Store(const char* key, float value) {
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetFloat(key, value);
    store.Flush();
}

} // namespace

engine::Event<bool> GameSettings::OnChangedMuted;

void GameSettings::Load() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Default();
    values.muted = store.GetInt(kMutedKey, 0) != 0;
    values.musicVolume = Volume(store.GetFloat(kMusicVolumeKey, 1));
    values.effectsVolume = Volume(store.GetFloat(kEffectsVolumeKey, 1));
    values.shake = store.GetInt(kShakeKey, 1) != 0;
    values.loaded = true;
    Apply();
}

void GameSettings::EnsureLoaded() {
    if (!values.loaded) Load();
}

void GameSettings::Apply() {
    engine::AudioMixer& mixer = engine::Audio::Mixer();
    mixer.SetMuted(values.muted);
    mixer.SetMusicVolume(values.musicVolume);
    mixer.SetEffectsVolume(values.effectsVolume);
}

bool GameSettings::Muted() {
    EnsureLoaded();
    return values.muted;
}

void GameSettings::SetMuted(bool value) {
    // Needed before the write: without it Apply would push default volumes over the saved ones,
    // and the next getter would load over the value set here.
    EnsureLoaded();
    values.muted = value;
    Apply();
    Store(kMutedKey, value ? 1 : 0);
    // Raised last, so a handler that calls Muted gets the new choice. It is raised even when the
    // value is the same as before.
    OnChangedMuted(value);
}

float GameSettings::MusicVolume() {
    EnsureLoaded();
    return values.musicVolume;
}

void GameSettings::SetMusicVolume(float value) {
    EnsureLoaded();
    values.musicVolume = Volume(value);
    Apply();
    Store(kMusicVolumeKey, values.musicVolume);
}

float GameSettings::EffectsVolume() {
    EnsureLoaded();
    return values.effectsVolume;
}

void GameSettings::SetEffectsVolume(float value) {
    EnsureLoaded();
    values.effectsVolume = Volume(value);
    Apply();
    Store(kEffectsVolumeKey, values.effectsVolume);
}

bool GameSettings::CameraShake() {
    EnsureLoaded();
    return values.shake;
}

void GameSettings::SetCameraShake(bool value) {
    EnsureLoaded();
    values.shake = value;
    Store(kShakeKey, value ? 1 : 0);
}

void GameSettings::ResetForTests() {
    values = Values{};
    OnChangedMuted.Clear();
}

} // namespace Orvanta::Kestrion
