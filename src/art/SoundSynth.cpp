#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "platform/engine/Noise.h"

namespace engine {
namespace {

constexpr const char* kDealName = "deal";
constexpr const char* kCardName = "card";
constexpr const char* kUndoName = "undo";

constexpr float kPi = 3.14159265358979f;
constexpr float kLeadIn = 0.003f;  // silence before the sound starts, in seconds
constexpr float kFadeIn = 0.003f;  // the ramps that keep the clip's ends silent
constexpr float kFadeOut = 0.012f;

// A band-pass filter with 0 dB gain at its centre (the usual biquad design).
class BandPass {
  public:
    BandPass(int rate, float centreHz, float q) {
        float w = 2 * kPi * centreHz / static_cast<float>(rate);
        float alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }

    float Process(float x) {
        float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A float signal being built, with its times in seconds.
class Signal {
  public:
    Signal(int rate, float seconds)
        : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)))) {}

    // A burst of band-passed noise: a quick rise over `attack` seconds, then an exponential decay.
    void AddBurst(Noise& noise, float start, float length, float attack, float decay, float gain,
                  float centreHz, float q) {
        BandPass filter(rate_, centreHz, q);
        Each(start, length, [&](float t) {
            float envelope = (1 - std::exp(-t / attack)) * std::exp(-t / decay);
            return gain * envelope * filter.Process(noise.Signed());
        });
    }

    // A sine with a touch of its octave: a quick smooth rise over `attack` seconds, then a smooth fall
    // to silence at the end.
    void AddTone(float start, float length, float attack, float hz, float gain) {
        Each(start, length, [&](float t) {
            float rise = std::sin(0.5f * kPi * std::min(t / attack, 1.0f));
            float fall = std::cos(0.5f * kPi * std::max(t - attack, 0.0f) / (length - attack));
            float envelope = rise * rise * fall * fall;
            float phase = 2 * kPi * hz * t;
            return gain * envelope * (std::sin(phase) + 0.15f * std::sin(2 * phase));
        });
    }

    // A decaying low sine: the body of a card landing.
    void AddThump(float start, float length, float hz, float decay, float gain) {
        Each(start, length,
             [&](float t) { return gain * std::exp(-t / decay) * std::sin(2 * kPi * hz * t); });
    }

    // Removes any DC, ramps both ends to silence, scales the loudest sample to `peak` of full scale.
    AudioClip Finish(std::string name, float peak) {
        float mean = samples_.empty() ? 0
                                      : std::accumulate(samples_.begin(), samples_.end(), 0.0f) /
                                            static_cast<float>(samples_.size());
        for (float& s : samples_) s -= mean;
        Ramp(kFadeIn, false);
        Ramp(kFadeOut, true);
        float loudest = 0;
        for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
        float gain = loudest > 0 ? peak * 32767 / loudest : 0;
        AudioClip clip{std::move(name), rate_, {}};
        clip.samples.reserve(samples_.size());
        for (float s : samples_) clip.samples.push_back(static_cast<std::int16_t>(std::lround(s * gain)));
        return clip;
    }

  private:
    template <typename Source>
    void Each(float start, float length, Source&& source) {
        auto from = static_cast<std::size_t>(std::lround(start * static_cast<float>(rate_)));
        auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(rate_)));
        for (std::size_t i = 0; i < count && from + i < samples_.size(); ++i) {
            samples_[from + i] += source(static_cast<float>(i) / static_cast<float>(rate_));
        }
    }

    // A raised-cosine ramp over the first (or last) `seconds` of the signal.
    void Ramp(float seconds, bool atEnd) {
        std::size_t n =
            std::min(samples_.size(), static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
        for (std::size_t i = 0; i < n; ++i) {
            float w = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(n));
            samples_[atEnd ? samples_.size() - 1 - i : i] *= w;
        }
    }

    int rate_;
    std::vector<float> samples_;
};

}  // namespace

SoundSynth::SoundSynth(int sampleRate) : rate_(sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        throw std::invalid_argument("SoundSynth: sample rate must lie between 8000 and 192000");
    }
}

AudioClip SoundSynth::Deal() const {
    // Cards flicking off the thumbs, faster towards the end, then the halves settling together.
    Signal signal(rate_, 0.5f);
    Noise noise(0xDEA15EEDu);
    constexpr int kFlicks = 26;
    float t = kLeadIn;
    for (int i = 0; i < kFlicks; ++i) {
        float progress = static_cast<float>(i) / kFlicks;
        float swell = 0.45f + 0.55f * std::sin(kPi * (0.15f + 0.85f * progress));
        float gain = swell * (0.8f + 0.2f * noise.Signed());
        signal.AddBurst(noise, t, 0.014f, 0.0004f, 0.0028f, gain, 2600 + 1400 * noise.Unit(), 1.1f);
        t += 0.0135f - 0.0045f * progress + 0.0015f * noise.Signed();
    }
    signal.AddBurst(noise, t + 0.006f, 0.13f, 0.008f, 0.032f, 0.5f, 1300, 0.6f);
    return signal.Finish(kDealName, 0.5f);
}

AudioClip SoundSynth::Card() const {
    Signal signal(rate_, 0.08f);
    Noise noise(0xCA4D5A17u);
    signal.AddBurst(noise, kLeadIn, 0.065f, 0.0006f, 0.009f, 1.0f, 2300, 0.8f);
    signal.AddThump(kLeadIn, 0.06f, 170, 0.012f, 0.35f);
    return signal.Finish(kCardName, 0.6f);
}

AudioClip SoundSynth::Undo() const {
    Signal signal(rate_, 0.15f);
    signal.AddTone(kLeadIn, 0.07f, 0.008f, 784, 1.0f);            // G5
    signal.AddTone(kLeadIn + 0.066f, 0.081f, 0.008f, 587, 1.0f);  // then D5
    return signal.Finish(kUndoName, 0.42f);
}

std::vector<AudioClip> SoundSynth::All() const {
    std::vector<AudioClip> clips = Deferred();
    for (const AudioClip& clip : clips) clip.Samples();
    return clips;
}

std::vector<AudioClip> SoundSynth::Deferred() const {
    using Maker = AudioClip (SoundSynth::*)() const;
    const std::pair<const char*, Maker> makers[] = {
        {kDealName, &SoundSynth::Deal}, {kCardName, &SoundSynth::Card}, {kUndoName, &SoundSynth::Undo}};
    std::vector<AudioClip> clips;
    for (const auto& named : makers) {
        const SoundSynth synth = *this;
        const Maker maker = named.second;
        clips.push_back(
            AudioClip{named.first, rate_, {}, [synth, maker] { return (synth.*maker)().samples; }});
    }
    return clips;
}

}  // namespace engine
