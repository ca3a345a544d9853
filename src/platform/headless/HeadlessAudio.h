#pragma once
// The headless backend's sound: nothing is heard; every clip played is remembered, for tests.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace engine {

class HeadlessAudio : public AudioOutput {
public:
    void Play(const AudioClip& clip, float) override { played_.push_back(clip.name); }
    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
};

}  // namespace engine
