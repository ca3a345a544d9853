#include "table/Selectable.h"

#include "table/Solitaire.h"

void Selectable::Start() {
    const engine::GameObject& object = gameObject();
    if (object.tag != "Card" || object.name.empty()) return;
    suit = object.name.substr(0, 1);
    valueString.append(object.name, 1);
    for (std::size_t i = 0; i < Solitaire::values.size(); ++i)
        if (Solitaire::values[i] == valueString) value = static_cast<int>(i) + 1;
}

SelectableSnapshot Selectable::ShallowCopy() const {
    return SelectableSnapshot{{static_cast<const SelectableState&>(*this)},
                              valueString,
                              engine::Ref<engine::GameObject>(gameObject())};
}
