/*
 * Offers itself to Audio when enabled and withdraws when disabled.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() {
    Audio::SetListener(this);
}

void AudioListener::OnDisable() {
    Audio::RemoveListener(this);
}

} // namespace engine
