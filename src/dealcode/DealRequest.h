#pragma once
// The deal the next new game is to deal, when the player asked for one by its code (the command line's
// --deal, the menu's "play a code" field). It outlives the scene, which a new game reloads: the program
// owns it and the game scene's builder hands it to the table.

#include <cstdint>
#include <optional>
#include <utility>

class DealRequest {
  public:
    void Request(std::uint64_t seed) {
        next_ = seed;
        newDeal_ = true;
    }
    // The next start of the game scene deals a new game rather than resume the saved one (the command
    // line's --seed; a requested code asks the same).
    void RequestNewDeal() { newDeal_ = true; }
    // Once: whether a new deal was asked for since the last call.
    bool TakeNewDeal() { return std::exchange(newDeal_, false); }
    bool Pending() const { return next_.has_value(); }
    // The requested seed, once: the new game after that deals at random again.
    std::optional<std::uint64_t> Take() {
        std::optional<std::uint64_t> seed = next_;
        next_.reset();
        return seed;
    }

  private:
    std::optional<std::uint64_t> next_;
    bool newDeal_ = false;
};
