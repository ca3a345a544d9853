#pragma once
// The "winnable deals only" setting: when it is on, a new game deals from the first seed, from the one
// it would have dealt onwards, whose deal the solver finds winnable within two seconds; when none is
// found in time it deals the seed it would have dealt anyway, and says so. A deal the player asked for
// by its code is dealt as asked. Made before the table, so that it has chosen before the table shuffles.

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"

class WinnableDeal : public engine::Behaviour<WinnableDeal> {
  public:
    static constexpr const char* kWinnableOnlyKey = "winnabledealsonly";  // 1: on; off when absent
    static constexpr double kSeconds = 2;

    // Hands the table its deal seed, and tells the hint the verdict.
    void Start() override;

    struct Choice {
        std::uint64_t seed;
        bool winnable;  // false: none was found in time, and `seed` is the one given
        int tried;
    };
    // Tries the deals of `seed`, seed + 1, ... (wrapping below the number of deal codes) within
    // `seconds` in all.
    static Choice FirstWinnable(std::uint64_t seed, double seconds);
};
