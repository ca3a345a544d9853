#pragma once
// Makes user-interface elements for the scene builders: canvases, elements placed in their parent's
// rectangle, labels, pictures and captioned controls. With `templates` on, everything it makes is a
// template (kept aside and copied with Instantiate).

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
class UiImage;
}  // namespace engine

class UiBuilder {
  public:
    // The reference screen that every canvas of the game scales from: an upright phone.
    static constexpr engine::Vec2 kReferenceScreen{1080, 1920};

    explicit UiBuilder(engine::Scene& scene, bool templates = false) : scene_(scene), templates_(templates) {}

    engine::GameObject& Canvas(std::string name, int sortingOrder = 0);
    // An element centred at `at` (fractions of the parent's rectangle from its lower left), `size` units.
    engine::GameObject& Element(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                engine::Vec2 size);
    // An element spanning the parent's rectangle less `inset` units on every side.
    engine::GameObject& Stretched(engine::GameObject& parent, std::string name, float inset = 0);
    engine::Text& Label(engine::GameObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                        float fontSize, std::string text);
    // The registered sprite of that name, or null.
    const engine::Sprite* Asset(const char* name) const;
    engine::UiImage& Picture(engine::GameObject& element, const engine::Sprite* sprite,
                             engine::Color color = engine::Color::White());
    // A pressable picture with a caption over it (none when empty), named `name`, that calls onClick
    // (when one is given).
    engine::Button& Control(engine::GameObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size,
                            const engine::Sprite* picture, std::string caption,
                            std::function<void()> onClick);

    // A solid dialog over the canvas between the anchors (fractions of the canvas), named `name`, that
    // takes every press on it, with its title at the top and a close control `closeName` calling onClose
    // in its upper right corner, which Escape presses too (CancelControl). The caller sets it inactive once
    // filled.
    engine::GameObject& Dialog(engine::GameObject& canvas, std::string name, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, std::string title, std::string closeName,
                               std::function<void()> onClose);

    // One answer to a Question: the control's name, its caption and what a press on it does.
    struct Answer {
        std::string name;
        std::string caption;
        std::function<void()> onClick;
    };
    struct QuestionBox {
        engine::GameObject& box;
        engine::Button& yes;
        engine::Button& no;
    };
    // A small question box centred in `parent`, named `name`, that takes every press on it: its text
    // `<name>Text` over two answers side by side, `yes` on the left.
    QuestionBox Question(engine::GameObject& parent, std::string name, std::string text, Answer yes,
                         Answer no);

    static constexpr float kCaptionFontSize = 40;

  private:
    engine::GameObject& Make(std::string name, engine::GameObject* parent);

    engine::Scene& scene_;
    bool templates_;
};
