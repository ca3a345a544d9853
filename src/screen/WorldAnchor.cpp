/*
 * Places an interface element over a world object by converting the object's position to screen
 * pixels and then to canvas units. Update repeats this each frame and leaves the element untouched
 * while any of the four things it needs is absent.
 */
#include "screen/WorldAnchor.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void WorldAnchor::Update() {
    const engine::GameObject* object = target.Get();
    const engine::Camera* camera = engine().mainCamera();
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!object || !camera || !rect || !canvas) return;
    const engine::Vec3 at = object->WorldPosition();
    const engine::Vec3 onScreen = camera->WorldToScreenPoint({at.x + offset.x, at.y + offset.y, 0});
    // At a scale factor of 0.5, one pixel is 2 canvas units.
    const float unitsPerPixel = 1 / canvas->ScaleFactor();
    if (size.x > 0 && size.y > 0) {
        const engine::Vec3 corner =
            camera->WorldToScreenPoint({at.x + offset.x + size.x, at.y + offset.y + size.y, 0});
        rect->sizeDelta = {(corner.x - onScreen.x) * unitsPerPixel, (corner.y - onScreen.y) * unitsPerPixel};
    }
    // Anchored at the parent's lower-left corner, the element's centre then moves by its anchored position.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Zeroed before measuring, so that last frame's offset does not count; the size is set earlier
    // because the measured centre depends on it.
    rect->anchoredPosition = {0, 0};
    const engine::Rect unmoved = rect->CanvasRect();
    rect->anchoredPosition = {onScreen.x * unitsPerPixel - (unmoved.x + unmoved.width / 2),
                              onScreen.y * unitsPerPixel - (unmoved.y + unmoved.height / 2)};
}
