/*
 * Registers the audio types and the group names under the strings given here, then installs the
 * clip loaders.
 */
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<MusicPlayer>("MusicPlayer");
    registry.RegisterEnum<AudioGroup>({{"Effects", AudioGroup::Effects}, {"Music", AudioGroup::Music}});
    // The loaders go to Resources rather than to the registry passed in.
    AudioClip::RegisterLoaders();
}

} // namespace engine
