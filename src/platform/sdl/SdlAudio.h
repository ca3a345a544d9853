#pragma once
// Sound through an SDL audio device: mono, 44100 Hz, 16-bit, one-shot clips mixed in the device's
// callback. The device is opened by Open(), not on construction, and sounds played before wait for it:
// the window opens it once its first frame is up, so that the sound system's start does not hold the
// picture up. Without an audio device (a server or CI machine) it logs one warning and stays silent;
// a missing device never stops the game.

#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioOutput.h"
#include "platform/shared/SoundMixer.h"

namespace engine {

class Log;

class SdlAudio final : public AudioOutput {
  public:
    static constexpr int kRate = 44100;

    explicit SdlAudio(Log& log) : log_(log) {}
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the device and starts the sounds waiting for it, the first time; later calls do nothing.
    void Open();
    void Play(const AudioClip& clip, float volume) override;
    bool HasDevice() const { return device_ != 0; }
    // The sounds under way or waiting for the device.
    std::size_t Playing();

  private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    Log& log_;
    SoundMixer mixer_{kRate};
    std::uint32_t device_ = 0;
    bool tried_ = false;
};

}  // namespace engine
