/*
 * Lays an even grid over the object's screen rectangle, asks the engine's hit test what each point
 * lands on, and keeps the hit closest to the rectangle's middle. The result is empty when the
 * object has no such rectangle or no on-screen sample reaches it.
 */
#include "app/VisiblePoint.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kSamples = 24;  // per side of the object's rectangle

// The object's pressable rectangle in screen pixels, if it has one.
std::optional<engine::Rect> ScreenArea(const engine::Engine& e, const engine::GameObject& o) {
    // A RectTransform wins over a collider and needs no camera.
    if (const auto* rect = o.GetComponent<engine::RectTransform>()) return rect->ScreenRect();
    const auto* box = o.GetComponent<engine::BoxCollider2D>();
    const engine::Camera* camera = e.mainCamera();
    if (!box || !camera) return std::nullopt;
    engine::Rect w = box->WorldBounds();
    engine::Vec3 a = camera->WorldToScreenPoint({w.x, w.y, 0});
    engine::Vec3 b = camera->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
    return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}
}  // namespace

std::optional<engine::Vec2> VisiblePoint::Find(const engine::Engine& e, const engine::GameObject& object) {
    auto area = ScreenArea(e, object);
    if (!area) return std::nullopt;
    const engine::Screen& screen = e.screen();
    engine::Vec2 centre{area->x + area->width / 2, area->y + area->height / 2};
    std::optional<engine::Vec2> best;
    float bestDistance = 0;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            // The half step puts samples at cell centres, off the edges: a 48-pixel width gives
            // offsets 1, 3, ... 47.
            engine::Vec2 p{area->x + area->width * (static_cast<float>(i) + 0.5f) / kSamples,
                           area->y + area->height * (static_cast<float>(j) + 0.5f) / kSamples};
            if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(screen.width) ||
                p.y >= static_cast<float>(screen.height))
                continue;
            // Landing on another object, even one belonging to this one, counts as covered.
            if (e.HitTest(p) != &object) continue;
            float d = (p - centre).Length();
            // Strictly less, so on an exact tie the earlier sample stays.
            if (!best || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
    }
    return best;
}
