/*
 * Turns sound files into clips through loaders registered with Resources, one per extension. The
 * loader reads the whole file, hands the bytes to the decoder for that extension, and either
 * returns a named clip or adds one error and returns null. On destruction a clip tells Audio,
 * because the mixer keeps raw pointers to it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavReader.h"
#include "engine/data/Resources.h"
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// Reaching the end of the file is not a failure; only a failed open or a low-level read error is.
// An empty file succeeds with no bytes and is left to the decoder.
bool ReadBytes(const std::string& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReadOgg(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // stb_vorbis allocates the output with malloc; owning it here frees it on every return below,
    // the error ones included.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono or stereo)";
        return false;
    }
    // The decoder counts frames per channel, so 1000 stereo frames give 2000 samples. Dividing by
    // 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    clip.samples.resize(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = decoded[i] / 32768.0f;
    clip.channels = channels;
    clip.sampleRate = rate;
    return true;
}

using Decoder = bool (*)(std::span<const std::uint8_t>, AudioClip&, std::string&);

void Register(const char* extension, Decoder decode) {
    Resources::RegisterLoader(extension, typeid(AudioClip),
                              [extension, decode](const std::string& file, std::string_view path,
                                                  DataErrors& errors) -> std::unique_ptr<Object> {
                                  const std::string name = std::string(path) + extension;
                                  std::vector<std::uint8_t> bytes;
                                  std::string error;
                                  auto clip = std::make_unique<AudioClip>();
                                  // The frame count is checked only after a successful decode, so
                                  // a decoder's own message is not overwritten.
                                  if (!ReadBytes(file, bytes))
                                      error = "cannot be read";
                                  else if (decode(bytes, *clip, error) && clip->frames() == 0)
                                      error = "holds no samples";
                                  if (!error.empty()) {
                                      errors.push_back({name, "", error});
                                      return nullptr;
                                  }
                                  // "Audio/Shot" is named "Shot". Without a slash, npos + 1 wraps
                                  // to 0 and the whole path becomes the name.
                                  clip->SetName(std::string(path.substr(path.find_last_of('/') + 1)));
                                  clip->SetAssetPath(std::string(path));
                                  return clip;
                              });
}

} // namespace

// Runs before the samples are destroyed, and StopClip waits for the mixer's lock, so a mix in
// progress finishes with valid data.
AudioClip::~AudioClip() {
    Audio::ForgetClip(*this);
}

void AudioClip::RegisterLoaders() {
    Register(".wav", &WavReader::Read);
    Register(".ogg", &ReadOgg);
}

} // namespace engine
