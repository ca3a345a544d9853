#include "scenes/DealCodeObjects.h"

#include <functional>

#include "flow/DealCodePanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiImage.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "screen/WorldAnchor.h"

namespace {
using engine::Vec2;

// In world units from the middle of the free place: three rows a card wide within the top row's height
// (0.95), so that they cover neither the piles beside them nor the menu bar above.
constexpr float kCodeY = 0.31f;
constexpr float kFieldY = 0;
constexpr float kPlayY = -0.31f;
constexpr Vec2 kRowWorldSize{0.68f, 0.26f};
// The same size in user-interface units on the reference screen (the anchors keep it to the world).
constexpr Vec2 kRowSize{130, 50};
// Small enough for eight capitals in a card's width.
constexpr float kFontSize = 18;
constexpr Vec2 kMessageAt{0.5f, 0.12f};
constexpr Vec2 kMessageSize{1000, 48};
constexpr float kMessageFontSize = 30;
constexpr Vec2 kWinCodeAt{0.5f, 0.3f};
constexpr Vec2 kWinCodeSize{420, 56};
constexpr float kWinFontSize = 36;
constexpr engine::Color kFieldColour{0.95f, 0.95f, 0.9f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color kHint{0.45f, 0.45f, 0.45f, 1};

std::function<void()> Call(DealCodePanel& panel, void (DealCodePanel::*operation)()) {
    return [target = engine::Ref<DealCodePanel>(panel), operation] {
        if (DealCodePanel* p = target.Get()) (p->*operation)();
    };
}

// Keeps the element at a height `y` over the free place, a row's size among the piles.
void KeepToFreePlace(engine::GameObject& element, engine::GameObject& freePlace, float y) {
    auto& anchor = element.AddComponent<WorldAnchor>();
    anchor.target = freePlace;
    anchor.offset = {0, y};
    anchor.size = kRowWorldSize;
}

// A control with its own label over it, so that the label can show a changing text in a small size.
engine::Text& LabelledControl(UiBuilder& ui, engine::GameObject& parent, const char* control,
                              const char* label, Vec2 at, Vec2 size, std::function<void()> onClick) {
    const engine::Sprite* picture = parent.scene().engine().resources().LoadSprite(SceneAssets::kPanel);
    engine::Button& button = ui.Control(parent, control, at, size, picture, "", std::move(onClick));
    return ui.Label(button.gameObject(), label, {0.5f, 0.5f}, size, kFontSize, "");
}

engine::InputField& CodeField(UiBuilder& ui, engine::GameObject& canvas) {
    engine::GameObject& object = ui.Element(canvas, "playCodeField", {0, 0}, kRowSize);
    ui.Picture(object, nullptr, kFieldColour);
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = ui.Label(object, "Text", {0.5f, 0.5f}, kRowSize, kFontSize, "");
    field.textComponent->color = kInk;
    field.placeholder = ui.Label(object, "Placeholder", {0.5f, 0.5f}, kRowSize, kFontSize, "Code");
    field.placeholder->color = kHint;
    return field;
}
}  // namespace

void DealCodeObjects::Build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& winPanel,
                            engine::GameObject& freePlace) {
    UiBuilder ui(scene);
    auto& panel = scene.CreateObject("DealCodePanel").AddComponent<DealCodePanel>();
    panel.codeText = LabelledControl(ui, canvas, "CopyDealCode", "dealCodeText", {0, 0}, kRowSize,
                                     Call(panel, &DealCodePanel::CopyDealCode));
    KeepToFreePlace(*panel.codeText->gameObject().parent(), freePlace, kCodeY);
    panel.codeField = CodeField(ui, canvas);
    KeepToFreePlace(panel.codeField->gameObject(), freePlace, kFieldY);
    engine::Text& play = LabelledControl(ui, canvas, "PlayCode", "PlayCodeCaption", {0, 0}, kRowSize,
                                         Call(panel, &DealCodePanel::PlayCode));
    play.text = "Play";
    KeepToFreePlace(*play.gameObject().parent(), freePlace, kPlayY);
    auto& form = panel.codeField->gameObject().AddComponent<engine::Form>();
    form.fields = {panel.codeField};
    form.submitButton = scene.Find("PlayCode")->GetComponent<engine::Button>();
    panel.messageText = ui.Label(canvas, "dealCodeMessage", kMessageAt, kMessageSize, kMessageFontSize, "");
    panel.winCodeText = LabelledControl(ui, winPanel, "WinCopyDealCode", "winDealCode", kWinCodeAt,
                                        kWinCodeSize, Call(panel, &DealCodePanel::CopyDealCode));
    panel.winCodeText->fontSize = kWinFontSize;
}
