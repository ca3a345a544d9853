#pragma once
// The colours the card faces are printed in: the usual red and black, or, with the setting on, four
// colours (clubs green, diamonds blue) for players who confuse red and black. Only the faces change;
// the rules still build columns in alternating red and black. The scene supplies the two sheets of
// faces; applied at scene start and whenever the stored setting changes, to the cards on the table and
// to every card made after.

#include <string>

#include "platform/engine/Component.h"

class DeckColours : public engine::Behaviour<DeckColours> {
  public:
    // Int preference: 1 for the four-colour faces; absent or 0, red and black.
    static constexpr const char* kFourColourKey = "fourcolour";

    std::string twoColourSheet;  // set by the scene
    std::string fourColourSheet;

    void Start() override;
    void Apply();
    bool FourColour() const;
};
