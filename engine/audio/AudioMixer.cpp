/*
 * Plays up to a fixed number of voices by stepping a fractional position through each clip and
 * adding the interpolated samples to a stereo buffer. Play claims a voice and returns a handle
 * made of slot and generation; later calls resolve it through Find, which rejects handles whose
 * voice has ended or been reused. A voice is free exactly when its clip pointer is null, so
 * stopping one just clears that pointer. Render and Advance share MoveOn, so voices progress and
 * end alike with or without output. The private helpers take no lock: their callers must already
 * hold the mutex, which is not recursive.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The low 8 bits of a handle hold the slot, the upper 24 the generation. Slot 3 in generation 5
// gives 5 * 256 + 3 = 1283.
constexpr std::uint32_t kSlotBits = 8;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr float kQuarterPi = 0.78539816f;

// Infinities and NaN become 0, so a bad volume silences a voice instead of spoiling the mix.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

} // namespace

AudioMixer::AudioMixer(int outputRate) {
    SetOutputRate(outputRate);
}

// Playing voices get a new step so their pitch stays the same at the new rate. Their positions
// count clip frames and need no change.
void AudioMixer::SetOutputRate(int value) {
    std::lock_guard lock(mutex);
    rate = std::max(1000, value);
    for (Voice& v : voices)
        if (v.clip) v.step = v.pitch * v.clip->sampleRate / static_cast<double>(rate);
}

// The slot is capped to the array before the lookup, so an arbitrary handle value cannot index
// outside it; the generation test then decides whether it matches.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) {
    Voice& v = voices[std::min<std::uint32_t>(handle & kSlotMask, kVoiceCount - 1)];
    return handle != 0 && v.clip && v.generation == (handle >> kSlotBits) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) const {
    return const_cast<AudioMixer*>(this)->Find(handle);
}

// The returned voice may still be playing; Play overwrites it, and the new generation makes its
// old handle stale.
AudioMixer::Voice& AudioMixer::FreeVoice() {
    Voice* oldestEffect = nullptr;
    for (Voice& v : voices) {
        if (!v.clip) return v;
        if (v.group == AudioGroup::Effects && (!oldestEffect || v.startedAt < oldestEffect->startedAt))
            oldestEffect = &v;
    }
    // Every voice busy: the effect heard longest gives way; music only when there is nothing else.
    return oldestEffect ? *oldestEffect : voices[0];
}

// Must follow any change of volume or pan, since mixing reads only the two gains. Pan 0 gives
// cos(45°) * √2 = 1 on each side; pan 1 gives 0 left and about 1.41 right.
void AudioMixer::UpdateGains(Voice& v) {
    // Equal power, so a sound moving across keeps its loudness; centred is unity on both sides.
    const float angle = (v.pan + 1) * kQuarterPi;
    v.gainLeft = std::cos(angle) * std::sqrt(2.0f) * v.volume;
    v.gainRight = std::sin(angle) * std::sqrt(2.0f) * v.volume;
}

VoiceHandle AudioMixer::Play(const PlayRequest& r, double time) {
    if (!r.clip || r.clip->frames() == 0 || r.clip->sampleRate <= 0) return 0;
    if (!std::isfinite(r.volume) || !std::isfinite(r.pitch) || !std::isfinite(r.pan) || r.pitch <= 0)
        return 0;
    std::lock_guard lock(mutex);
    // Music is let through: while muted it runs silently, and while paused it waits at its start.
    if (r.group == AudioGroup::Effects && (isMuted || isPaused)) return 0;
    Voice& v = FreeVoice();
    // Read before the voice is reset below, which would clear it. The mask keeps it to the 24 bits
    // a handle has room for, and 0 is skipped on wrap-around because slot 0 with generation 0
    // would give the handle that means "none".
    std::uint32_t generation = (v.generation + 1) & (~0u >> kSlotBits);
    if (generation == 0) generation = 1;
    v = Voice{};
    v.clip = r.clip;
    v.pitch = std::clamp(r.pitch, 1.0f / 16, 16.0f);
    // A 22050 Hz clip at pitch 1 and 48000 Hz output steps about 0.46 clip frames per output
    // frame.
    v.step = v.pitch * r.clip->sampleRate / static_cast<double>(rate);
    v.volume = Clamp01(r.volume);
    v.pan = std::clamp(r.pan, -1.0f, 1.0f);
    UpdateGains(v);
    v.group = r.group;
    v.loop = r.loop;
    v.generation = generation;
    v.startedAt = ++starts;
    // The total keeps counting past the capacity, and the remainder picks the slot, so the newest
    // record overwrites the oldest.
    history[historyTotal % kHistoryCapacity] = {r.clip, r.group, v.volume, time};
    ++historyTotal;
    return (v.generation << kSlotBits) | static_cast<std::uint32_t>(&v - voices.data());
}

void AudioMixer::Stop(VoiceHandle handle) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) v->clip = nullptr;
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        v.clip = nullptr;
}

// Records of the clip stay in place with a null clip, so the history's count and order do not
// change.
void AudioMixer::StopClip(const AudioClip& clip) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (v.clip == &clip) v.clip = nullptr;
    for (PlayRecord& record : history)
        if (record.clip == &clip) record.clip = nullptr;
}

bool AudioMixer::IsPlaying(VoiceHandle handle) const {
    std::lock_guard lock(mutex);
    return Find(handle) != nullptr;
}

void AudioMixer::SetVoiceVolume(VoiceHandle handle, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->volume = Clamp01(volume);
        UpdateGains(*v);
    }
}

int AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    master = Clamp01(volume);
}

void AudioMixer::SetEffectsVolume(float volume) {
    std::lock_guard lock(mutex);
    groupVolume[0] = Clamp01(volume);
}

void AudioMixer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex);
    groupVolume[1] = Clamp01(volume);
}

void AudioMixer::SetMuted(bool value) {
    std::lock_guard lock(mutex);
    isMuted = value;
}

void AudioMixer::SetPaused(bool value) {
    std::lock_guard lock(mutex);
    isPaused = value;
}

// The voice must have a clip. A loop keeps its overshoot, so timing does not drift: at position 98
// of 100, moving 5 lands on 3.
bool AudioMixer::MoveOn(Voice& v, double frames) {
    const double length = static_cast<double>(v.clip->frames());
    v.position += v.step * frames;
    if (v.position < length) return true;
    if (!v.loop) {
        v.clip = nullptr;
        return false;
    }
    v.position = std::fmod(v.position, length);
    return true;
}

// Adds to what is already in the buffer. Position 10.25 blends 75% of frame 10 with 25% of frame
// 11, and a mono clip feeds its one channel to both sides.
void AudioMixer::MixVoice(Voice& v, float* out, int frames, float gain) {
    const float* samples = v.clip->samples.data();
    const std::size_t length = v.clip->frames();
    const int channels = v.clip->channels;
    const float left = v.gainLeft * gain;
    const float right = v.gainRight * gain;
    for (int f = 0; f < frames; ++f) {
        const std::size_t i = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        // The sample after the last is the first again for a loop, silence for a one-shot.
        const std::size_t next = i + 1 < length ? i + 1 : (v.loop ? 0 : length);
        const auto at = [&](std::size_t frame, int channel) {
            return frame < length ? samples[frame * channels + std::min(channel, channels - 1)] : 0.0f;
        };
        const float l = at(i, 0) + (at(next, 0) - at(i, 0)) * frac;
        const float r = at(i, 1) + (at(next, 1) - at(i, 1)) * frac;
        out[2 * f] += l * left;
        out[2 * f + 1] += r * right;
        // An ended one-shot has lost its clip, which the next MoveOn would dereference, so mixing
        // must stop here.
        if (!MoveOn(v, 1)) return;
    }
}

// The buffer is cleared before the pause check, so a paused mixer outputs silence rather than old
// data.
void AudioMixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * std::max(0, frames), 0.0f);
    std::lock_guard lock(mutex);
    if (isPaused || frames <= 0) return;
    for (Voice& v : voices) {
        if (!v.clip) continue;
        // The group's enum value is the index, so the order of AudioGroup must match the slots set
        // by SetEffectsVolume and SetMusicVolume. Voices at zero gain still move on, so they end
        // or loop on time.
        const float gain = isMuted ? 0.0f : master * groupVolume[static_cast<int>(v.group)];
        if (gain > 0)
            MixVoice(v, out, frames, gain);
        else
            MoveOn(v, frames);
    }
}

void AudioMixer::Advance(int frames) {
    std::lock_guard lock(mutex);
    if (isPaused || frames <= 0) return;
    for (Voice& v : voices)
        if (v.clip) MoveOn(v, frames);
}

std::size_t AudioMixer::HistoryCount() const {
    std::lock_guard lock(mutex);
    return std::min(historyTotal, kHistoryCapacity);
}

// After 600 starts with room for 512, index 0 reads slot 88, the oldest one kept. An index past
// the count returns an empty record.
PlayRecord AudioMixer::HistoryAt(std::size_t index) const {
    std::lock_guard lock(mutex);
    const std::size_t count = std::min(historyTotal, kHistoryCapacity);
    if (index >= count) return {};
    return history[(historyTotal - count + index) % kHistoryCapacity];
}

// Resetting the total is enough: both readers derive their range from it, so old entries can no
// longer be reached.
void AudioMixer::ClearHistory() {
    std::lock_guard lock(mutex);
    historyTotal = 0;
}

} // namespace engine
