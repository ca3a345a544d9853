#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A mono sound, 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

}  // namespace engine
