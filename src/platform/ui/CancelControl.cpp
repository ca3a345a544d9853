/*
 * Picks the open dialog with the highest canvas order and clicks its closing control.
 */
#include "platform/ui/CancelControl.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"

namespace engine {

CancelControl* CancelControl::Topmost(const Scene& scene) {
    CancelControl* top = nullptr;
    int topOrder = 0;
    for (CancelControl* dialog : scene.FindObjectsOfType<CancelControl>()) {
        if (!dialog->enabled || !dialog->control) continue;
        const Canvas* canvas = Canvas::Of(dialog->gameObject());
        // A dialog outside any canvas ranks as order 0.
        const int order = canvas ? canvas->sortingOrder : 0;
        if (!top || order >= topOrder) {
            top = dialog;
            topOrder = order;
        }
    }
    return top;
}

bool CancelControl::PressTopmost(const Scene& scene) {
    CancelControl* top = Topmost(scene);
    if (!top) return false;
    if (top->control->interactable) top->control->Click();
    // True even when the control took no press, so that a caller such as BackKey does not act
    // behind the open dialog.
    return true;
}

}  // namespace engine
