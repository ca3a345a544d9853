/*
 * Reads a card's identity from its object name: the first character is the suit, the rest a text
 * that ValueOf looks up. A text that names no value leaves the old value in place.
 */
#include "table/Selectable.h"

#include "table/Solitaire.h"

void Selectable::Start() {
    const engine::GameObject& object = gameObject();
    if (object.tag != "Card" || object.name.empty()) return;
    suit = object.name.substr(0, 1);
    valueString.append(object.name, 1);
    if (const int named = ValueOf(valueString)) value = named;
}

// Leaves valueString alone: Start appends to it, so filling it here would double the text.
void Selectable::ReadName() {
    const engine::GameObject& object = gameObject();
    if (object.tag != "Card" || object.name.empty()) return;
    suit = object.name.substr(0, 1);
    if (const int named = ValueOf(std::string_view(object.name).substr(1))) value = named;
}

// The value is the position in Solitaire::values plus one, which keeps 0 free for "not found".
int Selectable::ValueOf(std::string_view text) {
    for (std::size_t i = 0; i < Solitaire::values.size(); ++i)
        if (Solitaire::values[i] == text) return static_cast<int>(i) + 1;
    return 0;
}

SelectableSnapshot Selectable::ShallowCopy() const {
    return SelectableSnapshot{{static_cast<const SelectableState&>(*this)},
                              valueString,
                              engine::Ref<engine::GameObject>(gameObject())};
}
