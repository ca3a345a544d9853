/*
 * Passes a clip to the engine's audio output, or drops it when there is none.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip* clip) {
    if (mute || !clip) return;
    if (AudioOutput* out = engine().audio()) out->Play(*clip, volume);
}

}  // namespace engine
