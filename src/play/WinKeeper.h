#pragma once
// What the move rules ask of the win keeper after each move, so that play/ includes nothing of flow/:
// whether the game is won, and the win itself. ScoreKeeper implements it.

#include "platform/engine/InterfaceRef.h"

class WinKeeper {
  public:
    // All four foundations have reached the king.
    virtual bool HasWon() const = 0;
    // Stops the clock, keeps the time and shows the win panel.
    virtual void Win() = 0;

  protected:
    WinKeeper() = default;
    WinKeeper(const WinKeeper&) = default;
    WinKeeper& operator=(const WinKeeper&) = default;
    ~WinKeeper() = default;
};
