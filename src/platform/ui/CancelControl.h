#pragma once
// Marks a dialog (a panel, a chooser) with the control that closes it, so that Escape can close the
// open dialog drawn on top as a press on that control would: the same listeners, the same clean-up.

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace engine {

class Scene;

class CancelControl : public Behaviour<CancelControl> {
  public:
    Ref<Button> control;

    // The open dialog drawn on top, or null: its object active, its canvas sorted highest, the later made
    // on a tie.
    static CancelControl* Topmost(const Scene& scene);
    // Presses the top dialog's control as a press would (a control that takes no press yet, such as an
    // ad's close before its countdown ends, is left alone); false when no dialog is open.
    static bool PressTopmost(const Scene& scene);
};

}  // namespace engine
