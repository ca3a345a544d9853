#pragma once
// A tiny deterministic generator (xorshift32) for procedural pictures and sounds: a seed gives the
// same values on every platform and standard library, unlike the std distributions.

#include <cstdint>

namespace engine {

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2 - 1; }

  private:
    std::uint32_t state_;
};

}  // namespace engine
