#pragma once
// Connects the embedded Google-account provider to the window: an interactive sign-in opens the
// account picker (see AccountChooser) in the loaded scene, and the press there answers the sign-in.
// Headless runs leave it out and answer with the script's google commands or the provider's default.

namespace engine {
class Engine;
}
namespace services {
class EmbeddedGoogleSignIn;
}

class GoogleChooser {
  public:
    // The engine must outlive every sign-in started from now on.
    static void Install(services::EmbeddedGoogleSignIn& google, engine::Engine& engine);
};
