/*
 * Update turns the pointer's state into the control whose name is shown. A press records the
 * control and the time, and Show runs once it has been held long enough; without a press, hovering
 * leads to Show at once. held_ is the control still waited on, and shown_ the one already
 * labelled.
 */
#include "platform/ui/TooltipView.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tooltip.h"

namespace engine {

namespace {
// A plain estimate of a line's width: the label is a little wider than its text, never cut.
constexpr float kCharacterWidth = 0.56f;
}  // namespace

void TooltipView::Start() { Hide(); }

// Only the object that HitTest returns is looked at; a Tooltip on its parent does not count.
GameObject* TooltipView::ControlAt(Vec2 screenPoint) const {
    GameObject* hit = Canvas::HitTest(scene(), screenPoint);
    return hit && hit->GetComponent<Tooltip>() ? hit : nullptr;
}

void TooltipView::Update() {
    const Pointer& pointer = engine().pointer();
    if (pointer.GetButtonDown()) {
        // Clearing shown_ here also lets a control already named by hovering go through the hold
        // wait, so that its press can be marked.
        Hide();
        held_ = ControlAt(pointer.pressPosition());
        heldSince_ = time().unscaledTime();
    }
    if (pointer.GetButton()) {
        GameObject* held = held_.Get();
        if (!held || shown_ == held) return;
        const Vec2 moved = pointer.position() - pointer.pressPosition();
        // Squared lengths are compared. With the default slop of 24, a move of (20, 15) gives 625,
        // more than 576, and ends the wait.
        if (moved.x * moved.x + moved.y * moved.y > slopPixels * slopPixels) {
            held_ = nullptr;  // a drag, not a question
            return;
        }
        if (time().unscaledTime() - heldSince_ < holdSeconds) return;
        Tooltip& tip = *held->GetComponent<Tooltip>();
        tip.MarkHeldForName();
        Show(*held, tip);
        return;
    }
    if (pointer.GetButtonUp() || !pointer.hovering()) {
        held_ = nullptr;
        if (!pointer.hovering()) Hide();
        // Forgetting the last position makes the next hovering frame look again, even if the mouse
        // has not moved since the release.
        lastHover_ = {-1, -1};
        return;
    }
    if (pointer.position().x == lastHover_.x && pointer.position().y == lastHover_.y) return;
    lastHover_ = pointer.position();
    if (GameObject* over = ControlAt(pointer.position()))
        Show(*over, *over->GetComponent<Tooltip>());
    else
        Hide();
}

void TooltipView::Show(GameObject& control, const Tooltip& tip) {
    Text* text = caption.Get();
    GameObject* box = label.Get();
    auto* rect = box ? box->GetComponent<RectTransform>() : nullptr;
    const auto* target = control.GetComponent<RectTransform>();
    const Canvas* canvas = box ? Canvas::Of(*box) : nullptr;
    if (!text || !rect || !target || !canvas) return;
    if (shown_ == &control && text->text == tip.text && box->activeSelf()) return;
    text->text = tip.text;
    // For five bytes of text at font size 40 and padding 16, the label is 40 * 0.56 * 5 + 32 = 144
    // wide and 56 + 16 = 72 high.
    const Vec2 size{text->fontSize * kCharacterWidth * static_cast<float>(tip.text.size()) + 2 * padding,
                    text->fontSize * 1.4f + padding};
    const Rect area = canvas->CanvasRect(), of = target->CanvasRect();
    float y = of.y - gap - size.y;                                                        // below the control
    // A control at y = 50 with a gap of 8 puts a label 72 high at -30, below a canvas that starts
    // at 0, so it goes above; the min keeps its top inside.
    if (y < area.y) y = std::min(of.y + of.height + gap, area.y + area.height - size.y);  // else above
    const float x = std::clamp(of.x + of.width / 2 - size.x / 2, area.x, area.x + area.width - size.x);
    // With anchors and pivot at the lower-left corner, anchoredPosition is the label's own corner
    // measured from the canvas's corner.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = size;
    rect->anchoredPosition = {x - area.x, y - area.y};
    shown_ = control;
    box->SetActive(true);
}

void TooltipView::Hide() {
    shown_ = nullptr;
    if (GameObject* box = label.Get(); box && box->activeSelf()) box->SetActive(false);
}

}  // namespace engine
