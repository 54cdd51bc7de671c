/*
 * Decodes a WAV image in memory by walking its RIFF chunks, noting the format and the sample data,
 * then converting the samples to floats. Chunks of other kinds are skipped, and the two needed
 * ones may come in either order. The clip is written only after every check has passed, so a
 * failed read leaves it unchanged. Callers must pass an empty error string, since its being empty
 * is what signals success along the way.
 */
#include "engine/audio/WavReader.h"
#include "engine/audio/AudioClip.h"
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The top byte is widened to unsigned first; as an int, a value of 128 or more would shift into
// the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

bool CheckFormat(const Format& format, std::string& error) {
    if (format.encoding != 1)
        error = "sample encoding " + std::to_string(format.encoding) + " is not PCM";
    else if (format.channels != 1 && format.channels != 2)
        error = std::to_string(format.channels) + " channels (only mono or stereo)";
    else if (format.rate < 1000 || format.rate > 192000)
        error = "sample rate " + std::to_string(format.rate) + " Hz is out of range";
    else if (format.bits != 8 && format.bits != 16)
        error = std::to_string(format.bits) + "-bit samples are not supported (8 or 16)";
    return error.empty();
}

} // namespace

bool WavReader::Read(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        // The loop condition guarantees 8 bytes here, so the subtraction cannot wrap, and no sum
        // with an untrusted size can overflow.
        if (size > bytes.size() - at - 8) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' runs past the end of the file";
            return false;
        }
        // Fields start after the 8-byte chunk header, so the bit depth at payload offset 14 is
        // read at 22. A shorter chunk is passed over and ends up reported as missing.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = {U16(chunk + 8), U16(chunk + 10), U32(chunk + 12), U16(chunk + 22)};
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(at + 8, size);
            haveData = true;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }
    if (!haveFormat)
        error = "no 'fmt ' chunk";
    else if (!haveData)
        error = "no 'data' chunk";
    if (!error.empty() || !CheckFormat(format, error)) return false;

    const std::size_t width = format.bits / 8;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are
    // kept. CheckFormat has ruled out a zero width or channel count. 8-bit samples are unsigned
    // around 128, 16-bit ones signed, hence the two conversions below.
    const std::size_t count = data.size() / width / format.channels * format.channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = width == 1 ? (static_cast<int>(data[i]) - 128) / 128.0f
                                : static_cast<std::int16_t>(U16(data.data() + 2 * i)) / 32768.0f;
    clip.samples = std::move(samples);
    clip.channels = format.channels;
    clip.sampleRate = static_cast<int>(format.rate);
    return true;
}

} // namespace engine
