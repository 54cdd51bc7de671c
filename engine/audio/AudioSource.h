#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

// A sound on a scene object. Play starts `clip` (looping when `loop`), replacing the voice it played
// before; PlayOneShot adds a voice without replacing one. With `spatial` the sound is placed at the
// object and fades with its distance to the listener (see Rolloff); otherwise it is heard everywhere,
// centred. Disabling the component stops the voice started by Play (one-shots ring out).
class AudioSource : public Component {
public:
    AudioSource() { SetTicks(false, false); }

    AudioClip* clip() const { return clipRef.Get(); }
    void SetClip(AudioClip* value) { clipRef = value; }

    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    bool spatial = false;
    AudioGroup group = AudioGroup::Effects;
    Rolloff rolloff;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    bool IsPlaying() const;

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceHandle Start(const AudioClip* sound, float gain, bool looping);

    Ref<AudioClip> clipRef;
    VoiceHandle voice = 0;
};

} // namespace engine
