#pragma once
// The game's keys, for key presses that no input field takes (a focused field has them all, so none
// fires while the player types). Lives on the menu's object.
//
//   arrows          move the focus over the piles (KeyboardPlay)
//   Enter, Space    on the stock a draw; else pick up the focused card, or put the held one down
//   D               draw            F    send the focused card to a foundation
//   U, Ctrl+Z       undo            Ctrl+Shift+Z, Ctrl+Y    redo
//   N               a new game      H    the bar's "Hint" control, when there is one
//   F1              the list of keys (again, or Escape, closes it)
//   Escape          closes what is open, the one drawn on top first (the "More" list, the list of keys, a
//                   panel, the leaderboard, a chooser), else puts a held card back, else asks whether to
//                   quit (QuitQuestion); asked, Escape keeps playing and Enter quits
//
// While a dialog is open only F1, Escape and redo act: the dialog stands between the player and the table.
// While the quit question is asked only its answers act.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardTarget.h"

class KeyboardPlay;
class QuitQuestion;
class UIButtons;

class MenuShortcuts : public engine::Behaviour<MenuShortcuts>, public engine::KeyboardTarget {
  public:
    static constexpr const char* kHintControl = "Hint";

    // Set by the scene: the list of keys, a dialog that starts closed.
    engine::Ref<engine::GameObject> keysPanel;

    void Start() override;
    void OnTextInput(std::string_view) override {}
    void OnKeyPress(const engine::KeyPress& press) override;
    void OnFocusChanged(bool) override {}

    // F1: opens the list of keys, or closes it when it is open.
    void ToggleKeys();
    // Escape: closes what is open, else puts the held card back, else asks whether to quit.
    void Back();
    // H: presses the control named "Hint" when one is shown and takes presses.
    void PressHint();

  private:
    void Letter(char letter);
    void Undo();

    engine::Ref<UIButtons> menu;
    engine::Ref<QuitQuestion> quitQuestion;
    engine::Ref<KeyboardPlay> play;
};
