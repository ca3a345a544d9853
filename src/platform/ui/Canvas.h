#pragma once
// The root of a user-interface tree drawn over the world in screen space. Its unit is scaled from a
// reference resolution, between matching the screen's width (0) and its height (1). Its rectangle is the
// screen's safe area, so nothing laid out on it lies under a cut-out.

#include "platform/engine/Component.h"

namespace engine {

class Screen;

class Canvas final : public Behaviour<Canvas> {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per user-interface unit.
    float ScaleFactor() const;
    // The canvas's own rectangle in its units: the safe area, from the screen's lower-left corner.
    Rect CanvasRect() const;

    // The element that takes a press at this screen point: the last-drawn active, interactable element
    // (a Button, Toggle, InputField or an Image marked as a raycast target) of the top canvas, or null.
    static GameObject* HitTest(const Scene& scene, Vec2 screenPoint);
    // The canvas an element belongs to, or null.
    static const Canvas* Of(const GameObject& element);

    // Registers the user interface's hit test with the engine (Engine::HitOrder::Overlay).
    void Awake() override;
};

}  // namespace engine
