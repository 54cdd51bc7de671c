/*
 * Drives the mixer by calling it directly: a test starts voices from clips of one constant level,
 * then renders frames or advances time and asks the handles which voices still play. Clips and
 * mixers run at 1000 Hz except in the last test, so frame counts and output levels can be worked
 * out by hand. A handle of 0 means the start was refused. The freed-clip test uses the shared
 * mixer of Audio; the others each build their own.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/AllocationCounter.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A clip whose every sample is `level`, `frames` long at 1000 Hz (the mixer runs at 1000 Hz too, so one
// clip frame is one output frame at pitch 1).
std::unique_ptr<AudioClip> Constant(float level, std::size_t frames, int channels = 1) {
    auto clip = std::make_unique<AudioClip>();
    // Samples are interleaved, so 100 stereo frames need 200 values.
    clip->samples.assign(frames * channels, level);
    clip->channels = channels;
    clip->sampleRate = 1000;
    return clip;
}

struct Frame {
    float left, right;
};

// Renders one stereo frame, which also moves unpaused voices on by a frame.
Frame RenderOne(AudioMixer& mixer) {
    float out[2];
    mixer.Render(out, 1);
    return {out[0], out[1]};
}

TEST(AudioMixerTest, VolumesAndPanSetEachSidesGain) {
    // Panning keeps the summed power of both sides: centred, 0.5² + 0.5² is 0.5, and hard left
    // puts it all on one side as 0.5 × √2 ≈ 0.707. Volumes multiply: 0.5 × 0.5 × 0.5 is 0.125.
    auto clip = Constant(0.5f, 100);
    struct Case {
        float volume, pan, master, effects;
        float left, right;
    } cases[] = {
        {1, 0, 1, 1, 0.5f, 0.5f},                 // centred is unity on both sides
        {0.5f, 0, 1, 1, 0.25f, 0.25f},            // voice volume
        {1, -1, 1, 1, 0.5f * std::sqrt(2.0f), 0}, // hard left keeps the power
        {1, 1, 1, 1, 0, 0.5f * std::sqrt(2.0f)},
        {1, 0, 0.5f, 0.5f, 0.125f, 0.125f}, // master × group
        {2, 0, 1, 1, 0.5f, 0.5f},           // volume clamped to 1
    };
    for (const Case& c : cases) {
        // A new mixer for each case, as voices of earlier cases would add to the output.
        AudioMixer mixer(1000);
        mixer.SetMasterVolume(c.master);
        mixer.SetEffectsVolume(c.effects);
        ASSERT_NE(mixer.Play({clip.get(), AudioGroup::Effects, c.volume, 1, c.pan}), 0u);
        const Frame f = RenderOne(mixer);
        EXPECT_NEAR(f.left, c.left, 1e-5f) << c.volume << " " << c.pan;
        EXPECT_NEAR(f.right, c.right, 1e-5f) << c.volume << " " << c.pan;
    }
}

TEST(AudioMixerTest, OneShotsEndLoopsGoOnAndPitchSetsTheSpeed) {
    auto clip = Constant(0.5f, 100);
    AudioMixer mixer(1000);
    // The fields are clip, group, volume, pitch, pan and loop; those left out take their defaults.
    const VoiceHandle once = mixer.Play({clip.get()});
    const VoiceHandle twice = mixer.Play({clip.get(), AudioGroup::Effects, 1, 2});
    const VoiceHandle loop = mixer.Play({clip.get(), AudioGroup::Music, 1, 1, 0, true});
    // At pitch 2 the voice is at clip frame 98 after 49 frames and reaches the end, 100, with the
    // next. The pitch 1 voice ends after 100 in all.
    mixer.Advance(49);
    EXPECT_TRUE(mixer.IsPlaying(twice));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(twice)); // 100 frames at double speed
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Advance(50);
    EXPECT_FALSE(mixer.IsPlaying(once));
    mixer.Advance(1000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_EQ(mixer.PlayingCount(), 1);
    // The one-shot's last frame is followed by silence, not by its first.
    AudioMixer tail(1000);
    tail.Play({clip.get()});
    std::vector<float> out(2 * 101);
    tail.Render(out.data(), 101);
    // Output is interleaved, so frame n has its left sample at 2 × n: 99 is the clip's last frame
    // and 100 the first one past it.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0);
}

TEST(AudioMixerTest, ABusyMixerReplacesItsOldestEffectAndNeverTheMusic) {
    auto clip = Constant(0.5f, 1000);
    AudioMixer mixer(1000);
    const VoiceHandle music = mixer.Play({clip.get(), AudioGroup::Music, 1, 1, 0, true});
    // Starts at 1 because the music already holds a voice; the loop fills the rest, so the next
    // start has to replace one.
    std::vector<VoiceHandle> effects;
    for (int i = 1; i < AudioMixer::kVoiceCount; ++i)
        effects.push_back(mixer.Play({clip.get()}));
    const VoiceHandle extra = mixer.Play({clip.get()});
    ASSERT_NE(extra, 0u);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(effects.front()));
    EXPECT_TRUE(mixer.IsPlaying(effects.back()));
    // The replaced voice's old handle is stale: stopping it leaves the new sound alone.
    mixer.Stop(effects.front());
    EXPECT_TRUE(mixer.IsPlaying(extra));
    // The extra sound took over a voice, so the total stays at the limit.
    EXPECT_EQ(mixer.PlayingCount(), AudioMixer::kVoiceCount);
}

TEST(AudioMixerTest, MutedStartsNoEffectAndIsSilentPausedHoldsEveryVoice) {
    auto clip = Constant(0.5f, 100);
    AudioMixer mixer(1000);
    const VoiceHandle music = mixer.Play({clip.get(), AudioGroup::Music, 1, 1, 0, true});
    // Muting refuses new effects and silences the output, but the music voice keeps playing and
    // can be heard again later.
    mixer.SetMuted(true);
    EXPECT_EQ(mixer.Play({clip.get()}), 0u);
    const Frame silent = RenderOne(mixer);
    EXPECT_EQ(silent.left, 0);
    EXPECT_EQ(silent.right, 0);
    EXPECT_TRUE(mixer.IsPlaying(music));
    mixer.SetMuted(false);

    const VoiceHandle shot = mixer.Play({clip.get()});
    mixer.SetPaused(true);
    EXPECT_EQ(mixer.Play({clip.get()}), 0u);
    // Ten times the clip's length, so a voice that ran on while paused would have ended.
    mixer.Advance(1000);
    EXPECT_TRUE(mixer.IsPlaying(shot)); // held, not ended
    EXPECT_EQ(RenderOne(mixer).left, 0);
    mixer.SetPaused(false);
    mixer.Advance(100);
    EXPECT_FALSE(mixer.IsPlaying(shot));

    // The two refused starts leave no record.
    ASSERT_EQ(mixer.HistoryCount(), 2u); // the music and the one shot started while audible
    EXPECT_EQ(mixer.HistoryAt(0).group, AudioGroup::Music);
    EXPECT_EQ(mixer.HistoryAt(1).group, AudioGroup::Effects);
}

TEST(AudioMixerTest, RefusesWhatCannotPlayAndKeepsTheLatestRecords) {
    auto clip = Constant(0.5f, 10);
    AudioClip empty;
    AudioMixer mixer(1000);
    // No clip, no samples, a volume that is not a number, and a pitch of 0, which would never
    // reach the clip's end. Each is refused and leaves no record.
    EXPECT_EQ(mixer.Play({nullptr}), 0u);
    EXPECT_EQ(mixer.Play({&empty}), 0u);
    EXPECT_EQ(mixer.Play({clip.get(), AudioGroup::Effects, NAN}), 0u);
    EXPECT_EQ(mixer.Play({clip.get(), AudioGroup::Effects, 1, 0}), 0u);
    EXPECT_EQ(mixer.HistoryCount(), 0u);
    // The start times run from 0 to capacity + 2. The three oldest records, 0 to 2, are pushed
    // out, so index 0, the oldest one kept, has time 3.
    for (std::size_t i = 0; i < AudioMixer::kHistoryCapacity + 3; ++i)
        mixer.Play({clip.get()}, static_cast<double>(i));
    ASSERT_EQ(mixer.HistoryCount(), AudioMixer::kHistoryCapacity);
    EXPECT_EQ(mixer.HistoryAt(0).time, 3);
    EXPECT_EQ(mixer.HistoryAt(AudioMixer::kHistoryCapacity - 1).time, AudioMixer::kHistoryCapacity + 2);
}

TEST(AudioMixerTest, AFreedClipStopsItsVoices) {
    // The clip is never told which mixer plays it, so the test watches the shared one.
    AudioMixer& mixer = Audio::Mixer();
    // Long enough that the voice can't have ended by itself when the clip is freed.
    auto clip = Constant(0.5f, 100000);
    const VoiceHandle voice = mixer.Play({clip.get()});
    ASSERT_TRUE(mixer.IsPlaying(voice));
    clip.reset();
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // The record stays, but its pointer is cleared, so reading the history can't reach the freed
    // clip.
    EXPECT_EQ(mixer.HistoryAt(mixer.HistoryCount() - 1).clip, nullptr);
}

TEST(AudioMixerTest, StartingAndMixingAllocateNothing) {
    auto clip = Constant(0.5f, 4000, 2);
    AudioMixer mixer(48000);
    // The clip, mixer and buffer are allocated before counting starts, so only Play, Render and
    // Stop are measured.
    std::vector<float> out(2 * 512);
    testing::AllocationCounter::Start();
    // A block moves a voice on by 512 × 1.3 × 1000 / 48000, about 14 clip frames, so none reaches
    // its 4000 within 200 blocks. Voices therefore pile up except for every third one, which is
    // stopped.
    for (int i = 0; i < 200; ++i) {
        const VoiceHandle v = mixer.Play({clip.get(), AudioGroup::Effects, 0.5f, 1.3f, 0.2f});
        mixer.Render(out.data(), 512);
        if (i % 3 == 0) mixer.Stop(v);
    }
    testing::AllocationCounter::Stop();
    EXPECT_EQ(testing::AllocationCounter::Count(), 0);
}

} // namespace
} // namespace engine
