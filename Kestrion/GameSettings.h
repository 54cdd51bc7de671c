#pragma once
#include "engine/core/Event.h"

namespace Orvanta::Kestrion {

// The player's settings, kept in the preference store as plain values and applied to the sound at
// once: "settings.muted" (0 or 1), "settings.musicVolume" and "settings.effectsVolume" (0..1),
// "settings.shake" (camera shake on explosions, 0 or 1). Loaded on first use; a value that cannot be
// read keeps its default (sound on, full volumes, shake on). Every change is written and flushed.
// Main thread only.
class GameSettings {
public:
    static constexpr const char* kMutedKey = "settings.muted";
    static constexpr const char* kMusicVolumeKey = "settings.musicVolume";
    static constexpr const char* kEffectsVolumeKey = "settings.effectsVolume";
    static constexpr const char* kShakeKey = "settings.shake";

    static bool Muted();
    // Stores the choice, mutes or unmutes the sound, then raises OnChangedMuted with it.
    static void SetMuted(bool value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float EffectsVolume();
    static void SetEffectsVolume(float value);
    static bool CameraShake();
    static void SetCameraShake(bool value);

    // The new mute choice.
    static engine::Event<bool> OnChangedMuted;

    // Reads the store again and applies it (start-up, tests after a restart).
    static void Load();
    // Test hook: forgets the loaded values; the next call loads again.
    static void ResetForTests();

private:
    static void EnsureLoaded();
    static void Apply();
};

} // namespace Orvanta::Kestrion
