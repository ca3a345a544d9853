#include "scenes/AccountChooser.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/UiBuilder.h"

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Vec2 kControlSize{820, 150};
constexpr float kTop = 0.7f;
constexpr float kPitch = 0.09f;
constexpr float kCaptionFontSize = 36;
}  // namespace

AccountChooser& AccountChooser::Open(engine::Scene& scene, const std::vector<Account>& accounts,
                                     Answer answer) {
    UiBuilder ui(scene);
    engine::GameObject& canvas = ui.Canvas(kName, kSortingOrder);
    auto& chooser = canvas.AddComponent<AccountChooser>();
    chooser.answer_ = std::move(answer);
    engine::GameObject& shade = ui.Stretched(canvas, "GoogleAccountShade");
    ui.Picture(shade, nullptr, kShade).raycastTarget = true;  // nothing behind the picker takes presses
    ui.Label(shade, "GoogleAccountTitle", {0.5f, kTop + kPitch}, {900, 120}, 56, "Choose an account");
    const engine::Sprite* picture = scene.engine().resources().LoadSprite("Panel");
    const engine::Ref<AccountChooser> self(chooser);
    float y = kTop;
    for (std::size_t i = 0; i < accounts.size(); ++i, y -= kPitch) {
        engine::Button& control =
            ui.Control(shade, "GoogleAccount" + std::to_string(i), {0.5f, y}, kControlSize, picture,
                       accounts[i].name + " (" + accounts[i].email + ")", [self, i] {
                           if (AccountChooser* c = self.Get()) c->Choose(i);
                       });
        if (auto* caption = control.gameObject().children().front()->GetComponent<engine::Text>())
            caption->fontSize = kCaptionFontSize;
    }
    ui.Control(shade, "GoogleAccountCancel", {0.5f, y - kPitch / 2}, kControlSize, picture, "Cancel", [self] {
        if (AccountChooser* c = self.Get()) c->Choose(std::nullopt);
    });
    return chooser;
}

void AccountChooser::Choose(std::optional<std::size_t> account) {
    if (Answer answer = std::exchange(answer_, {})) answer(account);
    scene().Destroy(gameObject());
}

void AccountChooser::OnDestroy() {
    if (Answer answer = std::exchange(answer_, {})) answer(std::nullopt);
}
