#pragma once
// A text label. Text is always shown as plain text; markup in it is never interpreted.

#include <string>

#include "platform/engine/Component.h"

namespace engine {

class Text : public Behaviour<Text> {
  public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 40;  // user-interface units
    Color color = Color::White();
    Align alignment = Align::Center;
    VAlign verticalAlignment = VAlign::Middle;
    bool bold = false;
};

}  // namespace engine
