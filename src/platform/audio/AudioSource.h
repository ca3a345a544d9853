#pragma once
// Plays one-shot sounds; a muted source plays nothing.

#include "platform/engine/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Behaviour<AudioSource> {
  public:
    bool mute = false;
    float volume = 1;

    void PlayOneShot(const AudioClip* clip);
};

}  // namespace engine
