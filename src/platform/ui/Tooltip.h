#pragma once
// The name of a control, shown by the scene's TooltipView in a small label beside the control while a
// mouse hovers over it or a finger holds it down. A press held long enough to show the name is taken
// as a question, not a press: the control's Button does not click on its release.

#include <string>
#include <utility>

#include "platform/engine/Component.h"

namespace engine {

class Tooltip : public Behaviour<Tooltip> {
  public:
    std::string text;

    // TooltipView: this press has shown the name.
    void MarkHeldForName() { heldForName_ = true; }
    // Button, on a release: whether the press only asked for the name; forgets it either way.
    bool TakeHeldForName() { return std::exchange(heldForName_, false); }
    void OnPointerDown(const PointerEvent&) override { heldForName_ = false; }

  private:
    bool heldForName_ = false;
};

}  // namespace engine
