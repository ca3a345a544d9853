#pragma once
// Where a card let go over no pile goes when the setting "forgivingdrop" is on: of the piles whose top
// would take it, the one its face overlaps most (a pile's area spans its base and every card on it).
// The pile the card comes from is no candidate, so a card let go beside its own pile flies home.

namespace engine {
class GameObject;
}

class Solitaire;
class UserInput;

class ForgivingDrop {
  public:
    // The top of the chosen pile (a card, or an empty base), or null when no pile takes the card or
    // its face overlaps none.
    static engine::GameObject* Target(const UserInput& input, const Solitaire& table,
                                      const engine::GameObject& moving);
};
