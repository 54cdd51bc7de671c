/*
 * Starts a looping music voice when enabled and keeps its handle so that disabling can stop it.
 */
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"

namespace engine {

void MusicPlayer::Describe(Fields& f) {
    f("music", musicRef);
    f("volume", volume);
}

bool MusicPlayer::IsPlaying() const {
    return voice && Audio::Mixer().IsPlaying(voice);
}

void MusicPlayer::OnEnable() {
    voice = Audio::Play({music(), AudioGroup::Music, volume, 1, 0, true});
}

void MusicPlayer::OnDisable() {
    // A refused start left 0 here, which matches no voice.
    Audio::Mixer().Stop(voice);
    voice = 0;
}

} // namespace engine
