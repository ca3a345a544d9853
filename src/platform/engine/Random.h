#pragma once
// Pseudo-random numbers. The same algorithm on every platform (no library distributions), so that a
// seeded deal is the same everywhere. Generators are seeded from the clock, unless the app was given a
// seed: then every new generator is derived from it, its stream's name and a count per stream, so a run
// can be replayed, and one user of random numbers (the ads, say) never shifts another's (the deals).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
    // The game's own stream (the deals) has no name; every other user names its own.
    static constexpr std::string_view kMainStream = "";
    RandomGenerator NewGenerator(std::string_view stream = kMainStream);
    std::optional<std::uint64_t> seed() const { return seed_; }

  private:
    std::optional<std::uint64_t> seed_;
    std::map<std::string, std::uint64_t, std::less<>> created_;
};

}  // namespace engine
