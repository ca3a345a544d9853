/*
 * Keeps a fixed array of playing voices and adds them up sample by sample. Play appends a voice,
 * Mix advances it through its clip and removes it at the end. The array stays packed and in
 * starting order, which both rely on.
 */
#include "platform/shared/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace engine {

void SoundMixer::Play(const AudioClip& clip, float volume) {
    if (clip.Samples().empty() || clip.sampleRate <= 0 || outputRate_ <= 0) return;
    // Voice 0 is the oldest, so a full array loses that one.
    if (count_ == kVoices) Remove(0);
    // A 22050 Hz clip on a 44100 Hz output gets step 0.5: two output samples for each clip sample.
    voices_[count_++] = {&clip, 0.0, static_cast<double>(clip.sampleRate) / outputRate_,
                         std::clamp(volume, 0.0f, 1.0f)};
}

// Shifts the later voices down by one instead of swapping in the last, which would break the
// oldest-first order.
void SoundMixer::Remove(std::size_t index) {
    std::move(voices_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              voices_.begin() + static_cast<std::ptrdiff_t>(count_),
              voices_.begin() + static_cast<std::ptrdiff_t>(index));
    --count_;
}

// Linear interpolation between the two clip samples around the voice's position.
float SoundMixer::Sample(const Voice& voice) const {
    const auto& s = voice.clip->samples;
    auto i = static_cast<std::size_t>(voice.position);
    float frac = static_cast<float>(voice.position - static_cast<double>(i));
    float a = s[i];
    float b = i + 1 < s.size() ? s[i + 1] : 0.0f;
    return (a + (b - a) * frac) * voice.volume;
}

void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
    constexpr float lo = std::numeric_limits<std::int16_t>::min();
    constexpr float hi = std::numeric_limits<std::int16_t>::max();
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        // After a removal the next voice sits at the same index, so v moves on only when the voice
        // stays.
        for (std::size_t v = 0; v < count_;) {
            Voice& voice = voices_[v];
            sum += Sample(voice);
            voice.position += voice.step;
            if (voice.position >= static_cast<double>(voice.clip->samples.size()))
                Remove(v);
            else
                ++v;
        }
        // Clamped before the conversion, since a loud sum would not fit 16 bits.
        out[f] = static_cast<std::int16_t>(std::lround(std::clamp(sum, lo, hi)));
    }
}

}  // namespace engine
