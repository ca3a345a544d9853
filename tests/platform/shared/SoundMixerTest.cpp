/*
 * Checks the samples SoundMixer puts out for clips given to Play on a 44100 Hz mixer. The Mix
 * helper pulls a block of frames, and the tests compare it sample by sample or ask Playing for the
 * number of busy voices. Mixing uses clips up, so a later Mix in the same test hears only what is
 * left of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/shared/SoundMixer.h"

using namespace engine;

namespace {
AudioClip Constant(std::int16_t value, std::size_t length, int rate = 44100) {
    return {"c", rate, std::vector<std::int16_t>(length, value)};
}

// The buffer starts at 123, so a mixer that left frames unwritten instead of silent would fail the
// comparison.
std::vector<std::int16_t> Mix(SoundMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 123);
    mixer.Mix(out.data(), frames);
    return out;
}
}  // namespace

TEST(SoundMixer, SumsOverlappingClipsAtTheirVolumesAndEndsEachOnItsLastSample) {
    SoundMixer mixer(44100);
    AudioClip longer = Constant(1000, 6), shorter = Constant(-300, 3);
    mixer.Play(longer, 1.0f);
    mixer.Play(shorter, 0.5f);
    // 850 is 1000 + 0.5 * -300, until the shorter clip ends after three frames.
    EXPECT_EQ(Mix(mixer, 8), (std::vector<std::int16_t>{850, 850, 850, 1000, 1000, 1000, 0, 0}));
    EXPECT_EQ(mixer.Playing(), 0u);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0})) << "silence when nothing plays";
}

TEST(SoundMixer, ClipsTheSumToSixteenBitsAndClampsVolume) {
    SoundMixer mixer(44100);
    AudioClip loud = Constant(30000, 2), low = Constant(-30000, 2);
    mixer.Play(loud, 1.0f);
    mixer.Play(loud, 1.0f);
    // 60000 is held at 32767 instead of wrapping round. These two frames also end both clips, so
    // neither adds to the next mix.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{32767, 32767}));
    mixer.Play(low, 1.0f);
    mixer.Play(low, 5.0f);    // more than full volume is full volume
    mixer.Play(loud, -1.0f);  // less than none is none
    EXPECT_EQ(Mix(mixer, 1)[0], -32768);
}

TEST(SoundMixer, MakesAClipStillToMakeOnceWhenItIsFirstPlayed) {
    SoundMixer mixer(44100);
    int made = 0;
    AudioClip later{"later", 44100, {}, [&made] {
                        ++made;
                        return std::vector<std::int16_t>{100, 200};
                    }};
    mixer.Play(later, 1.0f);
    mixer.Play(later, 1.0f);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{200, 400, 0}));
}

TEST(SoundMixer, ResamplesClipsOfOtherRates) {
    SoundMixer mixer(44100);
    AudioClip ramp{"ramp", 22050, {0, 1000, 2000, 3000}};
    // The clip advances half a sample per frame: frame 7 stands at 3.5, halfway from 3000 to
    // silence, hence 1500.
    mixer.Play(ramp, 1.0f);
    // Half rate: twice as many output samples, the in-between ones interpolated.
    EXPECT_EQ(Mix(mixer, 9), (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0}));
}

TEST(SoundMixer, ANewClipTakesTheOldestVoiceWhenAllAreBusy) {
    SoundMixer mixer(44100);
    AudioClip first = Constant(1, 100), others = Constant(2, 100), last = Constant(1000, 100);
    mixer.Play(first, 1.0f);
    for (std::size_t i = 1; i < SoundMixer::kVoices; ++i) mixer.Play(others, 1.0f);
    mixer.Play(last, 1.0f);
    EXPECT_EQ(mixer.Playing(), SoundMixer::kVoices);
    // The first clip's 1 is gone from the sum; losing one of the 2s instead would make the total
    // one lower.
    EXPECT_EQ(Mix(mixer, 1)[0], 2 * static_cast<int>(SoundMixer::kVoices - 1) + 1000);
}

TEST(SoundMixer, IgnoresEmptyAndRatelessClips) {
    SoundMixer mixer(44100);
    AudioClip empty{"e", 44100, {}}, rateless{"r", 0, {1, 2}};
    mixer.Play(empty, 1.0f);
    mixer.Play(rateless, 1.0f);
    EXPECT_EQ(mixer.Playing(), 0u);
}
