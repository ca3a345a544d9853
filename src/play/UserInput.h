#pragma once
// The player's side of the table: the selection and the fields the rules of play work on. Its object,
// the input object, carries no card record and has no card name, so while it is the selection no card
// is highlighted. The win keeper and the move history join this list with their own classes.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "table/Solitaire.h"

class UserInput : public engine::Behaviour<UserInput> {
public:
    std::array<std::string_view, 4> suits = Solitaire::suits;
    std::array<std::string_view, 13> values = Solitaire::values;
    std::string ClickHistoryString;
    // The selected card (or the base pressed last); this component's own object when nothing is selected.
    engine::Ref<engine::GameObject> slot1;

    void Start() override;

private:
    engine::Ref<Solitaire> solitaire;
    [[maybe_unused]] float timer = 0;
    [[maybe_unused]] float doubleClickTime = 0.3f;
    [[maybe_unused]] int clickCount = 0;
    engine::Ref<engine::GameObject> bottom;
    [[maybe_unused]] bool isDragging = false;

public:
    engine::Ref<engine::GameObject> selectedObject;
    // Set once the game plays itself out; the player is ignored from then on.
    bool gameOver = false;
    engine::Ref<engine::GameObject> LastChieldTemp;
    int HMoveCount = 0;
};
