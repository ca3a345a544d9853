#pragma once
// A group of input fields on one object above them: Tab and Shift+Tab in one of its fields move the focus
// to the next or previous usable field of the list (round the end), selecting its text; Enter presses
// the form's submit button, as a click would.

#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Button;
class InputField;

class Form : public Behaviour<Form> {
  public:
    std::vector<Ref<InputField>> fields;  // in Tab order
    Ref<Button> submitButton;

    void FocusNext(const InputField& from, bool backwards);
    void Submit();
    // The enabled form on this object or the nearest one above it, or null.
    static Form* Of(const GameObject& object);
};

}  // namespace engine
