#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioListener;

// How a sound placed in the world fades with its distance to the listener: full gain up to
// minDistance, then minDistance ÷ distance, and silence beyond maxDistance.
struct Rolloff {
    float minDistance = 15;
    float maxDistance = 500;
};

// The process's sound: one mixer, the listener (on the camera) and the output. Until a device is
// attached (the window driver's SDL_mixer output) the mixer runs on a silent sink that advances its
// voices by each frame's unscaled time in the frame's sound step, and records what was started, as
// every output does (AudioMixer::HistoryAt), so headless runs and tests can read it.
// Main thread only, except the mixer itself.
class Audio {
public:
    // The process's mixer (created, and its frame step registered with the Engine, on first use).
    static AudioMixer& Mixer();

    // Starts `request`, stamped with the game time; 0 when refused (see AudioMixer::Play).
    static VoiceHandle Play(const PlayRequest& request);
    // A non-placed effect (UI, the player's own craft).
    static VoiceHandle PlayOneShot(const AudioClip* clip, float volume = 1, float pitch = 1);
    // An effect at a world position: attenuated and panned for the listener; not started beyond the
    // rolloff's maxDistance. Without a listener it plays as PlayOneShot.
    static VoiceHandle PlayAt(const AudioClip* clip, const Vector3& position, float volume = 1,
                              float pitch = 1, Rolloff rolloff = {});
    // Gain (0..1) and pan (−1..1) of a sound at `position` as the listener hears it; (1, 0) without one.
    static void Spatialize(const Vector3& position, const Rolloff& rolloff, float& gain, float& pan);

    // The listener that spatialised sounds are heard from (AudioListener registers itself).
    static void SetListener(AudioListener* listener);
    static void RemoveListener(AudioListener* listener);
    static AudioListener* Listener();

    // An output now pulls samples from the mixer at `sampleRate`: the silent sink stops advancing it.
    static void AttachDevice(int sampleRate);
    // Back to the silent sink.
    static void DetachDevice();
    static bool HasDevice();

    // Stops the voices and forgets the records of a clip being freed.
    static void ForgetClip(const AudioClip& clip);
};

} // namespace engine
