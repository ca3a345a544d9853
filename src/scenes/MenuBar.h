#pragma once
// The game's top bar: the clock "zamantext" on the left, the move counter "harakettext" on the right and
// between them one control per menu operation, named after it, in a fixed order. The controls are laid
// out for the screen at hand (MenuBarLayout): those that do not fit at a touch size of 48 dp go into the
// list "MoreList" of the "More" control, one row each with the control and a second control
// "<operation>Name" showing its name; both run the operation and close the list, as does a press
// anywhere beside it ("MoreShade") or Escape. Every control has a Tooltip with its name, which the canvas's
// TooltipView shows in "TooltipLabel".

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Scene;
class UiImage;
}  // namespace engine

class Solitaire;
class UIButtons;

class MenuBar {
  public:
    // The bar in the canvas, with its controls on the bar.
    static void Build(engine::Scene& scene, engine::GameObject& canvas, Solitaire& table, UIButtons& menu);
    // The "More" list and the name label, made after the panels so that they are drawn over them.
    static void BuildOverlays(engine::Scene& scene, engine::GameObject& canvas, UIButtons& menu);
    // A control that calls the menu operation of its name, if the menu has one by that name.
    static engine::UiImage& AddControl(engine::Scene& scene, engine::GameObject& parent, UIButtons& menu,
                                       const char* operation, engine::Vec2 at, engine::Vec2 size,
                                       const char* picture);
};
