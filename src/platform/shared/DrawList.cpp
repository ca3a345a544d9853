/*
 * Gathers what is to be drawn and works out where it lands on the screen. Each listing collects
 * entries with their sort keys in one member vector, sorts them, then copies the bare pointers
 * into a second one that it returns by reference, so calling it again overwrites the earlier
 * result. The rectangle and caret functions keep no state and depend only on their arguments.
 */
#include "platform/shared/DrawList.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace engine {

const std::vector<const SpriteRenderer*>& DrawList::Sprites(const Engine& engine, const Camera& camera) {
    spriteEntries_.clear();
    std::size_t index = 0;
    engine.scene().ForEachObject([&](const GameObject& object) {
        // Counted before any filter, so it is the object's place in the scene's visiting order.
        // std::sort is not stable, so this number has to settle ties.
        ++index;
        if (!camera.DrawsLayer(object.layer) || !object.ActiveInHierarchy()) return;
        for (const auto& component : object.components()) {
            // SpriteRenderer is final: comparing the type is the cast without its search of the
            // class tree, which every component of every object would cost each frame.
            const Component& any = *component;
            if (typeid(any) != typeid(SpriteRenderer)) continue;
            const auto* sprite = static_cast<const SpriteRenderer*>(&any);
            if (!sprite->enabled || !sprite->sprite || !sprite->sprite->image) continue;
            spriteEntries_.push_back({sprite, sprite->sortingOrder, object.WorldPosition().z, index});
        }
    });
    // The sorting order outweighs depth: (order 0, z 5) comes first, then (order 0, z 1), then
    // (order 1, z 9).
    std::sort(spriteEntries_.begin(), spriteEntries_.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    sprites_.clear();
    for (const SpriteEntry& entry : spriteEntries_) sprites_.push_back(entry.renderer);
    return sprites_;
}

const std::vector<const Canvas*>& DrawList::Canvases(const Engine& engine) {
    canvasEntries_.clear();
    std::size_t index = 0;
    engine.scene().ForEachObject([&](const GameObject& object) {
        ++index;
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (!canvas || !canvas->enabled || !object.ActiveInHierarchy()) return;
        // A canvas inside another one is drawn as part of that one's tree.
        if (object.parent() && Canvas::Of(*object.parent())) return;
        canvasEntries_.push_back({canvas, index});
    });
    std::sort(canvasEntries_.begin(), canvasEntries_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.index < b.index;
    });
    canvases_.clear();
    for (const CanvasEntry& entry : canvasEntries_) canvases_.push_back(entry.canvas);
    return canvases_;
}

Rect DrawList::OnScreen(Rect viewport, const Screen& screen) {
    float x0 = std::max(viewport.x, 0.0f), y0 = std::max(viewport.y, 0.0f);
    float x1 = std::min(viewport.x + viewport.width, static_cast<float>(screen.width));
    float y1 = std::min(viewport.y + viewport.height, static_cast<float>(screen.height));
    // A viewport wholly off the screen gives a negative extent, which becomes zero so that
    // WalkWorld skips the world. On a screen 80 wide, x 100 with width 50 gives x0 = 100 and x1 =
    // 80, so width 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

std::array<Rect, 4> DrawList::CutOutBands(const Screen& screen) {
    const Rect safe = screen.SafeRect();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float x0 = safe.x, x1 = safe.x + safe.width, y0 = safe.y, y1 = safe.y + safe.height;
    // The upper and lower bands take the full width and the side bands only the safe height, so no
    // corner is covered twice. On a 100 x 200 screen with a safe area from y 10 to 180, the upper
    // band is 20 high, the lower 10, and both side bands have no width.
    return {Rect{0, y1, w, h - y1}, Rect{0, 0, w, y0}, Rect{0, y0, x0, y1 - y0},
            Rect{x1, y0, w - x1, y1 - y0}};
}

std::pair<int, int> DrawList::CaretAt(int x, int y, int w, int h, int before, int whole, int height,
                                      const Text& text) {
    x += before;
    // Left and top alignment need no shift; the others add half or all of the free space. With w
    // 200, whole 80 and before 30, the caret stands 90 pixels in when centred and 150 when
    // right-aligned. Text wider than the box makes the free space negative and moves the caret
    // left.
    if (text.alignment == Text::Align::Center) x += (w - whole) / 2;
    if (text.alignment == Text::Align::Right) x += w - whole;
    if (text.verticalAlignment == Text::VAlign::Middle) y += (h - height) / 2;
    if (text.verticalAlignment == Text::VAlign::Bottom) y += h - height;
    return {x, y};
}

std::pair<Vec2, Vec2> DrawList::OnScreen(const Camera& camera, const SpriteRenderer& sprite) {
    const Rect world = sprite.WorldBounds();
    // Both corners are projected at z 0, whatever the object's own depth; that depth only affects
    // the order in Sprites.
    const Vec3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
    const Vec3 b = camera.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
    return {{a.x, a.y}, {b.x, b.y}};
}

}  // namespace engine
