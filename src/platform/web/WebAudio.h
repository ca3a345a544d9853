#pragma once
// One-shot sounds through WebAudio: each clip becomes an audio buffer the first time it plays (Resources
// keeps clips for the whole run, so the clip's address names it). Until the player's first touch the
// page may play nothing, and sounds are dropped.

#include "platform/audio/AudioOutput.h"

namespace engine {

class WebAudio final : public AudioOutput {
  public:
    void Play(const AudioClip& clip, float volume) override;
};

}  // namespace engine
