#pragma once
// What the drag component asks of the menu, so that play/ includes nothing of flow/: whether the game
// is paused, when presses and drags are ignored. UIButtons implements it.

#include "platform/engine/InterfaceRef.h"

class PauseState {
  public:
    virtual bool Paused() const = 0;

  protected:
    PauseState() = default;
    PauseState(const PauseState&) = default;
    PauseState& operator=(const PauseState&) = default;
    ~PauseState() = default;
};
