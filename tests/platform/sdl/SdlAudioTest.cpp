#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

using namespace engine;

TEST(SdlAudio, WithoutADeviceItWarnsOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    SdlAudio audio(log);
    EXPECT_FALSE(audio.HasDevice());
    AudioClip clip{"click", 44100, std::vector<std::int16_t>(100, 1000)};
    audio.Play(clip, 1.0f);
    audio.Play(clip, 1.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text.rfind("No sound: ", 0), 0u) << log.Entries()[0].text;
}

TEST(SdlAudio, PlaysThroughADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    SdlAudio audio(log);
    ASSERT_TRUE(audio.HasDevice()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    AudioClip clip{"click", 22050, std::vector<std::int16_t>(2000, 1000)};
    for (int i = 0; i < 40; ++i) audio.Play(clip, 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}
