#pragma once
// Where sounds go: the window backend mixes them to the speaker, the headless one records them.

namespace engine {

struct AudioClip;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioClip& clip, float volume) = 0;
};

}  // namespace engine
