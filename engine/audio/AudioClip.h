#pragma once
#include "engine/data/DataAsset.h"
#include <cstddef>
#include <vector>

namespace engine {

// A sound in memory: 16-bit PCM WAV or Ogg Vorbis under the asset root, decoded once into floats.
// Resources::Load<AudioClip>("Audio/Shot") reads assets/Audio/Shot.wav (or .ogg). Mono or stereo,
// any sample rate; the mixer resamples. A clip being freed stops the voices that play it.
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    ~AudioClip() override;

    // Interleaved samples in −1..1, `channels` per frame.
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 22050;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds at normal pitch.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }

    // Makes ".wav" and ".ogg" files loadable as clips (called by RegisterAudioTypes).
    static void RegisterLoaders();
};

} // namespace engine
