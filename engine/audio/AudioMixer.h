#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class AudioClip;

enum class AudioGroup : std::uint8_t { Effects, Music };

// One sound to start: a clip, its group, gain, pitch (playback speed, 1 = as recorded), stereo pan
// (−1 left .. 1 right) and whether it loops.
struct PlayRequest {
    const AudioClip* clip = nullptr;
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
};

// Names a started voice; 0 names none. A handle goes stale when its voice ends or is reused.
using VoiceHandle = std::uint32_t;

// What a started sound was, for tests and the debug overlay.
struct PlayRecord {
    const AudioClip* clip = nullptr;
    AudioGroup group = AudioGroup::Effects;
    // The voice's gain before the group and master volumes.
    float volume = 0;
    // Stamp given by the caller (game time).
    double time = 0;
};

// A fixed set of voices mixed into interleaved stereo floats at the output rate, with master, effects
// and music volumes. Starting, stopping and mixing allocate nothing: the voices and the record of
// started sounds are fixed arrays (the oldest effect is replaced when all voices play; the record keeps
// the latest kHistoryCapacity starts).
//
// Muted: effects are not started and the output is silence, while music keeps its place. Paused:
// effects are not started and no voice advances, so music resumes where it stopped.
//
// Thread-safe: the device's audio thread calls Render while the game thread starts and stops sounds.
class AudioMixer {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr std::size_t kHistoryCapacity = 512;

    explicit AudioMixer(int outputRate = 48000);

    // Samples per second of Render and Advance; a voice's step follows its clip's rate and pitch.
    void SetOutputRate(int rate);
    int outputRate() const { return rate; }

    // Starts a voice and records it; 0 when the request is refused (no clip, an effect while muted or
    // paused, non-finite values). Volume is clamped to 0..1 and pitch to 1/16..16.
    VoiceHandle Play(const PlayRequest& request, double time = 0);
    void Stop(VoiceHandle voice);
    void StopAll();
    // Stops every voice playing `clip` (before it is freed).
    void StopClip(const AudioClip& clip);
    bool IsPlaying(VoiceHandle voice) const;
    void SetVoiceVolume(VoiceHandle voice, float volume);
    int PlayingCount() const;

    // Volumes in 0..1.
    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    float masterVolume() const { return master; }
    float effectsVolume() const { return groupVolume[0]; }
    float musicVolume() const { return groupVolume[1]; }
    void SetMuted(bool value);
    void SetPaused(bool value);
    bool muted() const { return isMuted; }
    bool paused() const { return isPaused; }

    // Mixes the next `frames` frames into `out` (2 × frames floats, overwritten) and moves every voice on.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` without producing samples (the silent sink).
    void Advance(int frames);

    // Sounds started, oldest first, the latest kHistoryCapacity of them.
    std::size_t HistoryCount() const;
    PlayRecord HistoryAt(std::size_t index) const;
    void ClearHistory();

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0; // in clip frames
        double step = 1;     // clip frames per output frame
        float pitch = 1;
        float volume = 1;
        float pan = 0;
        float gainLeft = 1;
        float gainRight = 1;
        AudioGroup group = AudioGroup::Effects;
        bool loop = false;
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    Voice& FreeVoice();
    static void UpdateGains(Voice& voice);
    // Moves a voice on by `frames`; false once a one-shot has reached its end (the voice is freed).
    static bool MoveOn(Voice& voice, double frames);
    void MixVoice(Voice& voice, float* out, int frames, float gain);

    mutable std::mutex mutex;
    std::array<Voice, kVoiceCount> voices{};
    std::array<PlayRecord, kHistoryCapacity> history{};
    std::size_t historyTotal = 0;
    std::uint64_t starts = 0;
    int rate = 48000;
    float master = 1;
    std::array<float, 2> groupVolume{1, 1};
    bool isMuted = false;
    bool isPaused = false;
};

} // namespace engine
