#include "platform/web/WebAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/web/WebPage.h"

namespace engine {

void WebAudio::Play(const AudioClip& clip, float volume) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return;
    WebPage::Play(&clip, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate, volume);
}

}  // namespace engine
