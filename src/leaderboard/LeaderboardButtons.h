#pragma once
// The menu's leaderboard and account operations, for the game scene's menu to call with what it holds:
// the sign-in component (found by type at the menu's scene start; none when the game was started without
// the sign-in screen) and the scene objects. With no sign-in component the leaderboard operations do
// nothing; closing the account still opens the sign-in screen.

#include "platform/engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class SigninSampleScript;

class LeaderboardButtons {
  public:
    // Builds the rows of the fastest players and shows the panel once they are built.
    static void LoadLeaderboard(SigninSampleScript* signinsample, engine::GameObject* leaderboardpanel);
    // Lists the whole leaderboard to the log.
    static void getleaderboard(SigninSampleScript* signinsample);
    // The leaderboard upload with a time in seconds.
    static void setscore(SigninSampleScript* signinsample, float zaman);
    // Destroys every active descendant of parent (not parent) and puts parent back at resetTo.
    static void removechild(engine::GameObject& parent, engine::Vec3 resetTo);
    // Signs out of both services, sets the time scale to 1, destroys the sign-in component at once and
    // opens the sign-in screen, where a new one starts.
    static void HesabiKapat(SigninSampleScript* signinsample, engine::Engine& engine);
};
