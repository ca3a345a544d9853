/*
 * Checks when sound output opens SDL's audio, and what it does when no device can be had. The
 * driver is chosen through an environment variable, which must be set before Open because SDL
 * reads it as its audio starts. Failures are read back from the log that each test hands to the
 * audio object.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudio.h"

using namespace engine;

TEST(SdlAudio, OpensNothingUntilAskedAndSoundsWaitForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    {
        SdlAudio audio(log);
        // 44100 samples at 44100 a second are long enough to be still playing when Playing is read
        // below.
        const AudioClip clip{"click", 44100, std::vector<std::int16_t>(44100, 1000)};
        audio.Play(clip, 1.0f);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a sound alone opens nothing";
        audio.Open();
        ASSERT_TRUE(audio.HasDevice());
        EXPECT_EQ(audio.Playing(), 1u) << "the sound played before is under way";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with it";
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SdlAudio, WithoutADeviceItWarnsOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    SdlAudio audio(log);
    AudioClip clip{"click", 44100, std::vector<std::int16_t>(100, 1000)};
    audio.Play(clip, 1.0f);
    audio.Play(clip, 1.0f);
    audio.Open();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of the sound system left running";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    // A search with rfind limited to position 0 matches at the very start or not at all, so 0
    // means the text begins with this prefix.
    EXPECT_EQ(log.Entries()[0].text.rfind("No sound: ", 0), 0u) << log.Entries()[0].text;
}

TEST(SdlAudio, PlaysThroughADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    SdlAudio audio(log);
    audio.Open();
    ASSERT_TRUE(audio.HasDevice()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    AudioClip clip{"click", 22050, std::vector<std::int16_t>(2000, 1000)};
    for (int i = 0; i < 40; ++i) audio.Play(clip, 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}
