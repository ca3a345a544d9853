#pragma once
// Scene 0, the sign-in screen: the title, the controls of the sign-in component, each named after the
// operation it calls ("OnSignIn", "AnonymousSignIn", "OnSignOut", "OnDisconnect"; with the debug option
// also "OnSignInSilently" and "OnGamesSignIn"), "EmailSignIn" ("Sign in with e-mail"), which opens the
// e-mail account screen over this one, and over them the loading panel "Yukleniyorpanel", up
// until the sign-in component has decided whether a remembered user signs in again.
//
// The sign-in component sits on the root object "SigninSampleScript", which carries the leaderboard's
// row template and is kept for the whole run once it is the kept instance.

#include <functional>

namespace engine {
class Scene;
}

class SigninScene {
  public:
    static constexpr int kBuildIndex = 0;

    static void Build(engine::Scene& scene, bool debug);
    // The builder to register as scene 0.
    static std::function<void(engine::Scene&)> Builder(bool debug);
};
