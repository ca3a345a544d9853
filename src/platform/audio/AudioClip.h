#pragma once
// A sound in memory: mono, signed 16-bit samples. A sound made by code may be made when it is first
// asked for (Samples()), so that a program pays for it only once it plays, or once it has time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    using Make = std::function<std::vector<std::int16_t>()>;

    std::string name;
    int sampleRate = 44100;
    mutable std::vector<std::int16_t> samples;  // mono; empty until made where `make` is set
    // Where set, the samples' maker, run once by the first Samples(). Clips are played from the main
    // thread only, so the samples are made there, before any audio thread is handed them.
    mutable Make make{};

    const std::vector<std::int16_t>& Samples() const {
        if (make) {
            samples = make();
            make = nullptr;
        }
        return samples;
    }
    bool Made() const { return !make; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Samples().size()) / sampleRate : 0; }
};

}  // namespace engine
