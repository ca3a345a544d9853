#pragma once
// Scales a background sprite's object at scene start so that the sprite fills the main camera's view,
// width and height stretched apart. On a screen with a cut-out the background comes out a little wider
// still (0.06 more on the width's scale factor).

#include "platform/engine/Component.h"

class AutoStretch : public engine::Behaviour<AutoStretch> {
  public:
    void Start() override;
};
