/*
 * Moves the focus through a list of fields and presses the submit button for them. Input fields
 * find their form with Of, then call FocusNext on Tab and Submit on Enter.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace engine {

namespace {
bool Usable(const Ref<InputField>& field) {
    const InputField* f = field.Get();
    return f && f->enabled && f->interactable && f->gameObject().ActiveInHierarchy();
}
}  // namespace

void Form::FocusNext(const InputField& from, bool backwards) {
    const std::size_t count = fields.size();
    auto at =
        std::find_if(fields.begin(), fields.end(), [&](const Ref<InputField>& f) { return f == &from; });
    // From outside the list, forwards starts at the first field and backwards at the last.
    std::size_t start = at != fields.end() ? static_cast<std::size_t>(at - fields.begin())
                        : backwards        ? 0
                                           : count - 1;
    for (std::size_t step = 1; step <= count; ++step) {
        // Adding count first keeps the unsigned sum from going below zero: with 3 fields,
        // backwards from 0 gives (0 + 3 - 1) % 3 = 2. The last step comes back to the starting
        // field, and an empty list never enters the loop.
        std::size_t i = (backwards ? start + count - step : start + step) % count;
        if (!Usable(fields[i])) continue;
        fields[i]->ActivateInputField();
        // Comes after the activation, because gaining focus drops any selection.
        fields[i]->SelectAll();
        return;
    }
}

void Form::Submit() {
    Button* button = submitButton.Get();
    // Click itself ignores a button that is not interactable.
    if (button && button->enabled && button->gameObject().ActiveInHierarchy()) button->Click();
}

Form* Form::Of(const GameObject& object) {
    // A disabled form is passed over and the search goes on upwards.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Form* form = o->GetComponent<Form>(); form && form->enabled) return form;
    return nullptr;
}

}  // namespace engine
