// The sound output's work: the audio callback mixing one device buffer (1024 stereo frames at 48 kHz,
// as the SDL_mixer output opens it) with a given number of voices playing 22.05 kHz clips, the game's
// effect rate, at pitches other than 1 so every frame interpolates. Also starting a sound on a full
// mixer (it replaces the oldest effect).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void Tone(engine::AudioClip& clip, int channels) {
    clip.channels = channels;
    clip.sampleRate = 22050;
    clip.samples.resize(static_cast<std::size_t>(22050 * 2 * channels));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
}

void BM_AudioCallbackBuffer(benchmark::State& state) {
    engine::AudioClip mono, stereo;
    Tone(mono, 1);
    Tone(stereo, 2);
    engine::AudioMixer mixer(48000);
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i)
        mixer.Play({i % 4 == 0 ? &stereo : &mono,
                    i == 0 ? engine::AudioGroup::Music : engine::AudioGroup::Effects, 0.5f,
                    0.8f + 0.02f * static_cast<float>(i), -0.5f + 0.03f * static_cast<float>(i), true});
    constexpr int kFrames = 1024;
    std::vector<float> buffer(2 * kFrames);
    for (auto _ : state) {
        mixer.Render(buffer.data(), kFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = voices;
    // Output frames mixed per second of work; 48,000 per second of sound is what the device needs.
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioCallbackBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_StartASoundOnAFullMixer(benchmark::State& state) {
    engine::AudioClip mono;
    Tone(mono, 1);
    engine::AudioMixer mixer(48000);
    for (int i = 0; i < engine::AudioMixer::kVoiceCount; ++i)
        mixer.Play({&mono});
    for (auto _ : state)
        benchmark::DoNotOptimize(mixer.Play({&mono, engine::AudioGroup::Effects, 0.7f, 1.1f, 0.3f}));
}
BENCHMARK(BM_StartASoundOnAFullMixer);

} // namespace
