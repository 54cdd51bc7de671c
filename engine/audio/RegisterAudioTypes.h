#pragma once

namespace engine {

class TypeRegistry;

// Registers AudioClip (with its WAV and Ogg loaders), AudioSource, AudioListener, MusicPlayer and the
// AudioGroup names.
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace engine
