#pragma once
// Which hand the table is laid out for. Right-handed (the default) has the stock on the left with the
// waste to its right and the foundations on the right; left-handed turns the top row round: the stock
// in the far right corner with the waste to its left, the foundations from the left edge. The seven
// columns keep their order left to right in both, as the deal lays them out and as players read them.
//
// The scene supplies where each object of the top row lies in either layout; the table's waste side
// and the waste's cards follow, so everything that places cards by the stock (draws, the undo of a
// restack, fly-backs to a card's Location) follows too. Applied at scene start and whenever the stored
// setting changes.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Solitaire;

class TableLayout : public engine::Behaviour<TableLayout> {
  public:
    // Int preference: 1 for the left-handed layout; absent or 0, right-handed.
    static constexpr const char* kLeftHandedKey = "lefthanded";

    struct Place {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 rightHanded;  // local positions
        engine::Vec3 leftHanded;
    };
    std::vector<Place> places;  // set by the scene

    void Start() override;
    // Lays the table out as the stored setting says.
    void Apply();
    bool LeftHanded() const;

  private:
    // Moves the waste's cards to the stock's other side, where they lie and where they fly to.
    void TurnWaste(Solitaire& table, float side);
};
