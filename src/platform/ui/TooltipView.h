#pragma once
// Shows the name of the control under the pointer (its Tooltip) in one label of the canvas: at once
// for a hovering mouse, after `holdSeconds` of real time for a press that stays within `slopPixels`
// of where it went down. The label sits below the control, or above it when there is no room below,
// kept inside the canvas (the safe area). `label` is the label's object, a child of the canvas, which
// it moves, sizes and shows or hides; `caption` is the label's text. The view itself sits on an object
// that stays active.
//
// Per frame it looks for the control only when the pointer has moved or been pressed, and allocates
// nothing unless the name shown changes.

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace engine {

class Tooltip;

class TooltipView : public Behaviour<TooltipView> {
  public:
    Ref<GameObject> label;
    Ref<Text> caption;
    float holdSeconds = 0.5f;
    float slopPixels = 24;
    float padding = 16;  // user-interface units around the text
    float gap = 8;       // between the control and the label

    void Start() override;
    void Update() override;
    // The control whose name is shown, or null.
    GameObject* shownFor() const { return shown_.Get(); }

  private:
    void Show(GameObject& control, const Tooltip& tip);
    void Hide();
    GameObject* ControlAt(Vec2 screenPoint) const;

    Ref<GameObject> shown_;
    Ref<GameObject> held_;  // the control the pointer went down on
    double heldSince_ = 0;
    Vec2 lastHover_{-1, -1};
};

}  // namespace engine
