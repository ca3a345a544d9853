#pragma once
// A window onto taller content: dragging over it moves `content` (a child whose top is anchored to the
// window's top, such as a VerticalLayout) up and down, never past its ends. The window's children are
// meant to be seen only inside its rectangle: a renderer clips them to it.

#include "platform/engine/Component.h"

namespace engine {

class RectTransform;

class ScrollView : public Behaviour<ScrollView> {
  public:
    Ref<RectTransform> content;

    // How far the content is scrolled up, in user-interface units; 0 shows its top.
    float scrollOffset() const { return offset_; }
    float MaxOffset() const;
    // Scrolls to the offset, kept between 0 and MaxOffset().
    void ScrollTo(float offset);

    // Keeps the offset in range when the content shrinks.
    void Update() override { ScrollTo(offset_); }
    void OnDrag(const PointerEvent& event) override;
    bool TakesUiPresses() const override { return true; }

  private:
    float offset_ = 0;
};

}  // namespace engine
