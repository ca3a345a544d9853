// Escape's dialog: of the open ones, the one on the canvas drawn last (its sorting order, then the later
// made), pressed as a press on its control would be, and a control that takes no press yet left alone.

#include <gtest/gtest.h>

#include "platform/ui/CancelControl.h"
#include "support/UiFixture.h"

using namespace test_support;

namespace {
struct Dialog {
    engine::GameObject* object;
    int presses = 0;
};

void Make(UiFixture& ui, Dialog& dialog, const char* name, engine::GameObject& canvas) {
    dialog.object = &ui.Element(name, 0, 0, 100, 100, &canvas);
    auto& control =
        ui.Element(std::string(name) + "Close", 0, 0, 10, 10, dialog.object).AddComponent<engine::Button>();
    control.AddListener([&dialog] {
        ++dialog.presses;
        dialog.object->SetActive(false);
    });
    dialog.object->AddComponent<engine::CancelControl>().control = control;
}
}  // namespace

TEST(CancelControl, EscapeClosesTheOpenDialogDrawnOnTopOneAtATime) {
    UiFixture ui;
    engine::GameObject& over = ui.scene().CreateObject("OverCanvas");
    over.AddComponent<engine::Canvas>().sortingOrder = 10;
    Dialog high, first, second, closed;
    Make(ui, high, "high", over);  // made first, but on the canvas drawn over the other
    Make(ui, first, "first", ui.canvasObject());
    Make(ui, second, "second", ui.canvasObject());
    Make(ui, closed, "closed", ui.canvasObject());
    closed.object->SetActive(false);

    for (Dialog* expected : {&high, &second, &first}) {
        ASSERT_EQ(engine::CancelControl::Topmost(ui.scene()),
                  expected->object->GetComponent<engine::CancelControl>());
        EXPECT_TRUE(engine::CancelControl::PressTopmost(ui.scene()));
        EXPECT_EQ(expected->presses, 1);
    }
    EXPECT_EQ(closed.presses, 0) << "a closed dialog is never pressed";
    EXPECT_FALSE(engine::CancelControl::PressTopmost(ui.scene())) << "nothing is open";

    // A control that takes no press yet keeps its dialog open, and the dialog still counts as open.
    first.object->SetActive(true);
    first.object->GetComponent<engine::CancelControl>()->control->interactable = false;
    EXPECT_TRUE(engine::CancelControl::PressTopmost(ui.scene()));
    EXPECT_EQ(first.presses, 1);
    EXPECT_TRUE(first.object->activeSelf());
}
