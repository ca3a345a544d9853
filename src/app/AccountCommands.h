#pragma once
// The scripted-play commands of the keyboard (the account screen's and the game's), typing and pressing
// keys the way a keyboard does:
//   type FIELD TEXT   focuses the input field named FIELD, selects its whole text and types TEXT over it
//                     through the keyboard's path; TEXT is the rest of the line as written (blanks and '#'
//                     kept); nothing after FIELD empties the field (Backspace over the selection)
//   key NAME          one key press: Tab, Shift+Tab, Enter, Escape, Backspace, Delete, Left, Right, Home,
//                     End (Shift+ extends the selection), SelectAll, Cut, Copy, Paste; and the game's keys:
//                     Up, Down, Space, F1, Undo (Ctrl+Z), Redo (Ctrl+Shift+Z, Ctrl+Y) and the letters by
//                     themselves (D, F, U, N, H); with no field focused they go to the game (MenuShortcuts)
//   button OP         on the account screen, presses its control of the operation OP as a press would:
//                     LoginButton, RegisterButton, SignOutButton, SaveDataButton, ScoreboardButton, Back;
//                     ClearLoginFeilds and ClearRegisterFeilds, bound to no control, are called directly
// Each runs one frame, in which the keys reach the field (or the control's press happens).

#include <string>

#include "app/ScriptPlayer.h"

namespace engine {
class Engine;
}

class AccountCommands {
  public:
    // Adds the three commands to the player; both must outlive it. In other scenes "button" goes to
    // otherScenes.
    static void Register(ScriptPlayer& player, engine::Engine& engine,
                         ScriptPlayer::Command otherScenes = {});

  private:
    AccountCommands(ScriptPlayer& player, engine::Engine& engine) : player_(&player), engine_(&engine) {}
    std::string Type(const std::string& rest) const;
    std::string Key(const std::string& rest) const;
    std::string Button(const std::string& rest) const;

    ScriptPlayer* player_;
    engine::Engine* engine_;
};
