#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

// A scene's music: loops `music` on the music group while enabled. Place one in each scene file.
class MusicPlayer : public Component {
public:
    MusicPlayer() { SetTicks(false, false); }

    AudioClip* music() const { return musicRef.Get(); }
    void SetMusic(AudioClip* value) { musicRef = value; }
    float volume = 0.6f;

    bool IsPlaying() const;
    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioClip> musicRef;
    VoiceHandle voice = 0;
};

} // namespace engine
