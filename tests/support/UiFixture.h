#pragma once
// A canvas the size of the 1000 x 1000 test screen (one user-interface unit a pixel) and helpers that
// place input fields, buttons and other elements on it by their rectangle in pixels.

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestEngine.h"

namespace test_support {

class UiFixture {
  public:
    UiFixture() {
        auto& c = canvasObject().AddComponent<engine::Canvas>();
        c.referenceResolution = {1000, 1000};
    }
    engine::Engine& engine() { return t.engine(); }
    engine::Scene& scene() { return t.scene(); }
    engine::GameObject& canvasObject() {
        if (!canvas_) canvas_ = &t.scene().CreateObject("Canvas");
        return *canvas_;
    }
    // An element whose rectangle's lower-left corner is at (x, y) pixels, under the parent (the canvas).
    engine::GameObject& Element(const std::string& name, float x, float y, float width, float height,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& o = t.scene().CreateObject(name, parent ? parent : &canvasObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return o;
    }
    engine::InputField& Field(const std::string& name, float y, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Element(name, 100, y, 400, 50, parent);
        auto& field = o.AddComponent<engine::InputField>();
        field.textComponent = Element(name + "Text", 0, 0, 400, 50, &o).AddComponent<engine::Text>();
        field.placeholder = Element(name + "Hint", 0, 0, 400, 50, &o).AddComponent<engine::Text>();
        return field;
    }
    engine::Button& Control(const std::string& name, float y, int& presses) {
        auto& button = Element(name, 600, y, 200, 50).AddComponent<engine::Button>();
        button.AddListener([&presses] { ++presses; });
        return button;
    }
    // A press and release at a pixel, a frame each.
    void Tap(engine::Vec2 at) {
        engine().pointer().Press(at);
        t.Frames(1);
        engine().pointer().Release(at);
        t.Frames(1);
    }
    void Type(const std::string& text) {
        engine().keyboard().TypeText(text);
        t.Frames(1);
    }
    void Press(engine::Key key, bool shift = false) {
        engine().keyboard().PressKey(key, shift);
        t.Frames(1);
    }

    TestEngine t;

  private:
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace test_support
