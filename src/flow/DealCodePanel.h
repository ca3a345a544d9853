#pragma once
// The deal code in the menu and on the win panel: shows this game's code, copies it to the clipboard
// on a tap, and deals the table of a code the player types into the "play a code" field. A code that is
// none is refused with a message and deals nothing.

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class Solitaire;
class UIButtons;

class DealCodePanel : public engine::Behaviour<DealCodePanel> {
  public:
    // Supplied by the scene: the menu's code, the win panel's, the field and the message line.
    engine::Ref<engine::Text> codeText;
    engine::Ref<engine::Text> winCodeText;
    engine::Ref<engine::InputField> codeField;
    engine::Ref<engine::Text> messageText;

    // Finds the table and the menu and shows the deal's code; the table has shuffled by then, as it was
    // made before this component.
    void Start() override;
    void CopyDealCode();
    // Deals the field's code as a new game from the menu would, or says why it is no code.
    void PlayCode();

  private:
    void Say(const std::string& message);

    engine::Ref<Solitaire> table;
    engine::Ref<UIButtons> menu;
};
