#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AudioClip;

// Reads a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, into a clip. Chunks other than "fmt "
// and "data" are skipped.
class WavReader {
public:
    // False with `error` saying what is wrong ("no 'fmt ' chunk", "24-bit samples are not supported")
    // and `clip` unchanged.
    static bool Read(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string& error);
};

} // namespace engine
