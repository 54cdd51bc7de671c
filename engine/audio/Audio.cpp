/*
 * Routes every sound request to one process-wide mixer, which is created and hooked into the
 * engine's frame loop on first use. World-placed sounds first pass through Spatialize, which turns
 * a position into gain and pan for the current listener. While no device is attached, the frame
 * step moves the voices on by elapsed time; once one is, that step does nothing and the output
 * sets the pace.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The silent sink: without a device, voices move on by the frame's real (unscaled) time.
class AudioSystem final : public FrameSystem {
public:
    AudioMixer mixer;
    Ref<AudioListener> listener;
    bool device = false;
    // Fraction of an output frame carried between updates, so truncation loses no time. At 48000
    // Hz and 1/144 s per frame, 333.33 frames are due: 333 are played and 0.33 is kept, so three
    // updates play about 1000 frames, not 999.
    double pendingFrames = 0;

    void UpdateAudio() override {
        if (device) return;
        pendingFrames += Time::unscaledDeltaTime() * static_cast<double>(mixer.outputRate());
        const int frames = static_cast<int>(pendingFrames);
        pendingFrames -= frames;
        mixer.Advance(frames);
    }

    // Leaves the device flag and output rate alone, so an attached output stays attached across a
    // reset.
    void OnReset() override {
        mixer.StopAll();
        mixer.ClearHistory();
        mixer.SetMuted(false);
        mixer.SetPaused(false);
        mixer.SetMasterVolume(1);
        mixer.SetEffectsVolume(1);
        mixer.SetMusicVolume(1);
        listener = nullptr;
        pendingFrames = 0;
    }
};

// Never destroyed: clips freed during static destruction still report to it.
AudioSystem* created = nullptr;

AudioSystem& System() {
    if (!created) {
        created = new AudioSystem;
        Engine::Get().AddSystem(created);
    }
    return *created;
}

} // namespace

AudioMixer& Audio::Mixer() {
    return System().mixer;
}

VoiceHandle Audio::Play(const PlayRequest& request) {
    return Mixer().Play(request, Time::time());
}

VoiceHandle Audio::PlayOneShot(const AudioClip* clip, float volume, float pitch) {
    return Play({clip, AudioGroup::Effects, volume, pitch, 0, false});
}

VoiceHandle Audio::PlayAt(const AudioClip* clip, const Vector3& position, float volume, float pitch,
                          Rolloff rolloff) {
    PlayRequest request{clip, AudioGroup::Effects, volume, pitch, 0, false};
    float gain = 1;
    Spatialize(position, rolloff, gain, request.pan);
    if (gain <= 0) return 0;
    request.volume *= gain;
    return Play(request);
}

void Audio::Spatialize(const Vector3& position, const Rolloff& rolloff, float& gain, float& pan) {
    gain = 1;
    pan = 0;
    AudioListener* listener = Listener();
    if (!listener) return;
    const Transform& ear = listener->transform();
    const Vector3 offset = position - ear.position();
    const float distance = offset.Magnitude();
    // The floor gives a zero or negative minDistance a tiny full-gain radius; without it the
    // division below would yield no gain, or a negative one.
    const float near = std::max(rolloff.minDistance, 1e-3f);
    if (distance > rolloff.maxDistance) {
        gain = 0;
        return;
    }
    // With the default rolloff, a sound 30 units away gets 15 / 30 = 0.5. Pan stops at 0.8 even
    // for a sound straight to one side, so the far ear still hears some of it.
    gain = distance <= near ? 1 : near / distance;
    // Sounds close by are heard from both sides.
    if (distance > 1e-4f) pan = std::clamp(Vector3::Dot(offset / distance, ear.right()), -1.0f, 1.0f) * 0.8f;
}

void Audio::SetListener(AudioListener* listener) {
    System().listener = listener;
}

// Clears the listener only if it is still the current one, so disabling an old camera after a new
// one was enabled keeps the new one.
void Audio::RemoveListener(AudioListener* listener) {
    if (System().listener.Get() == listener) System().listener = nullptr;
}

AudioListener* Audio::Listener() {
    AudioListener* listener = System().listener.Get();
    return listener && listener->isActiveAndEnabled() ? listener : nullptr;
}

void Audio::AttachDevice(int sampleRate) {
    System().mixer.SetOutputRate(sampleRate);
    System().device = true;
}

void Audio::DetachDevice() {
    System().device = false;
}

bool Audio::HasDevice() {
    return System().device;
}

// Tests the pointer instead of calling System(), so freeing a clip never creates the mixer.
void Audio::ForgetClip(const AudioClip& clip) {
    if (created) created->mixer.StopClip(clip);
}

} // namespace engine
