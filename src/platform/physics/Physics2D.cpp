/*
 * Answers point queries by walking the components of a scene's active objects, so the cost grows
 * with the scene. The list query and the single-hit query share one ordering, Nearer, so both put
 * the same box first. A screen press passes through the main camera to a world point and then to
 * the single-hit query.
 */
#include "platform/physics/Physics2D.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
// A box without a sprite counts as order 0: at equal z it beats a sprite at -1 and loses to one at
// 1.
int DrawOrder(const BoxCollider2D& box) {
    const SpriteRenderer* r = box.gameObject().GetComponent<SpriteRenderer>();
    return r ? r->sortingOrder : 0;
}
}  // namespace

bool Physics2D::Nearer(const BoxCollider2D& a, const BoxCollider2D& b) {
    float za = a.gameObject().WorldPosition().z, zb = b.gameObject().WorldPosition().z;
    if (za != zb) return za < zb;
    return DrawOrder(a) > DrawOrder(b);
}

void Physics2D::OverlapPointAll(const Scene& scene, Vec2 worldPoint, std::vector<BoxCollider2D*>& hits) {
    hits.clear();
    scene.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& c : object.components()) {
            auto* box = dynamic_cast<BoxCollider2D*>(c.get());
            if (!box || !box->enabled || !box->OverlapPoint(worldPoint)) continue;
            // Insertion keeps equal hits in scene order and allocates nothing beyond the list.
            hits.push_back(box);
            // With boxes at z 1 and 3 listed, a new one at z 2 swaps past 3 and stops at 1.
            for (std::size_t i = hits.size() - 1; i > 0 && Nearer(*hits[i], *hits[i - 1]); --i)
                std::swap(hits[i], hits[i - 1]);
        }
    });
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(const Scene& scene, Vec2 worldPoint) {
    std::vector<BoxCollider2D*> hits;
    OverlapPointAll(scene, worldPoint, hits);
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 worldPoint) {
    BoxCollider2D* best = nullptr;
    scene.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& c : object.components()) {
            auto* box = dynamic_cast<BoxCollider2D*>(c.get());
            // Nearer is strict, so on a full tie the box met first stays, as in the list query.
            if (box && box->enabled && box->OverlapPoint(worldPoint) && (!best || Nearer(*box, *best)))
                best = box;
        }
    });
    return best;
}

GameObject* Physics2D::HitTestScreen(const Engine& engine, Vec2 screenPoint) {
    Camera* camera = engine.mainCamera();
    if (!camera) return nullptr;
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    BoxCollider2D* box = OverlapPoint(engine.scene(), {world.x, world.y});
    return box ? &box->gameObject() : nullptr;
}

}  // namespace engine
