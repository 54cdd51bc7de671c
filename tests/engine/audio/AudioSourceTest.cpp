/*
 * Plays sounds in a small test world and reads the mixer's play history to check their volume,
 * group and lifetime. The fixture sets up a listener and a one-second clip, and Source() places a
 * spatial source that plays it. Time moves only through world.Step, so each test decides how much
 * of the clip has passed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        clip.samples.assign(22050, 0.5f); // one second
        SceneObject* ear = world.CreateObject("Camera");
        ear->AddComponent<AudioListener>();
    }
    AudioSource& Source(Vector3 at) {
        SceneObject* object = world.CreateObject("Source");
        object->transform().SetPosition(at);
        auto& source = object->AddComponent<AudioSource>();
        source.SetClip(&clip);
        source.spatial = true;
        source.rolloff = {10, 100};
        return source;
    }
    // Needs at least one recorded play, because an empty history would make the index 0 - 1.
    PlayRecord Last() const { return Audio::Mixer().HistoryAt(Audio::Mixer().HistoryCount() - 1); }

    testing::World world;
    AudioClip clip;
};

TEST_F(AudioSourceTest, PlacedSoundsFadeWithDistanceAndPanToTheirSide) {
    // Expected volume is 10 / distance, held at 1 within 10: 10/20 = 0.5 and 10/40 = 0.25.
    const struct {
        Vector3 at;
        float volume;
    } cases[] = {{{0, 0, 5}, 1}, {{0, 0, 20}, 0.5f}, {{0, 0, 40}, 0.25f}};
    for (const auto& c : cases) {
        Source(c.at).Play();
        EXPECT_FLOAT_EQ(Last().volume, c.volume) << c.at.z;
    }
    float gain = 0, pan = 0;
    Audio::Spatialize({30, 0, 0}, {10, 100}, gain, pan);
    EXPECT_GT(pan, 0.5f);
    Audio::Spatialize({-30, 0, 0}, {10, 100}, gain, pan);
    EXPECT_LT(pan, -0.5f);
    // An out-of-range sound leaves no record, so the count is compared; Last() would still show
    // the sound before it.
    const std::size_t before = Audio::Mixer().HistoryCount();
    Source({0, 0, 150}).Play(); // beyond maxDistance
    EXPECT_EQ(Audio::Mixer().HistoryCount(), before);
}

TEST_F(AudioSourceTest, TheSilentSinkAdvancesVoicesByRealTimeAndDisablingStopsThem) {
    AudioSource& source = Source({0, 0, 1});
    source.Play();
    world.Step(30, 1.0 / 60);
    EXPECT_TRUE(source.IsPlaying());
    // 30 + 31 frames make 61/60 s, one frame past the clip's end.
    world.Step(31, 1.0 / 60);
    EXPECT_FALSE(source.IsPlaying()); // the one-second clip is over

    // Looping rules out a natural end, so only the deactivation can stop this voice.
    source.loop = true;
    source.Play();
    source.sceneObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio::Mixer().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, AMusicPlayerLoopsOnTheMusicGroupWhileEnabled) {
    SceneObject* object = world.CreateObject("Music", nullptr);
    object->SetActive(false);
    auto& music = object->AddComponent<MusicPlayer>();
    music.SetMusic(&clip);
    object->SetActive(true);
    // Three seconds is three times the clip's length, so still playing proves the loop.
    world.Step(180, 1.0 / 60);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Last().group, AudioGroup::Music);
    object->SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
}

} // namespace
} // namespace engine
