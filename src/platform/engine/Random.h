#pragma once
// Pseudo-random numbers. The same algorithm on every platform (no library distributions), so that a
// seeded deal is the same everywhere. Generators are seeded from the clock, unless the app was given a
// seed: then every new generator is derived from it and a counter, so a run can be replayed.

#include <cstdint>
#include <optional>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    float Value();

private:
    std::uint64_t state_[4];
};

class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}
    RandomGenerator NewGenerator();
    std::optional<std::uint64_t> seed() const { return seed_; }

private:
    std::optional<std::uint64_t> seed_;
    std::uint64_t created_ = 0;
};

}  // namespace engine
