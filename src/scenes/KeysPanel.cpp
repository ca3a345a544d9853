/*
 * Builds the key list as a hidden dialog with one left-aligned label per entry of the text table.
 * The close control only hides the panel, so the same object can be shown again.
 */
#include "scenes/KeysPanel.h"

#include <iterator>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace {
constexpr const char* kLines[] = {
    "Arrows: move between the piles",
    "Up, Down: along a column's face-up cards",
    "Enter, Space: pick up, put down, draw",
    "Enter twice, F: send the card to a foundation",
    "D: draw from the stock",
    "U, Ctrl+Z: undo    Ctrl+Y: redo",
    "N: new game    H: hint",
    "F1: this list    Escape: close, put back, quit",
};
// Fractions of the panel's height, measured from its bottom: the eight lines run from 0.8 down to
// 0.8 - 7 * 0.085 = 0.205, so each added line needs another 0.085 below that.
constexpr float kFirstLineY = 0.8f;
constexpr float kLinePitch = 0.085f;
constexpr engine::Vec2 kLineSize{900, 70};
constexpr float kLineFontSize = 38;
}  // namespace

engine::GameObject& KeysPanel::Build(engine::Scene& scene, engine::GameObject& canvas) {
    UiBuilder ui(scene);
    engine::GameObject& panel =
        ui.Dialog(canvas, kPanelName, {0.04f, 0.2f}, {0.96f, 0.8f}, "Keys", "KeysClose", {});
    // The dialog's close control is reached through its CancelControl, which must therefore exist
    // here.
    panel.GetComponent<engine::CancelControl>()->control->AddListener(
        [shown = engine::Ref<engine::GameObject>(panel)] {
            if (engine::GameObject* p = shown.Get()) p->SetActive(false);
        });
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const float y = kFirstLineY - kLinePitch * static_cast<float>(i);
        ui.Label(panel, "KeysLine" + std::to_string(i), {0.5f, y}, kLineSize, kLineFontSize, kLines[i])
            .alignment = engine::Text::Align::Left;
    }
    panel.SetActive(false);
    return panel;
}
