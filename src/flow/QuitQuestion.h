#pragma once
// The question that Escape asks before it quits the game: "Quit the game?", answered "Quit" (or Enter),
// which quits as the menu's quit control does, or "Keep playing" (or Escape again), which closes it.
// Lives on the menu's object; the scene sets `dialog`, which starts closed. While it is open the game
// takes no move: the dialog covers the whole screen and the keys wait for its answer.

#include "platform/engine/Component.h"

class UIButtons;

class QuitQuestion : public engine::Behaviour<QuitQuestion> {
  public:
    engine::Ref<engine::GameObject> dialog;

    void Start() override;
    void Ask();
    bool Asked() const;
    // Closes the question and quits through the menu, so the statistics and the saved game see the quit
    // control's quit.
    void Quit();
    void KeepPlaying();

  private:
    engine::Ref<UIButtons> menu_;
};
