/*
 * Carries out scripted input by driving the same keyboard and controls a player uses. Register
 * hands the player three callables that share one small object; each finds its target in the
 * current scene, acts on it and then advances one frame. An error text stops the command before
 * that frame, and an empty string means it went through.
 */
#include "app/AccountCommands.h"

#include <functional>

#include "account/FirebaseManager.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace {
// The account screen's operations that a control is bound to, with the control's object name.
struct BoundOperation {
    const char* operation;
    const char* control;
};
// An operation bound to a control needs just a row here; Button looks the control up by name and
// clicks it.
constexpr BoundOperation kControls[] = {
    {"LoginButton", "loginButton"},           {"RegisterButton", "registerButton"},
    {"SignOutButton", "signOutButton"},       {"SaveDataButton", "saveButton"},
    {"ScoreboardButton", "scoreboardButton"}, {"Back", "backButton"},
};

// Cuts blanks and tabs at both ends: in "  Back " the first kept character is at 2 and the last at
// 5, so 4 characters remain. Text of blanks alone gives "".
std::string Trimmed(const std::string& text) {
    auto from = text.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}
}  // namespace

void AccountCommands::Register(ScriptPlayer& player, engine::Engine& engine,
                               ScriptPlayer::Command otherScenes) {
    // The callables below copy this object, which is just two pointers, so it may go out of scope
    // when Register returns.
    AccountCommands commands(player, engine);
    player.AddRawCommand("type", [commands](const std::string& rest) { return commands.Type(rest); });
    player.AddCommand("key", [commands](const std::string& rest) { return commands.Key(rest); });
    player.AddCommand("button", [commands, otherScenes, &engine](const std::string& rest) {
        // Decided at each call, since the scene can change after registration. With no otherScenes
        // given, Button answers with its own error.
        if (engine.scene().FindObjectOfType<FirebaseManager>() || !otherScenes) return commands.Button(rest);
        return otherScenes(rest);
    });
}

std::string AccountCommands::Type(const std::string& rest) const {
    auto from = rest.find_first_not_of(" \t");
    if (from == std::string::npos) return "type takes the name of an input field";
    auto end = rest.find_first_of(" \t", from);
    std::string name = rest.substr(from, end - from);
    // Exactly one blank separates name and text; further ones belong to the text, so "xpField  7"
    // types " 7". Without a blank, substr clamps the name to the end of the line.
    std::string text = end == std::string::npos ? "" : rest.substr(end + 1);
    engine::GameObject* object = engine_->scene().Find(name);
    engine::InputField* field = object ? object->GetComponent<engine::InputField>() : nullptr;
    if (!field) return "no input field named '" + name + "'";
    if (!field->interactable) return "the input field '" + name + "' takes no input";
    field->ActivateInputField();
    engine::Keyboard& keyboard = engine_->keyboard();
    // Selecting everything first makes the typed text replace the old content instead of adding to
    // it.
    keyboard.PressKey(engine::Key::SelectAll);
    if (text.empty())
        keyboard.PressKey(engine::Key::Backspace);
    else
        keyboard.TypeText(text);
    player_->Frames(1);
    return "";
}

std::string AccountCommands::Key(const std::string& rest) const {
    std::optional<engine::KeyPress> press = engine::ParseKeyPress(rest);
    if (!press) return "no key named '" + rest + "'";
    engine_->keyboard().PressKey(*press);
    player_->Frames(1);
    return "";
}

std::string AccountCommands::Button(const std::string& rest) const {
    const std::string operation = Trimmed(rest);
    auto* manager = engine_->scene().FindObjectOfType<FirebaseManager>();
    if (!manager) return "this scene is not the account screen";
    // Stays empty until an operation matches, which is how an unknown name is told apart further
    // down.
    std::function<void()> press;
    if (operation == "ClearLoginFeilds") press = [manager] { manager->ClearLoginFeilds(); };
    if (operation == "ClearRegisterFeilds") press = [manager] { manager->ClearRegisterFeilds(); };
    for (const BoundOperation& bound : kControls) {
        if (operation != bound.operation) continue;
        engine::GameObject* object = engine_->scene().Find(bound.control);
        engine::Button* control = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!control) return std::string("the account screen has no control '") + bound.control + "'";
        press = [control] { control->Click(); };
    }
    if (!press) return "no account operation '" + operation + "'";
    // As a control's handler: a failure is logged and the script goes on.
    engine::SafeCall(engine_->log(), operation.c_str(), press);
    player_->Frames(1);
    return "";
}
