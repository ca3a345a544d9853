/*
 * Builds a modal account picker out of UI elements and hands its outcome to a callback exactly
 * once. Open stores the callback in answer_ and gives each control a press that leads to Choose;
 * Choose passes on the row's index, or nothing for the cancel control, then destroys the canvas.
 * OnDestroy covers the other ways to go. Both take answer_ out before calling it, so whichever
 * runs first leaves the other nothing to call.
 */
#include "scenes/AccountChooser.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/UiBuilder.h"

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kDialogColour{0.09f, 0.13f, 0.19f, 1};
constexpr float kDialogWidth = 900;
constexpr float kPadding = 40;
constexpr float kTitleHeight = 120;
constexpr float kTitleFontSize = 56;
constexpr engine::Vec2 kControlSize{820, 130};
constexpr float kGap = 24;
constexpr float kCaptionFontSize = 36;

// The dialog's rows from its top: the title, one control per account, then the cancel control.
float DialogHeight(std::size_t accounts) {
    // Two accounts give 40 + 120 + 3 * 154 + 40 = 662. The gap counted after the cancel row, which
    // has none, makes up for the one Open leaves under the title.
    return kPadding + kTitleHeight + static_cast<float>(accounts + 1) * (kControlSize.y + kGap) + kPadding;
}
}  // namespace

AccountChooser& AccountChooser::Open(engine::Scene& scene, const std::vector<Account>& accounts,
                                     Answer answer) {
    UiBuilder ui(scene);
    engine::GameObject& canvas = ui.Canvas(kName, kSortingOrder);
    auto& chooser = canvas.AddComponent<AccountChooser>();
    chooser.answer_ = std::move(answer);
    engine::GameObject& shade = ui.Stretched(canvas, "GoogleAccountShade");
    ui.Picture(shade, nullptr, kShade).raycastTarget = true;  // nothing behind the picker takes presses
    const float height = DialogHeight(accounts.size());
    engine::GameObject& dialog = ui.Element(shade, kDialogName, {0.5f, 0.5f}, {kDialogWidth, height});
    ui.Picture(dialog, nullptr, kDialogColour);
    // A point of the dialog at `top` units below its upper edge, as a fraction of its rectangle.
    auto row = [height](float top) { return engine::Vec2{0.5f, 1 - top / height}; };
    float top = kPadding;
    ui.Label(dialog, "GoogleAccountTitle", row(top + kTitleHeight / 2), {kControlSize.x, kTitleHeight},
             kTitleFontSize, "Choose an account");
    top += kTitleHeight + kGap;
    const engine::Sprite* picture = scene.engine().resources().LoadSprite("Panel");
    // The presses hold a Ref and test it, so one that arrives after the picker is gone does
    // nothing.
    const engine::Ref<AccountChooser> self(chooser);
    // top moves on with i and ends at the cancel row: with two accounts the rows start at 184 and
    // 338, cancel at 492.
    for (std::size_t i = 0; i < accounts.size(); ++i, top += kControlSize.y + kGap) {
        engine::Button& control =
            ui.Control(dialog, "GoogleAccount" + std::to_string(i), row(top + kControlSize.y / 2),
                       kControlSize, picture, accounts[i].name + " (" + accounts[i].email + ")", [self, i] {
                           if (AccountChooser* c = self.Get()) c->Choose(i);
                       });
        if (auto* caption = control.gameObject().children().front()->GetComponent<engine::Text>())
            caption->fontSize = kCaptionFontSize;
    }
    engine::Button& cancel = ui.Control(dialog, "GoogleAccountCancel", row(top + kControlSize.y / 2),
                                        kControlSize, picture, "Cancel", [self] {
                                            if (AccountChooser* c = self.Get()) c->Choose(std::nullopt);
                                        });
    canvas.AddComponent<engine::CancelControl>().control = cancel;
    return chooser;
}

void AccountChooser::Choose(std::optional<std::size_t> account) {
    // Emptied before the call, so a callback that leads back here cannot be answered twice.
    if (Answer answer = std::exchange(answer_, {})) answer(account);
    scene().Destroy(gameObject());
}

void AccountChooser::OnDestroy() {
    if (Answer answer = std::exchange(answer_, {})) answer(std::nullopt);
}
