/*
 * Builds the sign-in scene from a table of controls. Build registers the assets, then makes the
 * camera, the object with the sign-in component, the canvas with its title and controls, and last
 * the loading panel that covers them. The component has to exist before the controls, because each
 * control's listener holds a reference to it. Builder wraps Build in a function that remembers
 * only the debug flag, so it can outlive the call that made it.
 */
#include "scenes/SigninScene.h"

#include <string>

#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "scenes/AccountScene.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"

namespace {
using engine::GameObject;
using engine::Scene;

struct SignInControl {
    const char* operation;  // also the control's name
    const char* caption;
    void (SigninSampleScript::*call)();  // null: opens the e-mail account screen over this one
    bool debugOnly;
};

// Table order is the order on the screen, from the top down. A null `call` is a valid entry and
// not a gap: the listener tests for it.
constexpr SignInControl kControls[] = {
    {"OnSignIn", "Sign in with Google", &SigninSampleScript::OnSignIn, false},
    {"EmailSignIn", "Sign in with e-mail", nullptr, false},
    {"AnonymousSignIn", "Play without an account", &SigninSampleScript::AnonymousSignIn, false},
    {"OnSignOut", "Sign out of Google", &SigninSampleScript::OnSignOut, false},
    {"OnDisconnect", "Disconnect Google", &SigninSampleScript::OnDisconnect, false},
    {"OnSignInSilently", "Silent sign-in", &SigninSampleScript::OnSignInSilently, true},
    {"OnGamesSignIn", "Games sign-in", &SigninSampleScript::OnGamesSignIn, true},
};

constexpr engine::Vec2 kControlSize{760, 130};
constexpr float kFirstControlY = 0.62f;
// In fractions of the canvas height: on the 1920-unit reference screen a step is 163.2 units, so
// controls 130 high leave about 33 between them. The five plain rows run from 0.62 down to 0.28,
// and with the two debug rows the last sits at 0.11.
constexpr float kControlPitch = 0.085f;
constexpr engine::Color kLoadingColor{0.02f, 0.12f, 0.06f, 0.94f};

void AddCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>();
}

SigninSampleScript& AddSignIn(Scene& scene) {
    GameObject& object = scene.CreateObject("SigninSampleScript");
    auto& signin = object.AddComponent<SigninSampleScript>();
    signin.userleaderboardprefab = LeaderboardPanel::BuildRowTemplate(scene, object);
    return signin;
}

void AddControls(Scene& scene, GameObject& canvas, SigninSampleScript& signin, bool debug) {
    UiBuilder ui(scene);
    const engine::Sprite* picture = scene.engine().resources().LoadSprite("Panel");
    float y = kFirstControlY;
    for (const SignInControl& c : kControls) {
        // Skipped before `y` moves, so a left-out row leaves no hole in the column.
        if (c.debugOnly && !debug) continue;
        ui.Control(
            canvas, c.operation, {0.5f, y}, kControlSize, picture, c.caption,
            [target = engine::Ref<SigninSampleScript>(signin), call = c.call, &engine = scene.engine()] {
                // The component is looked up at each press, so a press after it is gone does
                // nothing; the account screen opens without it.
                if (!call)
                    engine.OpenSceneOver(AccountScene::kBuildIndex);
                else if (SigninSampleScript* s = target.Get())
                    (s->*call)();
            });
        y -= kControlPitch;
    }
}

void AddLoadingPanel(Scene& scene, GameObject& canvas) {
    UiBuilder ui(scene);
    GameObject& panel = ui.Stretched(canvas, SigninSampleScript::kLoadingPanelName);
    ui.Picture(panel, nullptr, kLoadingColor).raycastTarget = true;  // the controls wait behind it
    ui.Label(panel, "YukleniyorText", {0.5f, 0.5f}, {800, 120}, 64, "Yükleniyor...");
}
}  // namespace

void SigninScene::Build(Scene& scene, bool debug) {
    // Comes first because AddControls looks its sprite up by name.
    SceneAssets::Register(scene.engine().resources());
    AddCamera(scene);
    SigninSampleScript& signin = AddSignIn(scene);
    UiBuilder ui(scene);
    GameObject& canvas = ui.Canvas("Canvas");
    ui.Label(canvas, "Title", {0.5f, 0.8f}, {900, 200}, 110, "Solitaire");
    AddControls(scene, canvas, signin, debug);
    AddLoadingPanel(scene, canvas);
}

std::function<void(Scene&)> SigninScene::Builder(bool debug) {
    return [debug](Scene& scene) { Build(scene, debug); };
}
