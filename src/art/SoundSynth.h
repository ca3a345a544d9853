#pragma once
// The game's three sounds, synthesised by code instead of loaded from files. The same sample rate
// always gives the same samples (fixed-seed noise), each clip starts and ends in silence, is free
// of DC and peaks well below full scale.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class SoundSynth {
  public:
    // Throws std::invalid_argument unless 8000 <= sampleRate <= 192000.
    explicit SoundSynth(int sampleRate = 44100);

    // "deal": a soft riffle of the deck, about 0.5 s (dealing and restacking).
    AudioClip Deal() const;
    // "card": one short card snap, about 0.08 s (a draw or a move).
    AudioClip Card() const;
    // "undo": a soft falling two-tone blip, about 0.15 s.
    AudioClip Undo() const;
    // Deal, Card and Undo, in the order the table lists its clips.
    std::vector<AudioClip> All() const;
    // The same clips by name and rate, each made when first asked for (AudioClip::Samples()): a
    // program need not wait for sounds that cannot play yet.
    std::vector<AudioClip> Deferred() const;

  private:
    int rate_;
};

}  // namespace engine
