#pragma once
// On a screen with a cut-out, at scene start: moves the main camera's picture down by 5% of the screen
// and stops it drawing layers 4, 8 and 9.

#include "platform/engine/Component.h"

class NotchManager : public engine::Behaviour<NotchManager> {
  public:
    void Start() override;
};
