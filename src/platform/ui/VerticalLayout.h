#pragma once
// Lays the children of its object out one below another from the top, in child order: each active child
// with a RectTransform spans the width and keeps its own height. The object's own height then follows
// its children (its anchors must not stretch it vertically), so a ScrollView knows how far it can go.

#include "platform/engine/Component.h"

namespace engine {

class VerticalLayout : public Behaviour<VerticalLayout> {
  public:
    float padding = 0;  // above the first child and below the last
    float spacing = 0;  // between children

    // Lays the children out now; also every frame. Children being destroyed take no room.
    void Arrange();
    void Update() override { Arrange(); }
};

}  // namespace engine
