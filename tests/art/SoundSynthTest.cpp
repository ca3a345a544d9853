/*
 * Makes the deal, card and undo sounds with engine::SoundSynth and judges the samples by peak,
 * energy and sign changes, with no reference recordings. The helpers measure a range of sample
 * indices, so times appear as indices: at 44100 samples a second, 441 are 10 ms. Other tests hold
 * clips against each other, the deferred against the ready and one synth against another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <stdexcept>

#include "art/SoundSynth.h"

namespace {

using engine::AudioClip;

constexpr int kFullScale = 32767;

// The range excludes to, which must not pass the end of the clip.
int Peak(const AudioClip& clip, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
}

// Sums in double, because a full-scale sample squared is about 1.07e9 and an int would overflow by
// the third.
double Energy(const AudioClip& clip, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return sum;
}

// A tone changes sign twice a cycle, so over spans of equal length the higher count is the higher
// pitch. Zero counts as positive.
int SignChanges(const AudioClip& clip, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) changes += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return changes;
}

TEST(SoundSynth, ClipsHaveTheirLengthsAndAreCleanAtBothEnds) {
    engine::SoundSynth synth;
    std::vector<AudioClip> clips = synth.All();
    struct Case {
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"deal", 0.5}, {"card", 0.08}, {"undo", 0.15}};
    ASSERT_EQ(clips.size(), std::size(cases));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AudioClip& clip = clips[i];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, cases[i].name) << "the table's clip order: deal, card, undo";
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_NEAR(clip.Seconds(), cases[i].seconds, 0.005);

        std::size_t n = clip.samples.size(), edge = 88;  // 2 ms
        int peak = Peak(clip, 0, n);
        // With the next check this keeps the peak between 6553 and 29490.
        EXPECT_LT(peak, kFullScale * 9 / 10) << "headroom, no clipping";
        EXPECT_GT(peak, kFullScale / 5) << "audible";
        EXPECT_LT(Peak(clip, 0, edge), kFullScale / 100) << "starts in silence";
        EXPECT_LT(Peak(clip, n - edge, n), kFullScale / 100) << "ends in silence";
        double mean = std::accumulate(clip.samples.begin(), clip.samples.end(), 0.0) / static_cast<double>(n);
        EXPECT_LT(std::abs(mean), kFullScale * 0.002) << "no DC offset";
    }
}

TEST(SoundSynth, SoundsHaveTheirCharacter) {
    engine::SoundSynth synth;
    // The snap is over quickly: most of its energy lies in the first 30 ms.
    AudioClip card = synth.Card();
    EXPECT_GT(Energy(card, 0, 1323), 0.8 * Energy(card, 0, card.samples.size()));
    // The undo blip falls: its second tone swings slower than its first.
    AudioClip undo = synth.Undo();
    // Both windows are 2205 samples long, so their counts compare directly.
    int first = SignChanges(undo, 441, 2646), second = SignChanges(undo, 3969, 6174);  // 10-60 ms, 90-140 ms
    EXPECT_GT(first, second * 5 / 4);
    // The riffle is a train of bursts, not one blob: its loudness rises and falls many times.
    AudioClip deal = synth.Deal();
    int swings = 0;
    bool loud = false;
    for (std::size_t at = 0; at + 220 <= deal.samples.size(); at += 220) {  // 5 ms windows
        bool now = Peak(deal, at, at + 220) > kFullScale / 10;
        // Counts only steps from quiet to loud: loud, loud, quiet, loud gives 2.
        swings += now && !loud;
        loud = now;
    }
    EXPECT_GE(swings, 10);
}

TEST(SoundSynth, DeferredClipsAreMadeWhenFirstAskedForAndSoundAsTheReadyOnes) {
    engine::SoundSynth synth(22050);
    // In the order of Deferred(), since the clips are compared by position.
    const std::vector<AudioClip> ready = {synth.Deal(), synth.Card(), synth.Undo()};
    const std::vector<AudioClip> later = synth.Deferred();
    ASSERT_EQ(later.size(), ready.size());
    for (std::size_t i = 0; i < later.size(); ++i) {
        SCOPED_TRACE(ready[i].name);
        EXPECT_EQ(later[i].name, ready[i].name);
        EXPECT_EQ(later[i].sampleRate, 22050);
        // Must come before Samples(), the call that makes the clip.
        EXPECT_FALSE(later[i].Made());
        EXPECT_EQ(later[i].Samples(), ready[i].samples);
        EXPECT_TRUE(later[i].Made());
    }
}

TEST(SoundSynth, IsDeterministicAndFollowsTheSampleRate) {
    engine::SoundSynth a, b;
    EXPECT_EQ(a.Deal().samples, b.Deal().samples);
    EXPECT_EQ(a.Card().samples, b.Card().samples);
    AudioClip slow = engine::SoundSynth(22050).Undo();
    EXPECT_EQ(slow.sampleRate, 22050);
    // Half the rate keeps the duration, with about 3300 samples instead of 6600.
    EXPECT_NEAR(slow.Seconds(), 0.15, 0.005);
    EXPECT_THROW(engine::SoundSynth(0), std::invalid_argument);
    EXPECT_THROW(engine::SoundSynth(1000000), std::invalid_argument);
}

}  // namespace
