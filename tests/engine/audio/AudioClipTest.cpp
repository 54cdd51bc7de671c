/*
 * Checks the decoding of WAVE bytes built in memory, then the loading of clips through the
 * resource system. The small helpers append little-endian numbers and four-letter tags, and Wave
 * joins them into a whole file whose parameters the tests bend to reach one sample value or one
 * error text. The last test writes real files, because Resources finds clips by name under a root
 * folder.
 */
#include "engine/audio/AudioClip.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/audio/WavReader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/TemporaryDirectory.h"
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, as WAVE files store numbers: Put(b, 8000, 2) appends 0x40, 0x1F, since 8000
// is 0x1F40. Bytes of `v` beyond `size` are dropped.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Append(Bytes& b, const Bytes& more) {
    for (std::uint8_t byte : more)
        b.push_back(byte);
}
// Copies exactly four characters without a terminator, so `t` needs at least four; "fmt " counts
// its trailing space.
void Tag(Bytes& b, const char* t) {
    Append(b, {Bytes(t, t + 4)});
}

// A WAVE file with one "fmt " chunk (unless `withFormat` is false) and a data chunk of `data`.
Bytes Wave(int encoding, int channels, int rate, int bits, const Bytes& data, bool withFormat = true) {
    Bytes b;
    Tag(b, "RIFF");
    // The RIFF size stays 0, and the tests still expect these files to be read.
    Put(b, 0, 4);
    Tag(b, "WAVE");
    Tag(b, "LIST"); // a chunk to skip, odd-sized, so it is padded
    // The size says 3 though four bytes follow, as padding isn't counted. A reader that missed the
    // pad byte would look for the next tag one byte too early.
    Put(b, 3, 4);
    Append(b, {1, 2, 3, 0});
    if (withFormat) {
        Tag(b, "fmt ");
        Put(b, 16, 4);
        Put(b, encoding, 2);
        Put(b, channels, 2);
        Put(b, rate, 4);
        // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
        Put(b, rate * channels * bits / 8, 4);
        Put(b, channels * bits / 8, 2);
        Put(b, bits, 2);
    }
    Tag(b, "data");
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    Append(b, data);
    return b;
}

TEST(AudioClipTest, ReadsEightAndSixteenBitPcmMonoOrStereo) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(
        WavReader::Read(Wave(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}), clip, error))
        << error;
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.frames(), 2u);
    // Samples are little-endian and signed, scaled by 32768, with left and right alternating:
    // 0x4000 is 16384 and gives 0.5, 0xC000 is -16384 and gives -0.5, and 0x8000 gives -1.
    EXPECT_FLOAT_EQ(clip.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples[1], -0.5f);
    EXPECT_FLOAT_EQ(clip.samples[3], -1);
    // 8-bit samples are unsigned around 128: (192 - 128) / 128 is 0.5, and 0 gives -1. The clip is
    // reused, so a second read has to replace the stereo data of the first.
    ASSERT_TRUE(WavReader::Read(Wave(1, 1, 22050, 8, {128, 192, 0}), clip, error)) << error;
    EXPECT_EQ(clip.frames(), 3u);
    EXPECT_FLOAT_EQ(clip.samples[0], 0);
    EXPECT_FLOAT_EQ(clip.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples[2], -1);
}

TEST(AudioClipTest, SaysWhatIsWrongWithADamagedWave) {
    Bytes truncated = Wave(1, 1, 8000, 16, {0, 0, 0, 0});
    // The data chunk still claims four bytes, but only two remain.
    truncated.resize(truncated.size() - 2);
    const struct {
        Bytes bytes;
        const char* error;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
        {Wave(1, 1, 8000, 16, {}, false), "no 'fmt ' chunk"},
        {truncated, "chunk 'data' runs past the end of the file"},
        {Wave(3, 1, 8000, 32, {0, 0, 0, 0}), "sample encoding 3 is not PCM"},
        {Wave(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "3 channels (only mono or stereo)"},
        {Wave(1, 1, 8000, 24, {0, 0, 0}), "24-bit samples are not supported (8 or 16)"},
        {Wave(1, 1, 0, 16, {0, 0}), "sample rate 0 Hz is out of range"},
    };
    for (const auto& c : cases) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(WavReader::Read(c.bytes, clip, error));
        EXPECT_EQ(error, c.error);
        // A failed read must leave no samples behind in the clip.
        EXPECT_TRUE(clip.samples.empty());
    }
}

TEST(AudioClipTest, LoadsAsResourcesFromWaveOrOggAndNamesTheBadFile) {
    RegisterEngineTypes(TypeRegistry::Get());
    TemporaryDirectory dir("kestrion-audio");
    const Bytes good = Wave(1, 1, 8000, 16, {0, 0x40});
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is loaded.
    std::ofstream(dir.path() + "/Good.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), good.size());
    std::ofstream(dir.path() + "/Bad.wav") << "not a sound";
    const Bytes empty = Wave(1, 1, 8000, 16, {});
    std::ofstream(dir.path() + "/Empty.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(empty.data()), empty.size());
    std::ifstream tone(KESTRION_TEST_DATA_DIR "/audio/Tone.ogg", std::ios::binary);
    std::ofstream(dir.path() + "/Tone.ogg", std::ios::binary) << tone.rdbuf();
    Resources::SetRoot(dir.path());

    // Names carry no extension; the same call finds a .wav or an .ogg.
    const AudioClip* clip = Resources::Load<AudioClip>("Good");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
    const AudioClip* ogg = Resources::Load<AudioClip>("Tone");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->sampleRate, 22050);
    EXPECT_NEAR(ogg->length(), 0.1, 0.01);

    DataErrors errors;
    EXPECT_EQ(Resources::Load<AudioClip>("Bad", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().ToString().find("Bad.wav"), std::string::npos) << errors.front().ToString();
    EXPECT_NE(errors.front().ToString().find("not a RIFF WAVE file"), std::string::npos);
    // Cleared so that front() below is the error of the next file.
    errors.clear();
    // Its header is well formed, but a clip without samples is refused as a resource.
    EXPECT_EQ(Resources::Load<AudioClip>("Empty", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().ToString().find("holds no samples"), std::string::npos)
        << errors.front().ToString();
    Resources::UnloadAll();
}

} // namespace
} // namespace engine
