#pragma once
// A user-interface picture filling its RectTransform; a plain colour when it has no sprite.

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

class UiImage final : public Behaviour<UiImage> {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool raycastTarget = false;  // takes presses, so that nothing behind it does
    bool TakesUiPresses() const override { return raycastTarget; }
};

}  // namespace engine
