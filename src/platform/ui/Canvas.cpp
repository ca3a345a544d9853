/*
 * Scales a user-interface tree to the screen and finds the element under a press. Awake gives the
 * engine a hit test that goes through the scene's active canvases, searches each tree in drawing
 * order and keeps the hit from the highest sorting order.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    // The function captures nothing, so it does not depend on this canvas and asks the engine for
    // its scene at each call.
    engine().SetHitTest(Engine::HitOrder::Overlay, [](const Engine& e, Vec2 screenPoint) {
        return Canvas::HitTest(e.scene(), screenPoint);
    });
}

float Canvas::ScaleFactor() const {
    const Screen& s = engine().screen();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1;
    // Blending logarithms treats doubling and halving alike. With reference 1080x1920, a 2160x1920
    // screen gives logW = 1 and logH = 0; at match 0.5 the factor is 2^0.5, about 1.41.
    float logW = std::log2(static_cast<float>(s.width) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(s.height) / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Rect Canvas::CanvasRect() const {
    const Rect safe = engine().screen().SafeRect();
    const float k = ScaleFactor();
    // Dividing by pixels per unit turns the safe area's pixels into canvas units.
    return {safe.x / k, safe.y / k, safe.width / k, safe.height / k};
}

const Canvas* Canvas::Of(const GameObject& element) {
    for (const GameObject* o = &element; o; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

namespace {
bool TakesPresses(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled && c->TakesUiPresses()) return true;
    return false;
}

// Depth first in drawing order, so the last hit found is the one drawn on top.
void HitInTree(GameObject& o, Vec2 p, GameObject*& hit) {
    if (!o.activeSelf()) return;
    if (const auto* rect = o.GetComponent<RectTransform>())
        if (TakesPresses(o) && rect->ScreenRect().Contains(p)) hit = &o;
    // Children are searched even when the point misses their parent, so an element that sticks out
    // of its parent can still be hit.
    for (GameObject* child : o.children()) HitInTree(*child, p, hit);
}
}  // namespace

GameObject* Canvas::HitTest(const Scene& scene, Vec2 screenPoint) {
    GameObject* best = nullptr;
    int bestOrder = 0;
    scene.ForEachObject([&](GameObject& o) {
        const Canvas* canvas = o.GetComponent<Canvas>();
        if (!canvas || !canvas->enabled || !o.ActiveInHierarchy()) return;
        GameObject* hit = nullptr;
        HitInTree(o, screenPoint, hit);
        // On equal orders the canvas visited later wins.
        if (hit && (!best || canvas->sortingOrder >= bestOrder)) {
            best = hit;
            bestOrder = canvas->sortingOrder;
        }
    });
    return best;
}

}  // namespace engine
