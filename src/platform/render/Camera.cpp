/*
 * Maps points between screen pixels and world space through viewport coordinates that run from -1
 * to 1. orthographicSize is half the visible height, and the aspect ratio stretches it for x.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"

namespace engine {

Rect Camera::PixelRect(const Screen& s) const {
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect(const Screen& s) const {
    Rect px = PixelRect(s);
    return px.height > 0 ? px.width / px.height : 1.0f;
}

const Screen& Camera::screen() const { return engine().screen(); }

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    const Screen& s = screen();
    Rect px = PixelRect(s);
    Vec3 c = gameObject().WorldPosition();
    // In a viewport 800 pixels wide starting at 0, x 600 gives 600 / 800 * 2 - 1 = 0.5. A viewport
    // without width yields the camera's centre.
    float nx = px.width > 0 ? (p.x - px.x) / px.width * 2 - 1 : 0;
    float ny = px.height > 0 ? (p.y - px.y) / px.height * 2 - 1 : 0;
    return {c.x + nx * orthographicSize * Aspect(s), c.y + ny * orthographicSize, c.z + p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    const Screen& s = screen();
    Rect px = PixelRect(s);
    Vec3 c = gameObject().WorldPosition();
    float nx = (p.x - c.x) / (orthographicSize * Aspect(s));
    float ny = (p.y - c.y) / orthographicSize;
    return {px.x + (nx + 1) / 2 * px.width, px.y + (ny + 1) / 2 * px.height, p.z - c.z};
}

}  // namespace engine
