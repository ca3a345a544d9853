#pragma once
// The headless backend's sound: nothing is heard; the latest clips played are remembered by name, for
// tests (a bounded record, so that a long scripted game does not keep every sound it made).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/RecentItems.h"

namespace engine {

class HeadlessAudio : public AudioOutput {
  public:
    static constexpr std::size_t kKeptSounds = 100;

    void Play(const AudioClip& clip, float) override { played_.Next() = clip.name; }
    // The names of the clips played since the last Clear, oldest first, at most kKeptSounds of them.
    std::vector<std::string> played() const { return played_.All(); }
    // The number of clips played so far, remembered or not.
    std::size_t PlayedCount() const { return played_.Added(); }
    void Clear() { played_.Clear(); }

  private:
    RecentItems<std::string> played_{kKeptSounds};
};

}  // namespace engine
