#include "platform/web/WebAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/web/WebPage.h"

namespace engine {

void WebAudio::Play(const AudioClip& clip, float volume) {
    // A sound the page cannot play yet is not made yet either.
    if (clip.sampleRate <= 0 || !WebPage::CanPlay()) return;
    const std::vector<std::int16_t>& samples = clip.Samples();
    if (samples.empty()) return;
    WebPage::Play(&clip, samples.data(), static_cast<int>(samples.size()), clip.sampleRate, volume);
}

}  // namespace engine
