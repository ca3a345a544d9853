#pragma once
// Sound through an SDL audio device: mono, 44100 Hz, 16-bit, one-shot clips mixed in the device's
// callback. Without an audio device (a server or CI machine) it logs one warning and stays silent;
// a missing device never stops the game.

#include <cstdint>

#include "platform/audio/AudioOutput.h"
#include "platform/sdl/SoundMixer.h"

namespace engine {

class Log;

class SdlAudio final : public AudioOutput {
public:
    static constexpr int kRate = 44100;

    explicit SdlAudio(Log& log);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void Play(const AudioClip& clip, float volume) override;
    bool HasDevice() const { return device_ != 0; }

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    SoundMixer mixer_{kRate};
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine
