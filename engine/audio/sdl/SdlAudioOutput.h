#pragma once
#include <memory>
#include <string>

namespace engine {

// The speakers: SDL_mixer's output device, fed by Audio's mixer from the audio thread. While one is
// open the silent sink stands still; closing it (or destroying the object) goes back to the sink.
class SdlAudioOutput {
public:
    // Opens the default device (48 kHz stereo float, or what the device gives). nullptr with `error`
    // when there is no device: the caller carries on with the silent sink.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput();

    int sampleRate() const { return rate; }

private:
    SdlAudioOutput() = default;
    int rate = 0;
};

} // namespace engine
