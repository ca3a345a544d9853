/*
 * Picks a pile for a card released over none by comparing areas. Target walks up each pile from
 * its base, growing a rectangle over the cards, and keeps the top of the pile with the largest
 * overlap that UserInput accepts. Columns are considered before foundations, and nothing on the
 * table is changed.
 */
#include "play/ForgivingDrop.h"

#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "play/UserInput.h"
#include "table/Solitaire.h"

namespace {
using engine::GameObject;
using engine::Rect;

Rect Bounds(const GameObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider2D>();
    return box ? box->WorldBounds() : Rect{};
}

Rect Union(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

float OverlapArea(Rect a, Rect b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative gaps, say -1 and -2, would multiply to a positive
    // area.
    return w > 0 && h > 0 ? w * h : 0;
}

// The card that lies on this one (the last card among its children), or null.
GameObject* CardOn(const GameObject& object) {
    for (auto it = object.children().rbegin(); it != object.children().rend(); ++it)
        if ((*it)->tag == "Card") return *it;
    return nullptr;
}
}  // namespace

GameObject* ForgivingDrop::Target(const UserInput& input, const Solitaire& table, const GameObject& moving) {
    const Rect face = Bounds(moving);
    GameObject* best = nullptr;
    float most = 0;
    const auto consider = [&](GameObject* base) {
        if (!base) return;
        Rect area = Bounds(*base);
        GameObject* top = base;
        for (GameObject* on = CardOn(*base); on; on = CardOn(*on)) {
            // Meeting the moving card on the way up means this is the pile it came from.
            if (on == &moving) return;  // its own pile
            area = Union(area, Bounds(*on));
            top = on;
        }
        const float overlap = OverlapArea(face, area);
        // The strict comparison rules out zero overlap and lets the earlier pile win a tie.
        if (overlap > most && input.Accepts(*top)) {
            most = overlap;
            best = top;
        }
    };
    for (const auto& base : table.bottomPos) consider(base.Get());
    for (const auto& base : table.topPos) consider(base.Get());
    return best;
}
