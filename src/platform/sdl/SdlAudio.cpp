#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace engine {

void SdlAudio::Open() {
    if (tried_) return;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;  // about 23 ms: short enough for a card sound to feel immediate
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log_.Warning(std::string("No sound: ") + SDL_GetError());
        // Nothing to play on: the subsystem (and its device-watching thread) goes too.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(const AudioClip& clip, float volume) {
    if (!tried_) {
        mixer_.Play(clip, volume);  // no device thread yet: starts when Open opens one
        return;
    }
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(clip, volume);
    SDL_UnlockAudioDevice(device_);
}

std::size_t SdlAudio::Playing() {
    if (device_ == 0) return mixer_.Playing();
    SDL_LockAudioDevice(device_);
    const std::size_t playing = mixer_.Playing();
    SDL_UnlockAudioDevice(device_);
    return playing;
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    // The device asked for S16 and SDL converts, so the buffer is always 16-bit mono samples.
    static_cast<SdlAudio*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                             static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace engine
