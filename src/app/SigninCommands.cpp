/*
 * Runs one scripted "button" command and reports the outcome as text, where an empty string means
 * success. The call operator splits off the first word and sends the two leaderboard operations to
 * MenuOperation and every other name to PressControl.
 */
#include "app/SigninCommands.h"

#include "app/ScriptPlayer.h"
#include "leaderboard/LeaderboardButtons.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"
#include "platform/ui/Button.h"
#include "table/Solitaire.h"

std::string SigninCommands::operator()(const std::string& rest) const {
    auto [name, argument] = ScriptPlayer::SplitVerb(rest);
    if (name.empty()) return "button takes the name of a control or operation";
    if (name == "setscore" || name == "getleaderboard") return MenuOperation(name, argument);
    return PressControl(name, argument);
}

std::string SigninCommands::MenuOperation(const std::string& name, const std::string& argument) const {
    // The presence of a Solitaire object is the test for the game scene; without one neither
    // operation runs.
    if (!engine_->scene().FindObjectOfType<Solitaire>()) return "this scene has no menu";
    SigninSampleScript* signin = SigninSampleScript::instance.Get();
    if (name == "getleaderboard") {
        if (!argument.empty()) return "getleaderboard takes no argument";
        LeaderboardButtons::getleaderboard(signin);
        return "";
    }
    float seconds = 0;
    if (!ScriptPlayer::ParseFloat(argument, seconds))
        return "setscore takes a time in seconds, not '" + argument + "'";
    LeaderboardButtons::setscore(signin, seconds);
    return "";
}

std::string SigninCommands::PressControl(const std::string& name, const std::string& argument) const {
    engine::GameObject* object = engine_->scene().Find(name);
    // A missing object and an object without a Button both end as a null control, so they share
    // one error text.
    engine::Button* control = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!control) return "no control '" + name + "' in this scene";
    if (!argument.empty()) return name + " takes no argument";
    // As a control's handler: a failure is logged and the script goes on.
    engine::SafeCall(engine_->log(), name.c_str(), [&] { control->Click(); });
    return "";
}
