#pragma once
// Mixes one-shot clips into a mono 16-bit stream: several at once, each at its own volume, resampled
// to the output rate, the sum clipped to the 16-bit range. Plain code with no locking: the audio
// device locks around it. A clip must outlive its playing (Resources keeps clips for the whole run).

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

struct AudioClip;

class SoundMixer {
  public:
    static constexpr std::size_t kVoices = 32;

    explicit SoundMixer(int outputRate) : outputRate_(outputRate) {}

    // Starts a clip; when every voice is busy, the one that has played longest gives way.
    void Play(const AudioClip& clip, float volume);
    // Writes the next frames of the mix; silence where nothing plays.
    void Mix(std::int16_t* out, std::size_t frames);
    std::size_t Playing() const { return count_; }

  private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;  // in the clip's samples
        double step = 1;      // clip samples per output sample
        float volume = 1;
    };
    float Sample(const Voice& voice) const;
    void Remove(std::size_t index);

    int outputRate_;
    std::array<Voice, kVoices> voices_{};  // the first count_ are playing, oldest first
    std::size_t count_ = 0;
};

}  // namespace engine
