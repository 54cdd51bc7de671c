#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/audio/Audio.h"
#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

// Runs on SDL's audio thread; the buffer is in the format opened below (float stereo).
void Feed(void*, Uint8* stream, int bytes) {
    Audio::Mixer().Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Float stereo is asked for exactly (SDL converts for the device); only the rate may differ.
    if (Mix_OpenAudioDevice(48000, AUDIO_F32SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput);
    output->rate = frequency;
    Audio::AttachDevice(frequency);
    Mix_HookMusic(&Feed, nullptr);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Audio::DetachDevice();
}

} // namespace engine
