#pragma once
// Keeps a user-interface element centred where the main camera shows a world object, moved by an
// offset in world units: a label that belongs to a pile stays with it wherever the camera's picture
// lies on the screen (a cut-out lowers it, while the canvas keeps to the safe area).

#include "platform/engine/Component.h"

class WorldAnchor : public engine::Behaviour<WorldAnchor> {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Vec2 offset{0, 0};
    // The element's size in world units, so that it keeps its place among the piles on every screen
    // shape; zero leaves the element its own size.
    engine::Vec2 size{0, 0};

    // Every frame, so the element follows the camera and the object however they came to be placed.
    void Update() override;
};
