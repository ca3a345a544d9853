/*
 * Produces random numbers and derives the seeds of new generators. NewGenerator mixes the stream's
 * name and its count with the given seed or the clock; the constructor spreads that one number
 * over four state words, which Next then advances. Range and Value both draw from Next, so the
 * order of calls decides the results.
 */
#include "platform/engine/Random.h"

#include <chrono>

namespace engine {

namespace {
// splitmix64: spreads a seed over the generator's state.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    // SplitMix advances `seed` on each call, so the four words come from different inputs and
    // cannot all be zero, a state Next would never leave.
    for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t RandomGenerator::Next() {
    // Taken from the state before it is advanced; the steps below depend on their order.
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because the span of the full int range overflows an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span. For a span of 10 it ends in 610 and the few draws from
    // there up are repeated, as they would favour the low remainders.
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding
// cannot reach 1.
float RandomGenerator::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

RandomGenerator Random::NewGenerator(std::string_view stream) {
    auto it = created_.find(stream);
    if (it == created_.end()) it = created_.emplace(std::string(stream), 0).first;
    // Counts from 1, so successive generators of one stream get different seeds.
    const std::uint64_t count = ++it->second;
    // FNV-1a of the stream's name; the main stream (no name) adds nothing, so its seeded runs stay as
    // they have always been.
    std::uint64_t name = 0;
    if (!stream.empty()) {
        name = 0xCBF29CE484222325ull;
        for (char c : stream) name = (name ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    if (seed_) return RandomGenerator(*seed_ * 0x100000001B3ull + count + name * 0x9E3779B97F4A7C15ull);
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return RandomGenerator(static_cast<std::uint64_t>(now) + count * 0x9E3779B97F4A7C15ull + name);
}

}  // namespace engine
