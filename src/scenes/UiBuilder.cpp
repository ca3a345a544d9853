/*
 * Assembles interface elements out of objects and components, from single parts up to whole
 * dialogs. Every object comes from Make, which picks a live object or a template, so the larger
 * pieces follow the `templates` setting without testing it. Element and Stretched add the
 * RectTransform that places an object; Label, Picture and Control put the visible and pressable
 * components on top, and Dialog and Question combine those. The results are references to objects
 * made through the scene, and the builder itself keeps none of them.
 */
#include "scenes/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/SceneAssets.h"

engine::GameObject& UiBuilder::Make(std::string name, engine::GameObject* parent) {
    return templates_ ? scene_.CreateTemplate(std::move(name), parent)
                      : scene_.CreateObject(std::move(name), parent);
}

engine::GameObject& UiBuilder::Canvas(std::string name, int sortingOrder) {
    // No parent: a canvas is a root object.
    engine::GameObject& object = Make(std::move(name), nullptr);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceScreen;
    canvas.sortingOrder = sortingOrder;
    return object;
}

engine::GameObject& UiBuilder::Element(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                       engine::Vec2 size) {
    engine::GameObject& object = Make(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors at one point give the element no share of the parent's size, so sizeDelta is
    // its full size.
    rect.anchorMin = rect.anchorMax = at;
    rect.sizeDelta = size;
    return object;
}

engine::GameObject& UiBuilder::Stretched(engine::GameObject& parent, std::string name, float inset) {
    engine::GameObject& object = Make(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // sizeDelta is added to the span between the anchors, so the inset counts once for each side:
    // an inset of 10 in a parent 1080 wide leaves 1060.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return object;
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, std::string name, engine::Vec2 at,
                               engine::Vec2 size, float fontSize, std::string text) {
    auto& label = Element(parent, std::move(name), at, size).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

engine::GameObject& UiBuilder::Dialog(engine::GameObject& canvas, std::string name, engine::Vec2 anchorMin,
                                      engine::Vec2 anchorMax, std::string title, std::string closeName,
                                      std::function<void()> onClose) {
    constexpr engine::Color kDialogColor{0.05f, 0.14f, 0.09f, 1};  // opaque: the table stays out of sight
    constexpr float kTitleFontSize = 64, kTitleWidth = 600, kMargin = 24, kCloseSize = 100;
    engine::GameObject& dialog = Stretched(canvas, std::move(name));
    // Stretched has just added this component, so the pointer is not null. Its full-size anchors
    // are then narrowed to the dialog's: 0.04 to 0.96 of a canvas 1080 wide makes 993.6 units.
    auto& rect = *dialog.GetComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
    Picture(dialog, nullptr, kDialogColor).raycastTarget = true;  // nothing behind it takes presses
    // Offset of the close control's centre from the upper right corner: 24 of margin and half of
    // 100 make -74 on both axes, which leaves 24 units clear at the top and right.
    const engine::Vec2 corner{-kMargin - kCloseSize / 2, -kMargin - kCloseSize / 2};
    // Reads `closeName`, so it must stay before the Control call that moves the string away.
    engine::Text& heading = Label(dialog, closeName + "Title", {0.5f, 1}, {kTitleWidth, kCloseSize},
                                  kTitleFontSize, std::move(title));
    // Only y changes: the title stays centred across the dialog, level with the close control.
    heading.GetComponent<engine::RectTransform>()->anchoredPosition.y = corner.y;
    engine::Button& close = Control(dialog, std::move(closeName), {1, 1}, {kCloseSize, kCloseSize},
                                    Asset("IconClose"), "", std::move(onClose));
    close.GetComponent<engine::RectTransform>()->anchoredPosition = corner;
    dialog.AddComponent<engine::CancelControl>().control = close;
    return dialog;
}

UiBuilder::QuestionBox UiBuilder::Question(engine::GameObject& parent, std::string name, std::string text,
                                           Answer yes, Answer no) {
    constexpr engine::Color kQuestionColor{0.1f, 0.1f, 0.1f, 1};
    constexpr float kTextFontSize = 44;
    constexpr engine::Vec2 kBoxSize{760, 360}, kTextSize{700, 80}, kAnswerSize{300, 110};
    // `name` is copied here because the label's name is still to be made from it.
    engine::GameObject& box = Element(parent, name, {0.5f, 0.5f}, kBoxSize);
    Picture(box, nullptr, kQuestionColor).raycastTarget = true;
    Label(box, name + "Text", {0.5f, 0.7f}, kTextSize, kTextFontSize, std::move(text));
    const engine::Sprite* plate = Asset(SceneAssets::kPanel);
    // A braced list is evaluated from left to right, so `yes` is made before `no`. In the box of
    // 760 the answers cover 62.8 to 362.8 and 397.2 to 697.2, a gap of 34.4 units.
    return {box,
            Control(box, std::move(yes.name), {0.28f, 0.3f}, kAnswerSize, plate, std::move(yes.caption),
                    std::move(yes.onClick)),
            Control(box, std::move(no.name), {0.72f, 0.3f}, kAnswerSize, plate, std::move(no.caption),
                    std::move(no.onClick))};
}

const engine::Sprite* UiBuilder::Asset(const char* name) const {
    return scene_.engine().resources().LoadSprite(name);
}

engine::UiImage& UiBuilder::Picture(engine::GameObject& element, const engine::Sprite* sprite,
                                    engine::Color color) {
    auto& image = element.AddComponent<engine::UiImage>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Button& UiBuilder::Control(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                   engine::Vec2 size, const engine::Sprite* picture, std::string caption,
                                   std::function<void()> onClick) {
    // `name` is copied, not moved, since the caption's name is built from it below.
    engine::GameObject& control = Element(parent, name, at, size);
    Picture(control, picture);
    auto& button = control.AddComponent<engine::Button>();
    if (onClick) button.AddListener(std::move(onClick));
    // The caption is a child with the control's own size, so it lies centred over the whole
    // picture.
    if (!caption.empty())
        Label(control, name + "Caption", {0.5f, 0.5f}, size, kCaptionFontSize, std::move(caption));
    return button;
}
