/*
 * Turns the component's settings into play requests for Audio. Play and PlayOneShot both go
 * through Start, which applies distance gain and pan when the source is spatial. Only Play keeps
 * the returned handle, so Stop, IsPlaying and disabling act on that voice alone.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {

void AudioSource::Describe(Fields& f) {
    f("clip", clipRef);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("playOnEnable", playOnEnable).formerly("playOnAwake");
    f("spatial", spatial);
    f("group", group);
    f("minDistance", rolloff.minDistance);
    f("maxDistance", rolloff.maxDistance);
}

VoiceHandle AudioSource::Start(const AudioClip* sound, float gain, bool looping) {
    PlayRequest request{sound, group, volume * gain, pitch, 0, looping};
    if (spatial) {
        float distanceGain = 1;
        Audio::Spatialize(transform().position(), rolloff, distanceGain, request.pan);
        // A one-shot out of range is dropped, while a loop still takes a voice at volume 0 and
        // counts as playing.
        if (distanceGain <= 0 && !looping) return 0;
        request.volume *= distanceGain;
    }
    return Audio::Play(request);
}

// Stopping first matters: overwriting the handle would leave the old voice playing with no way to
// stop it.
void AudioSource::Play() {
    Stop();
    voice = Start(clip(), 1, loop);
}

void AudioSource::Stop() {
    if (voice) Audio::Mixer().Stop(voice);
    voice = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    Start(oneShot, volumeScale, false);
}

bool AudioSource::IsPlaying() const {
    return voice && Audio::Mixer().IsPlaying(voice);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
