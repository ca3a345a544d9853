#pragma once
// Scene 2, the e-mail account screen, reached from the sign-in screen. Like an editor, it makes the
// objects and wires them into the FirebaseManager (object "FirebaseManager"). Every input field and label
// is named after the component field it is wired to (emailLoginField, warningLoginText, ...); the controls
// are "loginButton", "registerButton", "signOutButton", "saveButton", "scoreboardButton" and "backButton"
// (back to the screen that opened this one, kept aside meanwhile; the sign-in screen when none did). Three
// forms (objects "loginGroup", "registerGroup", "userDataGroup") let Tab move between their fields and Enter
// press their main control. The scoreboard rows are copies of the template "scoreElement" under
// "scoreboardContent", one below another, scrolling inside "scoreboardView".
//
// Laid out for an upright phone at the reference resolution: login and registration on the left, the
// player's data and the scoreboard on the right, the way back along the bottom.

namespace engine {
class Scene;
}

class AccountScene {
  public:
    static constexpr int kBuildIndex = 2;
    // Where "backButton" leads when no screen waits aside: the sign-in screen.
    static constexpr int kSigninBuildIndex = 0;

    static void Build(engine::Scene& scene);
};
